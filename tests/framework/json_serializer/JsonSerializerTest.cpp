/*
 * Checks how records become JSON text or property trees and come back, comparing exact text, field
 * values and logged messages. The Shop types supply one field for each kind of value handled, and
 * RegisterShop gives the polymorphic ones the names that type tags carry. The fixture builds a
 * fresh log capture and type registry for each test, and the tests pass that registry to the
 * serializer. Most expectations on bad input come in pairs: the field falls back to an empty or
 * default value, and the log holds a message saying why. Tests that look at several inputs clear
 * the log between them, so a message can't be credited to the wrong input.
 */
#include "framework/modules/json_serializer/Json.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "framework/modules/foundation/TypeRegistration.h"
#include "framework/modules/json_serializer/JsonHttpContent.h"
#include "framework/modules/json_serializer/JsonPayload.h"

namespace Shop {

// The values run from 0 to 2, so Gold is written as 2 in a plain field. Map keys and fields marked
// AsString use the name instead.
enum class Tier { Bronze, Silver, Gold };
LUMORA_ENUM(Tier, Bronze, Silver, Gold)

struct IReward {
    // A virtual member makes the type polymorphic, which the dynamic casts in the tests depend on
    // to find out which reward was created.
    virtual ~IReward() = default;
    virtual int Amount() const = 0;
};

// Differs from GemReward in its field name, so a reward read as the wrong type would lose its
// amount as well as fail the cast.
struct CashReward : IReward {
    int cash = 0;
    int Amount() const override { return cash; }
    ENGINE_FIELDS(CashReward, cash)
};

struct GemReward : IReward {
    int gems = 0;
    std::string reason;
    int Amount() const override { return gems; }
    ENGINE_FIELDS(GemReward, gems, reason)
};

// Held by value in Offer, so its type is fixed at compile time. A type tag inside its JSON has
// nothing to choose.
struct Coupon {
    std::string code;
    int percent = 0;
    ENGINE_FIELDS(Coupon, code, percent)
};

// Writes itself as a two-leaf tree.
struct Badge : Lumora::Serialization::Json::ICustomJsonSerialization {
    std::string label;
    // Builds the whole tree itself, including a "kind" entry that matches no field of the struct.
    // It declares no field list, so these two entries are everything that appears in the text.
    std::shared_ptr<Lumora::PropertyTree> Serialize() const override {
        auto tree = std::make_shared<Lumora::PropertyTree>();
        tree->AddProperty("kind", "badge");
        tree->AddProperty("label", label);
        return tree;
    }
    void Deserialize(const Lumora::PropertyTree& tree) override {
        // The "read:" prefix shows that this method ran: "gold" comes back as "read:gold", while a
        // plain field copy would give "gold". With no "label" entry the old label stays.
        if (auto leaf = tree.GetProperty("label")) label = "read:" + leaf->Value();
    }
};

// One field per supported kind of value. The member defaults matter, because the failure tests
// compare against them after a value could not be read.
struct Offer {
    std::string title;
    int price = 0;
    // The two Tier fields differ just in their attributes. This one is written as a number and
    // shownTier as a name, so one record covers both forms.
    Tier tier = Tier::Bronze;
    Tier shownTier = Tier::Bronze;
    // Written as its character code: 'A' becomes 65.
    char grade = 'C';
    bool active = false;
    float ratio = 0;
    double weight = 0;
    long long id = 0;
    std::vector<int> counts;
    std::array<int, 3> slots{};
    std::map<std::string, int> stock;
    std::map<Tier, double> tierWeights;
    std::shared_ptr<IReward> reward;
    std::vector<std::shared_ptr<IReward>> bonuses;
    std::optional<std::string> note;
    Coupon coupon;
    Engine::DateTime createdAt;
    Engine::TimeSpan duration;
    Badge badge;
    // The default differs from the 7 that Sample sets, so a round trip that leaked the field would
    // show 7, and one that skips it shows 42.
    int secret = 42;

    // The order of names here is the order of members in the text. Moving a name changes the
    // expected string in the field order test.
    ENGINE_FIELDS(Offer, title, price, tier, shownTier, grade, active, ratio, weight, id, counts, slots, stock, tierWeights,
                  reward, bonuses, note, coupon, createdAt, duration, badge, secret)
    LUMORA_FIELD_ATTRIBUTES(Offer, Lumora::Attr("price").As("cost"), Lumora::Attr("shownTier").AsString(),
                            Lumora::Attr("active").AsString(), Lumora::Attr("secret").DontSerialize())
};

// A concrete base: its fields never take a tag, whatever object the field holds.
struct Prize {
    // Makes Prize polymorphic, so typeid on a reference to it reports the object's real type.
    virtual ~Prize() = default;
    int value = 0;
    ENGINE_FIELDS(Prize, value)
};

struct BigPrize : Prize {
    int bonus = 0;
    ENGINE_FIELDS(BigPrize, bonus)
    LUMORA_FIELDS_BASE(BigPrize, Prize)
};

// Holds a BigPrize through a pointer to its concrete base, the case in which the field's type and
// the object's type may differ without a tag being written.
struct Draw {
    std::shared_ptr<Prize> prize;
    ENGINE_FIELDS(Draw, prize)
};

// Both fields have an empty state, so a failed read can be told apart from a value of zero.
struct Limits {
    std::optional<int> cap;
    std::shared_ptr<double> share;
    ENGINE_FIELDS(Limits, cap, share)
};

// Registered but not derived from IReward. A tag naming it therefore resolves to a known type that
// still doesn't fit the reward field.
struct Unrelated {
    int x = 0;
    ENGINE_FIELDS(Unrelated, x)
};

// The names given here are the ones in the tags, written as type name, comma, module:
// "Shop.CashReward, Shop". Each Base call links a type to the field types it may fill, and a tag
// is refused where that link is absent.
void RegisterShop(Lumora::Utility::ReflectionUtility& types) {
    using Lumora::Utility::RegisterType;
    RegisterType<IReward>(types, "Shop.IReward", "Shop").Interface();
    RegisterType<CashReward>(types, "Shop.CashReward", "Shop").Base<IReward>();
    // The former name keeps older text readable: a tag with "Shop.DiamondReward" creates a
    // GemReward, while writing uses the current name.
    RegisterType<GemReward>(types, "Shop.GemReward", "Shop").Base<IReward>().FormerlyKnownAs("Shop.DiamondReward");
    RegisterType<Unrelated>(types, "Shop.Unrelated", "Shop");
    RegisterType<Prize>(types, "Shop.Prize", "Shop");
    RegisterType<BigPrize>(types, "Shop.BigPrize", "Shop").Base<Prize>();
}

}  // namespace Shop

namespace {

using namespace Lumora::Serialization::Json;
using Shop::Offer;
using Shop::Tier;

class JsonSerializerTest : public ::testing::Test {
protected:
    // The constructor body runs after the members are built, so types is ready to be filled even
    // though it is declared further down.
    JsonSerializerTest() { Shop::RegisterShop(types); }

    // Returns a new record on each call, so a test can call it again for expected values without
    // sharing objects with the one it serialized.
    static Offer Sample() {
        Offer offer;
        // The quotes inside the title make the writer escape them and the reader undo it.
        offer.title = "Burger \"deluxe\"";
        offer.price = 250;
        offer.tier = Tier::Gold;
        offer.shownTier = Tier::Silver;
        offer.grade = 'A';
        offer.active = true;
        offer.ratio = 0.1f;
        // Large enough that the expected text uses exponent form, 1E+21.
        offer.weight = 1e21;
        // This is 2 to the power 53 plus 1, which a double can't hold. A path through floating
        // point would round it to 9007199254740992.
        offer.id = 9007199254740993LL;
        offer.counts = {3, 1, 2};
        offer.slots = {7, 8, 9};
        offer.stock = {{"buns", 4}, {"patties", 0}};
        offer.tierWeights = {{Tier::Bronze, 0.5}, {Tier::Gold, 2}};
        auto cash = std::make_shared<Shop::CashReward>();
        cash->cash = 100;
        offer.reward = cash;
        auto gems = std::make_shared<Shop::GemReward>();
        gems->gems = 5;
        gems->reason = "streak";
        // The null entry must keep its place in the list, so it is written as null and the list
        // still has two elements after reading.
        offer.bonuses = {gems, nullptr};
        offer.coupon = {"SAVE", 15};
        offer.createdAt = Engine::DateTime(2026, 12, 18, 8, 18, 7);
        // One day plus 90 minutes, which is written as 1.01:30:00: one day, one hour and thirty
        // minutes.
        offer.duration = Engine::TimeSpan::FromTicks(Engine::TimeSpan::TicksPerDay + 90 * Engine::TimeSpan::TicksPerMinute);
        offer.badge.label = "gold";
        offer.secret = 7;
        return offer;
    }

    // Declared before types, so capture starts before the registry is built and ends after it is
    // destroyed.
    Engine::Testing::LogCapture log;
    Lumora::Utility::ReflectionUtility types;
};

TEST_F(JsonSerializerTest, ARecordIsWrittenInFieldOrderWithItsAttributes) {
    // The whole text is compared, so member order, number formats and the absence of "secret" are
    // all checked at once. The float 0.1f must appear as 0.1, not as the longer digits it has when
    // widened to double.
    const std::string expected =
        R"({"title":"Burger \"deluxe\"","cost":250,"tier":2,"shownTier":"Silver","grade":65,"active":"true",)"
        R"("ratio":0.1,"weight":1E+21,"id":9007199254740993,"counts":[3,1,2],"slots":[7,8,9],)"
        R"("stock":{"buns":4,"patties":0},"tierWeights":{"Bronze":0.5,"Gold":2},)"
        R"("reward":{"core_InstanceType":"Shop.CashReward, Shop","cash":100},)"
        R"("bonuses":[{"core_InstanceType":"Shop.GemReward, Shop","gems":5,"reason":"streak"},null],"note":null,)"
        R"("coupon":{"code":"SAVE","percent":15},"createdAt":"2026-12-18T08:18:07","duration":"1.01:30:00",)"
        R"("badge":{"kind":"badge","label":"gold"}})";
    EXPECT_EQ(Json::SerializeToString(Sample(), types), expected);
    EXPECT_EQ(log.messages().size(), 0u);
}

TEST_F(JsonSerializerTest, ARecordRoundTrips) {
    const Offer original = Sample();
    auto back = Json::DeserializeFromString<Offer>(Json::SerializeToString(original, types, true), types);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->title, original.title);
    EXPECT_EQ(back->price, 250);
    EXPECT_EQ(back->tier, Tier::Gold);
    EXPECT_EQ(back->shownTier, Tier::Silver);
    EXPECT_EQ(back->grade, 'A');
    EXPECT_TRUE(back->active);
    EXPECT_EQ(back->ratio, 0.1f);
    EXPECT_EQ(back->weight, 1e21);
    EXPECT_EQ(back->id, 9007199254740993LL);
    EXPECT_EQ(back->counts, original.counts);
    EXPECT_EQ(back->slots, original.slots);
    EXPECT_EQ(back->stock, original.stock);
    EXPECT_EQ(back->tierWeights, original.tierWeights);
    // The field is declared as IReward, so this cast succeeds only if the tag in the text chose
    // CashReward.
    auto cash = std::dynamic_pointer_cast<Shop::CashReward>(back->reward);
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->cash, 100);
    // An assertion rather than an expectation, because the lines below index the vector.
    ASSERT_EQ(back->bonuses.size(), 2u);
    auto gems = std::dynamic_pointer_cast<Shop::GemReward>(back->bonuses[0]);
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->reason, "streak");
    EXPECT_EQ(back->bonuses[1], nullptr);
    EXPECT_EQ(back->note, std::nullopt);
    EXPECT_EQ(back->coupon.code, "SAVE");
    EXPECT_EQ(back->createdAt, original.createdAt);
    EXPECT_EQ(back->duration, original.duration);
    EXPECT_EQ(back->badge.label, "read:gold");
    EXPECT_EQ(back->secret, 42);  // never written, never read
    EXPECT_EQ(log.messages().size(), 0u);
}

// The levels a record reads stay packed: reading a configuration node makes
// no leaf objects. Only a type that asks its tree for a leaf (Badge) makes them.
TEST_F(JsonSerializerTest, ReadingARecordLeavesTheParsedLevelsPacked) {
    // The tree is kept in a variable instead of reading from text directly, so its levels can be
    // inspected after the record has been built from it.
    auto tree = Json::GetPropertyTreeFromJson(Json::SerializeToString(Sample(), types));
    auto back = Json::DeserializeFromPropertyTree<Offer>(*tree, types);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->stock, Sample().stock);
    ASSERT_NE(std::dynamic_pointer_cast<Shop::GemReward>(back->bonuses[0]), nullptr);
    EXPECT_EQ(back->badge.label, "read:gold");
    std::vector<std::string> unpacked;
    // A std::function is used because the lambda has to call itself, and it captures walk by
    // reference for that.
    std::function<void(const Lumora::PropertyTree&, const std::string&)> walk = [&](const Lumora::PropertyTree& level,
                                                                                   const std::string& path) {
        if (!level.IsPacked()) unpacked.push_back(path);
        level.ForEachEntry([&](const Lumora::PropertyTree::EntryView& entry) {
            // Leaves carry no tree and are passed over, so just nested levels are visited. The
            // path grows by one key each time, from the empty root path to "/badge".
            if (entry.tree != nullptr) walk(*entry.tree, path + "/" + std::string(entry.key));
        });
    };
    walk(*tree, "");
    // An unpacked root would add an empty string to the list, so this equality also shows that the
    // root and the lists stayed packed.
    EXPECT_EQ(unpacked, std::vector<std::string>{"/badge"});
}

TEST_F(JsonSerializerTest, ValuesAreReadFromTheirOtherSpellings) {
    // Each value is given in a form the writer doesn't use for that field: names for numbers,
    // numbers for names, and quoted numbers with a sign or surrounding spaces.
    auto offer = Json::DeserializeFromString<Offer>(
        R"({"price":3,"tier":"Silver","shownTier":1,"grade":"B","active":"TRUE","ratio":"+2.5","id":" 12 ","secret":1})", types);
    EXPECT_EQ(offer->price, 3);  // the field name works as well as the alias
    EXPECT_EQ(offer->tier, Tier::Silver);
    EXPECT_EQ(offer->shownTier, Tier::Silver);
    EXPECT_EQ(offer->grade, 'B');
    EXPECT_TRUE(offer->active);
    EXPECT_EQ(offer->ratio, 2.5f);
    EXPECT_EQ(offer->id, 12);
    // The text does hold "secret":1, so the default surviving shows that DontSerialize blocks
    // reading as well as writing.
    EXPECT_EQ(offer->secret, 42);
    // A one-digit character code written as a number stays a code.
    EXPECT_EQ(Json::DeserializeFromString<Offer>(R"({"grade":7})", types)->grade, '\x07');
    // In quotes the same digit is the character itself, so the result is code 55 rather than 7.
    EXPECT_EQ(Json::DeserializeFromString<Offer>(R"({"grade":"7"})", types)->grade, '7');
}

TEST_F(JsonSerializerTest, UnreadableValuesLogAndFallBackToTheDefault) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The messages name the field, not its alias: "cost" in the text is reported as price. Enum
    // names are case-sensitive, so "gold" fails although "TRUE" is accepted for a bool. 4294967296
    // is 2 to the power 32 and is refused instead of wrapping to 0.
    const Case cases[] = {
        {R"({"tier":"Platinum"})", "Can't parse and match type for field: tier with value 'Platinum'"},
        {R"({"tier":"gold"})", "Can't parse and match type for field: tier with value 'gold'"},
        {R"({"cost":"12x"})", "Can't parse and match type for field: price with value '12x'"},
        {R"({"cost":4294967296})", "Can't parse and match type for field: price with value '4294967296'"},
        {R"({"grade":"300"})", "Can't parse and match type for field: grade with value '300'"},
        {R"({"counts":"many"})", "Can't parse and match type for field: counts with value 'many'"},
        {R"({"title":{"a":1}})", "Can't parse and match type for field: title with value '{\"a\":1}'"},
    };
    for (const Case& c : cases) {
        log.Clear();
        auto offer = Json::DeserializeFromString<Offer>(c.json, types);
        ASSERT_NE(offer, nullptr);
        EXPECT_TRUE(log.Contains(c.message)) << c.json;
        // Checked for every case, including those that spoil another field, so one unreadable
        // value must not disturb the rest of the record.
        EXPECT_EQ(offer->tier, Tier::Bronze);
        EXPECT_EQ(offer->price, 0);
    }
    // Nullable fields fall back to empty, not to a zero value.
    log.Clear();
    auto limits = Json::DeserializeFromString<Shop::Limits>(R"({"cap":"lots","share":"half"})", types);
    EXPECT_EQ(limits->cap, std::nullopt);
    EXPECT_EQ(limits->share, nullptr);
    EXPECT_TRUE(log.Contains("Can't parse and match type for field: cap with value 'lots'"));
    EXPECT_TRUE(log.Contains("Can't parse and match type for field: share with value 'half'"));
    // The same fields with readable values, to show that the empty results above came from the bad
    // text and not from the field types.
    limits = Json::DeserializeFromString<Shop::Limits>(R"({"cap":3,"share":0.5})", types);
    EXPECT_EQ(limits->cap, 3);
    ASSERT_NE(limits->share, nullptr);
    EXPECT_EQ(*limits->share, 0.5);

    log.Clear();
    // Four values don't fit three slots. The array is left as it was, all zeros, rather than
    // filled with the first three.
    auto slots = Json::DeserializeFromString<Offer>(R"({"slots":[1,2,3,4]})", types);
    EXPECT_EQ(slots->slots, (std::array<int, 3>{}));
    EXPECT_TRUE(log.Contains("Dynamic expansion of arrays is not supported through reflection. Array will not be updated!"));
}

TEST_F(JsonSerializerTest, TypeTagsAreHonouredOnlyWhenTheyFitTheField) {
    struct Case {
        const char* json;
        bool rewardIsGem;
        const char* message;  // empty: no error
    };
    // The first two cases use the current and the former name and must succeed silently. The next
    // two name a type that is unrelated or not registered. The last has no tag, and since the
    // field's type is an interface, there is nothing to create and the reward stays null.
    const Case cases[] = {
        {R"({"reward":{"core_InstanceType":"Shop.GemReward, Shop","gems":3}})", true, ""},
        {R"({"reward":{"core_InstanceType":"Shop.DiamondReward, Shop","gems":3}})", true, ""},
        {R"({"reward":{"core_InstanceType":"Shop.Unrelated, Shop","x":3}})", false,
         "Type tag 'Shop.Unrelated, Shop' ignored: it names no registered type that fits <Shop.IReward>."},
        {R"({"reward":{"core_InstanceType":"std::filesystem::path","gems":3}})", false,
         "Type tag 'std::filesystem::path' ignored: it names no registered type that fits <Shop.IReward>."},
        {R"({"reward":{"gems":3}})", false, "without a fitting type tag."},
    };
    for (const Case& c : cases) {
        log.Clear();
        auto offer = Json::DeserializeFromString<Offer>(c.json, types);
        auto gems = std::dynamic_pointer_cast<Shop::GemReward>(offer->reward);
        EXPECT_EQ(gems != nullptr, c.rewardIsGem) << c.json;
        if (gems) {
            EXPECT_EQ(gems->gems, 3);
        } else {
            EXPECT_EQ(offer->reward, nullptr) << c.json;
        }
        // Tests the first character, so an empty message selects the branch that demands an
        // error-free log.
        if (*c.message) {
            EXPECT_TRUE(log.Contains(c.message)) << c.json;
        } else {
            EXPECT_EQ(log.Count(Engine::LogType::Error), 0u) << c.json;
        }
    }
    // A plain record field never takes a tag; its values are still read.
    log.Clear();
    auto offer = Json::DeserializeFromString<Offer>(R"({"coupon":{"core_InstanceType":"Shop.Unrelated, Shop","code":"Z"}})", types);
    EXPECT_EQ(offer->coupon.code, "Z");
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
    // A polymorphic root follows a fitting tag.
    auto root = Json::DeserializeFromString<Shop::IReward>(R"({"core_InstanceType":"Shop.CashReward, Shop","cash":9})", types);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Amount(), 9);
}

// When the declared type can be created by itself, writing leaves the tag out, yet reading still
// follows one that fits. Text written from a BigPrize therefore reads back as a plain Prize unless
// a tag is put in.
TEST_F(JsonSerializerTest, AConcreteFieldWritesASubclassWithoutATagAndReadsATagThatFits) {
    Shop::Draw draw;
    auto big = std::make_shared<Shop::BigPrize>();
    big->value = 3;
    big->bonus = 4;
    draw.prize = big;
    // The registry reveals the object's real type, so its own field comes first and the inherited
    // one after it.
    EXPECT_EQ(Json::SerializeToString(draw, types), R"({"prize":{"bonus":4,"value":3}})");
    // An empty registry can't identify BigPrize, so the bonus of 4 is dropped and the fields of
    // Prize alone are written.
    const Lumora::Utility::ReflectionUtility unregistered;
    EXPECT_EQ(Json::SerializeToString(draw, unregistered), R"({"prize":{"value":3}})");  // unknown types: the declared fields
    auto back = Json::DeserializeFromString<Shop::Draw>(R"({"prize":{"core_InstanceType":"Shop.BigPrize, Shop","value":3}})", types);
    ASSERT_NE(back->prize, nullptr);
    const Shop::Prize& backPrize = *back->prize;
    ASSERT_EQ(typeid(backPrize), typeid(Shop::BigPrize));
    EXPECT_EQ(back->prize->value, 3);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
    // A tag that does not fit the field is refused.
    auto unfit = Json::DeserializeFromString<Shop::Draw>(R"({"prize":{"core_InstanceType":"Shop.CashReward, Shop","value":3}})", types);
    const Shop::Prize& unfitPrize = *unfit->prize;
    // Unlike the reward field, a refused tag doesn't leave this pointer null: Prize is concrete,
    // so the declared type is created instead.
    EXPECT_EQ(typeid(unfitPrize), typeid(Shop::Prize));
    EXPECT_TRUE(log.Contains("Type tag 'Shop.CashReward, Shop' ignored: it names no registered type that fits <Shop.Prize>."));
}

struct Keyboard {
    std::map<char, int> presses;
    std::vector<int> rows;
    ENGINE_FIELDS(Keyboard, presses, rows)
};

TEST_F(JsonSerializerTest, CharacterKeysAreNumericCodesAndAListPatchNeedsIndices) {
    Keyboard keyboard;
    // A char key is written as its decimal code and the map is ordered by that code. '\x01', '"'
    // and '7' therefore become "1", "34" and "55", whatever order they are listed in here.
    keyboard.presses = {{'"', 1}, {'7', 2}, {'\x01', 3}};
    const std::string json = Json::SerializeToString(keyboard, types);
    EXPECT_EQ(json, R"({"presses":{"1":3,"34":1,"55":2},"rows":[]})");
    auto back = Json::DeserializeFromString<Keyboard>(json, types);
    EXPECT_EQ(back->presses, keyboard.presses);

    // Patching changes an object that already exists, so ReadTree takes keyboard itself where the
    // other calls return a new object.
    Lumora::Serialization::Json::JsonReadContext patch{StringNullTreatment::Default, &types};
    patch.patch = true;
    keyboard.rows = {1, 2};
    Lumora::Serialization::Json::JsonDeserializer::ReadTree(keyboard, *Json::GetPropertyTreeFromJson(R"({"rows":{"first":"5"}})"), {}, patch);
    // The value "5" would be readable as an int, but its key "first" gives no position, so both
    // old elements must remain.
    EXPECT_EQ(keyboard.rows, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.Contains("Patch key 'first' is not an index of the list <"));
    EXPECT_FALSE(log.Contains("IList"));
    // The IList text is for a list given where the target is no list.
    Json::DeserializeFromString<Keyboard>(R"([1,2])", types);
    EXPECT_TRUE(log.Contains("Can't parse target sequential object to IList!"));
}

// Three levels, the middle one with fields and attributes; the last needs no attributes of its own.
struct Base3 {
    // Each level starts with a different default, so a level that was skipped or written twice is
    // visible in the text.
    int a = 1;
    ENGINE_FIELDS(Base3, a)
};
struct Middle3 : Base3 {
    int b = 2;
    ENGINE_FIELDS(Middle3, b)
    LUMORA_FIELDS_BASE(Middle3, Base3)
    LUMORA_FIELD_ATTRIBUTES(Middle3, Lumora::Attr("b").As("bee"))
};
struct Leaf3 : Middle3 {
    int c = 3;
    ENGINE_FIELDS(Leaf3, c)
    LUMORA_FIELDS_BASE(Leaf3, Middle3)
};
// Adds no field list of its own and is written through the one it inherits from Middle3.
struct Plain3 : Middle3 {};

TEST_F(JsonSerializerTest, EveryLevelOfADerivedRecordIsWrittenOnce) {
    // Levels run from the most derived to the base, and the alias set on Middle3 still applies
    // when the object is a Leaf3.
    EXPECT_EQ(Json::SerializeToString(Leaf3{}, types), R"({"c":3,"bee":2,"a":1})");
    EXPECT_EQ(Json::SerializeToString(Plain3{}, types), R"({"bee":2,"a":1})");
    auto back = Json::DeserializeFromString<Leaf3>(R"({"c":30,"bee":20,"a":10})", types);
    // A level that was not read would keep its default and change the sum: losing b, for example,
    // gives 10 + 2 + 30 = 42.
    EXPECT_EQ(back->a + back->b + back->c, 60);
}

TEST_F(JsonSerializerTest, NullTextsFollowTheTreatment) {
    struct Case {
        const char* json;
        StringNullTreatment treatment;
        std::optional<std::string> note;
        std::string title;
    };
    // By default the quoted word "null" counts as null just like the bare one, giving an empty
    // optional or an empty string. NullToString keeps the word as ordinary text in both fields.
    const Case cases[] = {
        {R"({"note":null,"title":"null"})", StringNullTreatment::Default, std::nullopt, ""},
        {R"({"note":"null","title":null})", StringNullTreatment::Default, std::nullopt, ""},
        {R"({"note":"null","title":"null"})", StringNullTreatment::NullToString, "null", "null"},
        {R"({"note":"x","title":"y"})", StringNullTreatment::Default, "x", "y"},
    };
    for (const Case& c : cases) {
        auto offer = Json::DeserializeFromString<Offer>(c.json, types, c.treatment);
        EXPECT_EQ(offer->note, c.note) << c.json;
        EXPECT_EQ(offer->title, c.title) << c.json;
    }
}

TEST_F(JsonSerializerTest, PolymorphicValuesOfUnregisteredTypesAndNonFiniteNumbersBecomeNull) {
    // With no registrations there is no name to put in a tag for CashReward, so the reward can't
    // be written in a form that could be read back.
    const Lumora::Utility::ReflectionUtility unregistered;
    Offer offer;
    offer.reward = std::make_shared<Shop::CashReward>();
    // JSON has no spelling for NaN or infinity, so both numbers are written as null, and the
    // record still parses in the last check.
    offer.weight = std::numeric_limits<double>::quiet_NaN();
    offer.ratio = std::numeric_limits<float>::infinity();
    const std::string json = Json::SerializeToString(offer, unregistered);
    EXPECT_NE(json.find(R"("reward":null)"), std::string::npos);
    EXPECT_NE(json.find(R"("weight":null,)"), std::string::npos);
    EXPECT_NE(json.find(R"("ratio":null,)"), std::string::npos);
    EXPECT_TRUE(log.Contains("Unable to serialize an object of unregistered type"));
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 2u);
    EXPECT_NO_THROW(Json::GetPropertyTreeFromJson(json));
}

TEST_F(JsonSerializerTest, TreesAndPayloadsCarryTheSameText) {
    Shop::Coupon coupon{"A\"B", 5};
    auto tree = Json::SerializeToPropertyTree(coupon, types);
    // The tree holds the plain value. Escaping belongs to the text, as the next comparison shows.
    EXPECT_EQ(tree->GetProperty("code")->Value(), "A\"B");
    EXPECT_EQ(Json::GetJsonFromPropertyTree(*tree), R"({"code":"A\"B","percent":5})");
    EXPECT_EQ(Json::GetJsonFromPropertyTree(*tree, true), "{\n\t\"code\": \"A\\\"B\",\n\t\"percent\": 5\n}");
    auto payload = JsonPayload::CreatePostFromObject(coupon, types);
    EXPECT_EQ(payload.text, R"({"code":"A\"B","percent":5})");
    // Building the string from the byte range compares length too, so an extra terminator in bytes
    // would fail.
    EXPECT_EQ(std::string(payload.bytes.begin(), payload.bytes.end()), payload.text);
    EXPECT_EQ(JsonPayload::ContentType, "application/json");
    EXPECT_EQ(JsonPayload::DefaultMethod, "POST");
    auto content = JsonHttpContent::FromObject(coupon, types);
    EXPECT_EQ(content.body, payload.text);
    EXPECT_EQ(content.ContentTypeHeader(), "application/json; charset=utf-8");
    auto untyped = Json::DeserializeFromPropertyTree(*types.GetType("Shop.GemReward"),
                                                     *Json::GetPropertyTreeFromJson(R"({"gems":2})"), types);
    // The static cast checks nothing at run time, so it has to name the same type that was looked
    // up by name above.
    EXPECT_EQ(static_cast<Shop::GemReward*>(untyped.get())->gems, 2);
}

}  // namespace
