/*
 * Reads typed nodes out of a configuration tree parsed from JSON text, patches that tree, and
 * checks what the node objects, their hooks and the log show afterwards. A request for a key fills
 * a node from its section and remembers it while somebody holds it, so a later request or patch
 * reaches the same object. On a patch the fields change first, then the node's update hook runs,
 * then its subscribers are told; an exception from the hook stops that sequence for its node
 * alone. The node classes here each bring out one part of this: renamed or excluded fields,
 * failing checks, hook counts, base types. Log text is part of the expected behaviour, so
 * rewording a message breaks tests.
 */
#include "framework/modules/foundation/Config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "framework/modules/foundation/DiagnosticsConfig.h"
#include "framework/modules/foundation/FoundationTypes.h"
#include "framework/modules/foundation/TypeRegistration.h"
#include "framework/modules/json_serializer/Json.h"
#include "SourceDir.h"

namespace {

using Lumora::Config::Config;
using Lumora::Serialization::Json::Json;

// A record nested in the shop node, so that a patch has to reach inside it: changing only percent
// must leave code as it was.
struct Discount {
    std::string code;
    int percent = 0;
    ENGINE_FIELDS(Discount, code, percent)
};

class ShopConfigNode : public Lumora::Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "shop";
    std::string_view Key() const override { return ConfigKey; }
    void OnContentExternallyUpdated() override { ++hookRuns; }

    std::string title = "Shop";
    int slots = 3;
    std::vector<int> prices{1, 2};
    Discount discount;
    std::string editorNote = "kept";
    int hookRuns = 0;

    // hookRuns is left out of the list on purpose of the count: configuration cannot set it, so it
    // changes only when the hook runs. With the attributes below, slots is read from the key
    // slotCount, and editorNote keeps its default whatever the section says.
    ENGINE_FIELDS(ShopConfigNode, title, slots, prices, discount, editorNote)
    LUMORA_FIELDS_BASE(ShopConfigNode, ConfigNode)
    LUMORA_FIELD_ATTRIBUTES(ShopConfigNode, Lumora::Attr("slots").As("slotCount"),
                            Lumora::Attr("editorNote").DontSerializeToConfig())
};

// A node whose own checks reject what it read.
class StrictConfigNode : public Lumora::Config::ConfigNode {
public:
    std::string_view Key() const override { return "strict"; }
    int level = 7;
    // Both hooks need the check, because a first read runs this one and a patch runs only the
    // update hook. With just one of them, a negative level would get in by the other way.
    void OnDeserialization() override { Check(); }
    void OnContentExternallyUpdated() override { Check(); }
    void Check() const {
        if (level < 0) throw std::out_of_range("level below zero");
    }
    ENGINE_FIELDS(StrictConfigNode, level)
    LUMORA_FIELDS_BASE(StrictConfigNode, ConfigNode)
};

// A node carrying a JSON document as text, read when the node is.
class RulesConfigNode : public Lumora::Config::ConfigNode {
public:
    std::string_view Key() const override { return "rules"; }
    std::string rulesJson = "{}";
    std::shared_ptr<Lumora::PropertyTree> rules;
    // Parsing inside the hook makes malformed rulesJson fail while the node is still being read,
    // so the failure reaches the code that falls back to the defaults.
    void OnDeserialization() override { rules = Json::GetPropertyTreeFromJson(rulesJson); }
    ENGINE_FIELDS(RulesConfigNode, rulesJson)
    LUMORA_FIELDS_BASE(RulesConfigNode, ConfigNode)
};

// A record that lists fields of its own under a base that lists fields too
// must say so, or it would drop the base's (a compile error in the serializer).
struct ListedBase {
    int a = 0;
    ENGINE_FIELDS(ListedBase, a)
};
struct UnsaidDerived : ListedBase {
    int b = 0;
    ENGINE_FIELDS(UnsaidDerived, b)
};
static_assert(!Lumora::Detail::NoBaseListsFields<UnsaidDerived>);
// Records with no base have nothing to declare, so the check must accept them as well as catch the
// case above.
static_assert(Lumora::Detail::NoBaseListsFields<ListedBase> && Lumora::Detail::NoBaseListsFields<Discount>);

// Neither type is in the registry: the cache still knows a node as its base.
class BigShopConfigNode : public ShopConfigNode {
public:
    int floors = 1;
    ENGINE_FIELDS(BigShopConfigNode, floors)
    LUMORA_FIELDS_BASE(BigShopConfigNode, ShopConfigNode)
};

class ConfigTest : public ::testing::Test {
protected:
    // One registry shared by the tests, with no type registered in it here. Being static, it
    // outlives every Config built by Make(). Tests that depend on registered names build their own
    // registry instead.
    static const Lumora::Utility::ReflectionUtility& Types() {
        static Lumora::Utility::ReflectionUtility types;
        return types;
    }
    // The parsed tree is moved into the Config, and the parse result is dereferenced unchecked, so
    // the text passed in must be valid JSON.
    static Config Make(std::string_view json) { return Config(std::move(*Json::GetPropertyTreeFromJson(json)), Types()); }
    Engine::Testing::LogCapture log;
};

TEST_F(ConfigTest, ANodeReadTwiceWhileHeldIsTheSameObject) {
    Config config = Make(R"({"shop":{"title":"Burgers","slotCount":5,"prices":[4,5,6],"discount":{"code":"X","percent":10},
                            "editorNote":"from file","useThisConfig":false}})");
    auto shop = config.GetConfigNode<ShopConfigNode>("shop");
    EXPECT_EQ(shop->title, "Burgers");
    EXPECT_EQ(shop->slots, 5);
    EXPECT_EQ(shop->prices, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(shop->discount.percent, 10);
    EXPECT_EQ(shop->editorNote, "kept");  // not filled from configuration
    EXPECT_FALSE(shop->useThisConfig);    // base fields are read too
    EXPECT_EQ(config.GetDeserializedPropertyTree<ShopConfigNode>("shop"), shop);

    // The weak pointer shows who keeps the node alive. Once the test lets go of its only strong
    // reference the object is gone, so the cache does not own it, and the next request builds a
    // new node from the same section.
    std::weak_ptr<ShopConfigNode> weak = shop;
    shop.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(config.GetConfigNode<ShopConfigNode>("shop")->title, "Burgers");
}

TEST_F(ConfigTest, APatchUpdatesTheHeldNodeInPlaceAndNotifiesIt) {
    Config config = Make(R"({"shop":{"title":"Burgers","prices":[4,5],"discount":{"code":"X","percent":10}}})");
    auto shop = config.GetConfigNode<ShopConfigNode>("shop");
    int notified = 0;
    auto subscription = shop->UpdatedExternally().Subscribe([&] {
        ++notified;
        EXPECT_EQ(shop->hookRuns, 1);  // the hook runs before the event
    });
    // The values arrive as strings and are converted to each field's type. Prices are patched by
    // index, so the object form {"3":"9"} means element 3, not a new list. The unknown member is
    // only logged and does not stop the other fields.
    config.Update(*Json::GetPropertyTreeFromJson(
        R"({"shop":{"slotCount":"8","prices":{"3":"9"},"discount":{"percent":"25"},"unknownField":1}})"));
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(shop->title, "Burgers");
    EXPECT_EQ(shop->slots, 8);
    // From {4, 5}, writing index 3 grows the list to four elements; index 2 was named by nobody
    // and gets 0.
    EXPECT_EQ(shop->prices, (std::vector<int>{4, 5, 0, 9}));
    EXPECT_EQ(shop->discount.code, "X");
    EXPECT_EQ(shop->discount.percent, 25);
    EXPECT_TRUE(log.Contains("Could not find field `unknownField` for object of type <"));
    // The tree takes the patch too, under the configuration name slotCount, so nodes created later
    // see the same value as the held one.
    EXPECT_EQ(config.GetProperty("shop/slotCount")->Value(), "8");
    EXPECT_EQ(config.GetConfigNode<ShopConfigNode>("shop"), shop);

    // A stray index far past the end is refused rather than growing the list without bound.
    subscription.Reset();
    // One index over the limit rejects the whole list change: the valid "1":"6" in the same object
    // is not applied either. The node still counts as updated, which brings hookRuns to 2; the
    // earlier subscriber had to go first because it expects exactly 1.
    config.Update(*Json::GetPropertyTreeFromJson(R"({"shop":{"prices":{"4000000000":"1","1":"6"}}})"));
    EXPECT_EQ(shop->prices, (std::vector<int>{4, 5, 0, 9}));
    EXPECT_TRUE(log.Contains("Patch index 4000000000 is beyond the list limit of 65536 elements. List will not be updated!"));
    EXPECT_EQ(shop->hookRuns, 2);
}

TEST_F(ConfigTest, AMissingNodeIsADefaultThatFollowsTheSectionOnceAPatchAddsIt) {
    Config config = Make(R"({"other":{}})");
    auto shop = config.GetConfigNode<ShopConfigNode>("shop");
    EXPECT_TRUE(log.Contains("Could not find property tree data under shop. Defaulting values!"));
    EXPECT_EQ(shop->title, "Shop");
    // The defaulted node is cached like any other. That is what lets the patch below find it and
    // fill it in place, although its section did not exist when it was made.
    EXPECT_EQ(config.GetConfigNode<ShopConfigNode>("shop"), shop);
    int notified = 0;
    auto subscription = shop->UpdatedExternally().Subscribe([&] { ++notified; });
    config.Update(*Json::GetPropertyTreeFromJson(R"({"shop":{"title":"Patched"}})"));
    EXPECT_EQ(shop->title, "Patched");
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(config.GetConfigNode<ShopConfigNode>("shop"), shop);
}

TEST_F(ConfigTest, ABrokenSectionGivesTheDefaultsWithAnError) {
    Config config = Make(R"({"strict":{"level":-1},"shop":{"slotCount":"many"},"rules":{"rulesJson":"{:1}"}})");
    auto strict = config.GetConfigNode<StrictConfigNode>("strict");
    // 7 is the member's default, not the -1 that was read: when the hook throws, what had been
    // filled in is dropped along with it.
    EXPECT_EQ(strict->level, 7);
    EXPECT_TRUE(log.Contains("Error while deserializing config for key strict:\nstd::out_of_range\nlevel below zero\n"));
    EXPECT_TRUE(log.Contains("level below zero"));
    EXPECT_TRUE(log.Contains(". Defaulting values"));
    // Malformed JSON met while reading a node has its own report.
    log.Clear();
    // The log was cleared just before, since the strict section has already produced the message
    // that must be absent here. The text "{:1}" is itself a valid string field; it fails only when
    // the hook parses it, and the node then shows the default "{}".
    auto rules = config.GetConfigNode<RulesConfigNode>("rules");
    EXPECT_EQ(rules->rulesJson, "{}");
    EXPECT_TRUE(log.Contains("Json deserialization exception.\nJSON error at '1' '{:1}': Read a ':' character, but there "
                             "is no key before it."));
    EXPECT_FALSE(log.Contains("Error while deserializing config"));
    EXPECT_FALSE(log.Contains("Could not find property tree data"));  // the section exists
    // A bad value costs only its field.
    auto shop = config.GetConfigNode<ShopConfigNode>("shop");
    // A value that cannot be parsed leaves 0 in the field, not the member's default of 3. Unlike
    // the two nodes above, the rest of this one is kept.
    EXPECT_EQ(shop->slots, 0);
    EXPECT_TRUE(log.Contains("Can't parse and match type for field: slots with value 'many'"));
}

TEST_F(ConfigTest, ANodeThatRejectsAPatchIsReportedAndTheOthersStillFollow) {
    Config config = Make(R"({"strict":{"level":1},"shop":{"title":"Burgers"}})");
    auto strict = config.GetConfigNode<StrictConfigNode>("strict");
    auto shop = config.GetConfigNode<ShopConfigNode>("shop");
    int strictNotified = 0;
    auto subscription = strict->UpdatedExternally().Subscribe([&] { ++strictNotified; });
    // The exception from the strict node's hook must stay inside Update(): it costs that node its
    // patch, while the shop node in the same patch still changes and runs its hook once.
    EXPECT_NO_THROW(config.Update(*Json::GetPropertyTreeFromJson(R"({"strict":{"level":-1},"shop":{"title":"Tacos"}})")));
    EXPECT_TRUE(log.Contains("Error while updating config for key strict:\nstd::out_of_range\nlevel below zero"));
    // The hook threw before the event was due, so subscribers do not hear of a change that was
    // undone.
    EXPECT_EQ(strictNotified, 0);
    EXPECT_EQ(strict->level, 1);  // put back as it was before the patch
    EXPECT_EQ(shop->title, "Tacos");
    EXPECT_EQ(shop->hookRuns, 1);
}

TEST_F(ConfigTest, ASectionReadAsAnotherTypeIsNotCached) {
    Config config = Make(R"({"shop":{"title":"Burgers"}})");
    auto shop = config.GetConfigNode<ShopConfigNode>("shop");
    auto wrong = config.GetConfigNode<StrictConfigNode>("shop");
    EXPECT_TRUE(log.Contains("is incompatible with instance cache"));
    // The first wrong object is still held, so a new one cannot take its address, and the
    // inequality proves that a second object was built. The shop node stays the cached one for
    // this key.
    EXPECT_NE(config.GetConfigNode<StrictConfigNode>("shop"), wrong);
    EXPECT_EQ(config.GetConfigNode<ShopConfigNode>("shop"), shop);
}

// Counts its hooks; refuses a level above 100 when told of an update.
class CountingConfigNode : public Lumora::Config::ConfigNode {
public:
    std::string_view Key() const override { return "a/counting"; }
    int level = 1;
    std::vector<int> steps;
    int deserializations = 0;
    int updates = 0;
    void OnDeserialization() override { ++deserializations; }
    void OnContentExternallyUpdated() override {
        // Counted before the check, so a refused update is included in the count.
        ++updates;
        if (level > 100) throw std::out_of_range("level above 100");
    }
    ENGINE_FIELDS(CountingConfigNode, level, steps)
    LUMORA_FIELDS_BASE(CountingConfigNode, ConfigNode)
};

TEST_F(ConfigTest, APatchRunsOnlyTheUpdateHookAndAFailingHookPutsTheNodeBack) {
    Config config = Make(R"({"a":{"counting":{"level":2,"steps":[1]}}})");
    auto node = config.GetConfigNode<CountingConfigNode>("a/counting");  // the nested section, by path
    EXPECT_EQ(node->level, 2);
    EXPECT_EQ(node->deserializations, 1);
    config.Update(*Json::GetPropertyTreeFromJson(R"({"a":{"counting":{"level":"5"}}})"));
    EXPECT_EQ(node->level, 5);
    EXPECT_EQ(node->updates, 1);
    EXPECT_EQ(node->deserializations, 1);
    int notified = 0;
    auto subscription = node->UpdatedExternally().Subscribe([&] { ++notified; });
    // Both fields are patched before the hook sees them: level becomes 500 and steps becomes {1,
    // 2}. The hook then refuses the level, and the whole node goes back to level 5 and steps {1},
    // not just the field that failed.
    config.Update(*Json::GetPropertyTreeFromJson(R"({"a":{"counting":{"level":"500","steps":{"1":"2"}}}})"));
    EXPECT_EQ(node->level, 5);
    EXPECT_EQ(node->steps, (std::vector<int>{1}));
    EXPECT_EQ(notified, 0);
    EXPECT_TRUE(log.Contains("Error while updating config for key a/counting:\nstd::out_of_range\nlevel above 100"));
    // Neither the patches nor the putting back ran the deserialization hook on this object; the
    // count is still that of the first read.
    EXPECT_EQ(node->deserializations, 1);
}

TEST_F(ConfigTest, TheCacheAnswersARequestForABaseTypeOfTheCachedNode) {
    Lumora::Utility::ReflectionUtility types;
    Lumora::RegisterFoundationTypes(types);
    Lumora::Utility::RegisterType<CountingConfigNode>(types, "Lumora.Tests.CountingConfigNode", "Lumora.Tests")
        .Base<Lumora::Config::ConfigNode>();
    Config config(std::move(*Json::GetPropertyTreeFromJson(R"({"counting":{"level":3}})")), types);
    // The section is chosen by the key passed in, here "counting", even though the node's own
    // Key() says "a/counting".
    auto node = config.GetConfigNode<CountingConfigNode>("counting");
    auto base = config.GetConfigNode<Lumora::Config::ConfigNode>("counting");
    // Compares addresses after converting to the base, so it proves one shared object and not
    // merely equal contents.
    EXPECT_EQ(base.get(), static_cast<Lumora::Config::ConfigNode*>(node.get()));
    EXPECT_FALSE(log.Contains("is incompatible with instance cache"));
}

class RegisteredNode : public Lumora::Config::JsonConfigNode {
public:
    int value = 1;
    ENGINE_FIELDS(RegisteredNode, value)
};

TEST_F(ConfigTest, JsonConfigNodesAreKeyedByTheirRegisteredName) {
    Lumora::Utility::ReflectionUtility types;
    // The two names are joined as "Lumora.Tests.RegisteredNode, Lumora.Tests", which is the
    // section key in the JSON below. Changing either one here means changing that key.
    Lumora::Utility::RegisterType<RegisteredNode>(types, "Lumora.Tests.RegisteredNode", "Lumora.Tests");
    Config config(std::move(*Json::GetPropertyTreeFromJson(R"({"Lumora.Tests.RegisteredNode, Lumora.Tests":{"value":4}})")),
                  types);
    EXPECT_EQ(config.GetConfigNode<RegisteredNode>()->value, 4);
    // With no key argument the registry is asked for the name. ShopConfigNode is not registered in
    // it, and its own Key() is not used instead, so the result is null with a logged message.
    EXPECT_EQ(config.GetConfigNode<ShopConfigNode>(), nullptr);
    EXPECT_TRUE(log.Contains("Unable to retrieve config node key for config node of type"));
}

TEST_F(ConfigTest, ThePackagedConfigurationSetsTheDiagnosticsSwitch) {
    std::ifstream file(std::string(RESTAURANT_SOURCE_DIR) + "/data/resources/Core/config.json");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    Config config = Make(text.str());
    // Checked before the node is read, because a missing entry would quietly give the member's
    // default and the expectation below would say nothing about the file.
    ASSERT_TRUE(config.ContainsPropertyKey("diagnostics/throwExceptions"));
    auto diagnostics = config.GetConfigNode<Lumora::Config::DiagnosticsConfig>("diagnostics");
    EXPECT_FALSE(diagnostics->throwExceptions);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

TEST_F(ConfigTest, ANodeHeldAsItsOwnTypeIsTheSameObjectWhenReadAsItsBase) {
    Config config = Make(R"({"shop":{"title":"Big","floors":3}})");
    auto big = config.GetConfigNode<BigShopConfigNode>("shop");
    ASSERT_EQ(big->floors, 3);
    auto shop = config.GetConfigNode<ShopConfigNode>("shop");
    // The cached object is of the derived type, and a request for its base gets that same object,
    // again without any registration of the two types.
    EXPECT_EQ(shop.get(), static_cast<ShopConfigNode*>(big.get()));
    EXPECT_FALSE(log.Contains("is incompatible with instance cache"));
}

}  // namespace
