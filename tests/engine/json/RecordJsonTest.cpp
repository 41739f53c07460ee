/*
 * Checks writing records to JSON and reading them back, for structs whose fields are listed with
 * ENGINE_FIELDS. Sample fills a record with values unlike the defaults, so a field left alone can
 * be told from one that was reset. FromJson is used in three ways: by default an error changes
 * nothing, ApplyMode::Partial takes the good fields and leaves the damaged ones, and a fallback
 * record supplies the values for damaged fields. The tree functions Parse and Dump serve as a
 * yardstick for number formatting and the nesting limit.
 */
#include "engine/json/RecordJson.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::Json::ApplyMode;

// JSON carries the enum's number, not its name, as the "kind":0 in the expected text shows.
enum class RecordKind : std::int32_t { First = 0, Third = 3 };

// The defaults matter to the tests: new list items start from them, so a level of 1 or a speed of
// 0.5 marks a value that was not read.
struct Inner {
    std::int32_t level = 1;
    float speed = 0.5f;
    std::vector<std::int32_t> ids;
    bool operator==(const Inner&) const = default;
    ENGINE_FIELDS(Inner, level, speed, ids)
};

struct Outer {
    std::int64_t big = 0;
    double cash = 0;
    float rate = 0;
    bool on = false;
    std::string name;
    RecordKind kind = RecordKind::First;
    Inner inner;
    std::vector<Inner> items;
    std::vector<float> floats;
    bool operator==(const Outer&) const = default;
    // The order here sets the order of the keys in the written text.
    ENGINE_FIELDS(Outer, big, cash, rate, on, name, kind, inner, items, floats)
};

// A record without fields must still give a complete object, "{}".
struct Empty {
    ENGINE_FIELDS(Empty)
};

Outer Sample() {
    Outer o;
    // 2^53 + 1 is the first positive integer a double cannot hold, so a detour through double
    // would change it.
    o.big = (std::int64_t{1} << 53) + 1;
    o.cash = 0.1 + 0.2;
    o.rate = 0.1f;
    o.on = true;
    o.name = "Caf\xC3\xA9 \"quoted\"\n";
    o.kind = RecordKind::Third;
    o.inner = {7, 1.0f / 3.0f, {1, -2}};
    o.items = {{2, 2.5f, {}}, {-3, 1e-45f, {9}}};
    // The extremes of float: the largest value, negative zero, 2^24 and the smallest subnormal.
    o.floats = {std::numeric_limits<float>::max(), -0.0f, 16777216.0f, std::numeric_limits<float>::denorm_min()};
    return o;
}

// Compares floats by bit pattern, because == treats -0.0 and 0.0 as equal and would miss a lost
// sign.
std::vector<std::uint32_t> Bits(const std::vector<float>& values) {
    std::vector<std::uint32_t> bits;
    for (float v : values) bits.push_back(std::bit_cast<std::uint32_t>(v));
    return bits;
}

TEST(RecordJson, WritesKeysInDeclarationOrderWithShortestNumbers) {
    Outer o;
    // This is -(2^62 + 3), which needs more digits than a double keeps; the expected text has it
    // in full.
    o.big = -((std::int64_t{1} << 62) + 3);
    o.cash = 0.1 + 0.2;
    o.rate = 0.1f;
    o.inner.speed = 1.0f;
    o.items = {Inner{}};
    o.floats = {3.4028235e38f, 1e-45f};
    EXPECT_EQ(Engine::Json::ToJson(o),
              R"({"big":-4611686018427387907,"cash":0.30000000000000004,"rate":0.1,"on":false,"name":"",)"
              R"("kind":0,"inner":{"level":1,"speed":1.0,"ids":[]},"items":[{"level":1,"speed":0.5,"ids":[]}],)"
              R"("floats":[3.4028235e+38,1e-45]})");
    EXPECT_EQ(Engine::Json::ToJson(Empty{}), "{}");
}

TEST(RecordJson, RoundTripsNestedRecordsListsAndNumbersExactly) {
    const Outer original = Sample();
    Outer read;
    auto result = Engine::Json::FromJson(Engine::Json::ToJson(original), read);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(read, original);
    EXPECT_EQ(read.big, (std::int64_t{1} << 53) + 1);
    EXPECT_EQ(Bits(read.floats), Bits(original.floats));  // -0.0 keeps its sign
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read.inner.speed), std::bit_cast<std::uint32_t>(original.inner.speed));

    // The writer gives the text the tree printer gives for the same values.
    EXPECT_EQ(Engine::Json::Dump(Engine::Json::Tree::parse(Engine::Json::ToJson(original))),
              Engine::Json::ToJson(original));
}

TEST(RecordJson, FloatsAreWrittenAsTheTreePrinterWritesThem) {
    std::mt19937 random(12345);
    for (int i = 0; i < 200000; ++i) {
        // Random bit patterns reach subnormals and extreme exponents that evenly spread values
        // would rarely hit. The fixed seed repeats the same sequence on each run, and the failure
        // message prints the bits.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(f)) continue;
        ASSERT_EQ(Engine::Json::ToJson(f), Engine::Json::Dump(Engine::Json::Tree(Engine::Json::FloatAsTreeNumber(f))))
            << std::bit_cast<std::uint32_t>(f);
    }
    for (float f : {0.0f, -0.0f, 1.0f, 16777216.0f, 1e10f, 1e-45f, 3.4028235e38f, 0.1f, 123456.79f})
        EXPECT_EQ(Engine::Json::ToJson(f), Engine::Json::Dump(Engine::Json::Tree(Engine::Json::FloatAsTreeNumber(f))));
}

TEST(RecordJson, NonFiniteFloatsAreWrittenAsNullAndReadBackAsDamage) {
    Outer o;
    o.rate = std::numeric_limits<float>::infinity();
    o.cash = std::nan("");
    auto text = Engine::Json::ToJson(o);
    EXPECT_NE(text.find(R"("cash":null,"rate":null)"), std::string::npos) << text;
    // Starting from Sample shows that a null leaves the old number in place instead of setting it
    // to zero.
    Outer read = Sample();
    auto result = Engine::Json::FromJson(text, read, ApplyMode::Partial);
    EXPECT_NE(result.error.find("cash: expected a number, found null"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("rate: expected a number, found null"), std::string::npos) << result.error;
    EXPECT_EQ(read.cash, Sample().cash);
    EXPECT_EQ(read.rate, Sample().rate);
}

TEST(RecordJson, AValueThatDoesNotFitTakesTheFallbackAndCostsOnlyItsField) {
    // read starts from the defaults and fallback from Sample, which differ in the fields checked,
    // so each result shows where its value came from. For example, kind ends as First because its
    // key is missing, although the fallback holds Third.
    Outer fallback = Sample();
    Outer read;
    auto result = Engine::Json::FromJson(
        R"({"big":1e999,"cash":-1e999,"rate":1e-999,"name":"kept","inner":{"level":null,"ids":[1,true]},)"
        R"("items":[{"speed":"x"},{"level":4},{"level":[]}],"floats":[1,2]})",
        read, fallback);
    EXPECT_FALSE(result);
    EXPECT_EQ(read.big, fallback.big);
    EXPECT_EQ(read.cash, fallback.cash);  // too large for a double: only this field is lost
    EXPECT_EQ(read.rate, 0.0f);            // too small rounds to zero, as a number should
    EXPECT_EQ(read.name, "kept");
    EXPECT_EQ(read.inner.level, fallback.inner.level);
    EXPECT_EQ(read.inner.ids, fallback.inner.ids);  // a bad item: the whole list from the fallback
    ASSERT_EQ(read.items.size(), 3u);
    EXPECT_EQ(read.items[0].speed, fallback.items[0].speed);  // items fall back by position
    EXPECT_EQ(read.items[1].level, 4);
    EXPECT_EQ(read.items[2].level, Inner{}.level);  // past the fallback's list: the default
    EXPECT_EQ(read.floats, (std::vector<float>{1, 2}));
    EXPECT_EQ(read.kind, RecordKind::First);  // missing keys are not damage and take no fallback
}

TEST(RecordJson, HostileTextCannotStallCrashOrHideText) {
    // Many keys read in one pass (the last of a repeated key wins).
    std::string many = "{";
    // None of these 200000 keys is a field of Outer, so they only cost time; a reader that
    // rescanned the text for each field or key would show it here.
    for (int i = 0; i < 200000; ++i) many += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    many += R"("name":"first","name":"last"})";
    Outer read;
    ASSERT_TRUE(Engine::Json::FromJson(many, read));
    EXPECT_EQ(read.name, "last");

    // Deep nesting: refused past 512 levels without recursion, and only as damage of its field.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    read = Sample();
    // The deep value stands under an unknown key and under a known one. The name that follows must
    // still be read, so the reader has to find the end of both.
    auto result = Engine::Json::FromJson(R"({"extra":)" + deep + R"(,"inner":)" + deep + R"(,"name":"x"})", read,
                                         ApplyMode::Partial);
    EXPECT_NE(result.error.find("nested deeper than 512 levels"), std::string::npos) << result.error;
    EXPECT_EQ(read.name, "x");
    EXPECT_EQ(read.inner, Sample().inner);
    Engine::Json::Tree tree;
    EXPECT_NE(Engine::Json::Parse(deep, tree).error.find("512"), std::string::npos);
    Engine::Json::Tree nested = Engine::Json::Tree::array();
    for (int i = 0; i < 100000; ++i) nested = Engine::Json::Tree::array({std::move(nested)});
    // Writing has a depth limit too: Dump throws for this tree of 100000 nested arrays.
    EXPECT_THROW(Engine::Json::Dump(nested), std::length_error);

    // Nothing after a NUL byte is silently ignored, inside or after the value.
    const std::string afterValue = std::string(R"({"name":"a"})") + '\0' + R"({"name":"b"})";
    // The NUL is added as a char because a string built from a plain literal would end at it.
    const std::string inString = std::string(R"({"name":"a)") + '\0' + R"(b"})";
    for (const std::string& text : {afterValue, inString}) {
        read = Sample();
        EXPECT_FALSE(Engine::Json::FromJson(text, read, ApplyMode::Partial));
        EXPECT_EQ(read, Sample());
        EXPECT_FALSE(Engine::Json::Parse(text, tree));
    }
}

TEST(RecordJson, EscapesAndUnicodeReadAsTheirCharacters) {
    Outer read;
    ASSERT_TRUE(Engine::Json::FromJson(R"({"name":"a\"b\\c\/\n\t\u00e9\ud83d\ude00 \u0041"})", read));
    EXPECT_EQ(read.name, "a\"b\\c/\n\t\xC3\xA9\xF0\x9F\x98\x80 A");
    // In order: a high surrogate without its partner, an unknown escape, too few hex digits, and a
    // raw line break inside a string. The last is not a raw literal, so its \n is a real line
    // break.
    for (const char* bad : {R"({"name":"\ud83d"})", R"({"name":"\x"})", R"({"name":"\u12"})", "{\"name\":\"a\nb\"}"})
        EXPECT_FALSE(Engine::Json::FromJson(bad, read)) << bad;
}

TEST(RecordJson, MissingKeysKeepCurrentValuesAndUnknownKeysAreIgnored) {
    Outer record = Sample();
    Outer expected = record;
    expected.name = "renamed";
    // Only level changes inside inner; its speed and ids must survive, since a nested record is
    // merged and not replaced.
    expected.inner.level = 42;
    auto result = Engine::Json::FromJson(R"({"name":"renamed","extra":{"deep":[1,2]},"inner":{"level":42}})", record);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(record, expected);
}

TEST(RecordJson, BrokenTextOrMismatchedValueIsAnErrorAndChangesNothing) {
    struct Case {
        const char* text;
        const char* errorMentions;
    };
    // Many cases put a valid name before the damage, so a reader that applied fields as it went
    // would be caught by the final comparison. The range cases sit just past a limit: 4294967296
    // is 2^32, too large for a 32-bit integer, and 3.4028236e38 lies just above the largest float.
    const Case cases[] = {
        {R"({"name":"half)", "syntax error"},
        {R"({"name":"ok","big":"12"})", "big: expected an integer"},
        {R"({"name":"ok","inner":{"level":1.5}})", "inner.level: expected an integer"},
        {R"({"name":"ok","inner":{"level":4294967296}})", "inner.level: integer out of range"},
        {R"({"name":"ok","items":[{"level":1},{"ids":[1,"x"]}]})", "items[1].ids[1]: expected an integer"},
        {R"({"name":"ok","on":1})", "on: expected a boolean"},
        {R"({"name":"ok","rate":1e300})", "rate: number out of range"},
        {R"({"name":"ok","rate":3.4028236e38})", "rate: number out of range"},
        {R"({"name":"ok","items":{}})", "items: expected a list"},
        {R"([1,2])", "expected an object"},
        {"", "syntax error"},
        {R"({"name":"ok",})", "syntax error"},
        {R"({"name":"ok"} x)", "text after the value"},
        {R"({"big":01})", "syntax error"},
    };
    for (const auto& c : cases) {
        Outer record = Sample();
        auto result = Engine::Json::FromJson(c.text, record);
        EXPECT_FALSE(result) << c.text;
        EXPECT_NE(result.error.find(c.errorMentions), std::string::npos) << c.text << " -> " << result.error;
        EXPECT_EQ(record, Sample()) << c.text;
    }
}

TEST(RecordJson, PartialApplicationTakesTheCleanFieldsAndReportsTheRest) {
    Outer record = Sample();
    auto result = Engine::Json::FromJson(
        R"({"name":"new","big":"bad","inner":{"level":5,"speed":"fast","ids":[3,"x"]},)"
        R"("items":[{"level":"x","speed":2.5},{"level":9,"ids":[4]}]})",
        record, ApplyMode::Partial);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("big"), std::string::npos);
    EXPECT_NE(result.error.find("inner.speed"), std::string::npos);
    EXPECT_NE(result.error.find("items[0].level"), std::string::npos);
    EXPECT_EQ(record.name, "new");
    EXPECT_EQ(record.inner.level, 5);
    EXPECT_EQ(record.big, Sample().big);
    EXPECT_EQ(record.inner.speed, Sample().inner.speed);
    EXPECT_EQ(record.inner.ids, Sample().inner.ids);  // a list of values is taken whole or not at all
    // A list of records keeps every record, each with its clean fields.
    ASSERT_EQ(record.items.size(), 2u);
    // Items are rebuilt from Inner's defaults and not from the old item at that position: the bad
    // level becomes 1, where Sample had 2.
    EXPECT_EQ(record.items[0], (Inner{Inner{}.level, 2.5f, {}}));
    EXPECT_EQ(record.items[1], (Inner{9, Inner{}.speed, {4}}));
}

}  // namespace
