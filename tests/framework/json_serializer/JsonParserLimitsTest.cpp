/*
 * Checks the bounds on input size, number of values and nesting depth that the parser enforces,
 * and where those bounds come from. The first tests pass limits along with each text and compare
 * the refusal message, trying values on both sides of a bound. The last test reads limits from
 * configuration nodes, among them the packaged file, and then sets the process-wide limits, which
 * it has to put back because later parses in the same process use them.
 */
#include "framework/modules/json_serializer/JsonParserLimits.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/testing/LogCapture.h"
#include "framework/modules/json_serializer/InvalidJsonFormatException.h"
#include "framework/modules/json_serializer/JsonParser.h"
#include "SourceDir.h"

namespace {

using Lumora::PropertyTree;
using namespace Lumora::Serialization::Json;

// Ones(3) gives [1,1,1]. The array holds at least one value, even for a count of 0.
std::string Ones(std::size_t count) {
    std::string out = "[1";
    for (std::size_t i = 1; i < count; ++i) out += ",1";
    return out + "]";
}

std::string Framed(std::string body) { return body.insert(0, "[").append("]"); }

// Turns a parse into a comparable text: the parser's message, or "accepted". Only the format
// exception is caught, so an exception of another type still fails the test.
std::string RefusalOf(std::string_view text, const JsonParserLimits& limits) {
    try {
        JsonParser::ParseJsonToPropertyTree(text, limits);
    } catch (const InvalidJsonFormatException& e) {
        return e.what();
    }
    return "accepted";
}

// The byte and depth limits keep their defaults, so a refusal can be put down to the number of
// values.
JsonParserLimits WithValues(std::size_t maxValues) {
    JsonParserLimits limits;
    limits.maxValues = maxValues;
    return limits;
}

TEST(JsonParserLimits, HostileTextsAreRefusedWithTheParsersError) {
    Engine::Testing::LogCapture log;
    // About 10.5 million bytes, which is below the byte limit of 16777216, so it has to be the
    // value limit that refuses the text.
    const std::string commas = Framed(std::string(std::size_t{10} << 20, ','));
    EXPECT_NE(RefusalOf(commas, {}).find("': The document holds more than " +
                                          std::to_string(JsonParserLimits::DefaultMaxValues) + " values."),
              std::string::npos);
    EXPECT_EQ(log.messages().size(), 0u) << "refused before a single empty element was logged";

    const std::string twoMillion = Ones(2'000'000);
    // One value too many. The error points at position 0, the start of the document, and not at
    // the value that went over the limit; rfind with position 0 checks that the message begins
    // this way.
    EXPECT_EQ(RefusalOf(twoMillion, WithValues(1'999'999)).rfind("JSON error at '0' '[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1': ", 0), 0u);
    EXPECT_NE(RefusalOf(twoMillion, WithValues(1'999'999)).find("more than 1999999 values"), std::string::npos);

    // The quotes and brackets add 4 bytes to a text that fills the limit by itself: 16777216 + 4 =
    // 16777220.
    const std::string oversized = Framed('"' + std::string(JsonParserLimits::DefaultMaxInputBytes, 'x') + '"');
    EXPECT_NE(RefusalOf(oversized, {}).find("The text is 16777220 bytes long, more than the limit of 16777216 bytes."),
              std::string::npos);
}

TEST(JsonParserLimits, TextsWithinTheLimitsParseAsBefore) {
    // Limits are inclusive: 5000 values pass a limit of 5000. The same holds below for 9 bytes and
    // for 3 levels.
    auto tree = JsonParser::ParseJsonToPropertyTree(Ones(5000), WithValues(5000));
    ASSERT_EQ(tree->Count(), 5000u);
    EXPECT_EQ(tree->GetProperty("4999")->Value(), "1");

    JsonParserLimits small;
    // The three texts are 8, 9 and 10 bytes long, so only the last one goes over.
    small.maxInputBytes = 9;
    EXPECT_EQ(RefusalOf(R"({"a":12})", small), "accepted");
    EXPECT_EQ(RefusalOf(R"({"a":123})", small), "accepted");
    EXPECT_NE(RefusalOf(R"({"a":1234})", small).find("The text is 10 bytes long, more than the limit of 9 bytes."),
              std::string::npos);

    JsonParserLimits shallow;
    shallow.maxDepth = 3;
    EXPECT_EQ(RefusalOf("[[[1]]]", shallow), "accepted");
    EXPECT_NE(RefusalOf("[[[[1]]]]", shallow).find("The nesting is deeper than 3 levels."), std::string::npos);
}

// Each text holds exactly `values` values (leaves, empty elements and nested
// levels, repeated keys included): it parses at that limit and is refused one below.
TEST(JsonParserLimits, ValuesAreCountedAsTheParseMakesThem) {
    struct Case {
        const char* text;
        std::size_t values;
    };
    // The root is not counted. A trailing comma makes an empty element in an array but nothing in
    // an object, so "[1,]" holds 2 values and {"a":1,} holds 1. In {"a":{"b":[1,2]},"c":"x,]}"}
    // the five are a, b, 1, 2 and c; the punctuation inside the quoted text does not count.
    const Case cases[] = {
        {"[1,,2]", 3},
        {"[1,]", 2},
        {"[,]", 2},
        {R"({"a":1,})", 1},
        {R"({"a":1,,"b":2})", 2},
        {"[[],{}]", 2},
        {R"({"a":{"b":[1,2]},"c":"x,]}"})", 5},
        {R"({"a":1,"a":2})", 2},
        {R"(["\"",[{}],  3 ])", 4},
    };
    Engine::Testing::LogCapture log;
    for (const Case& c : cases) {
        EXPECT_EQ(RefusalOf(c.text, WithValues(c.values)), "accepted") << c.text;
        // For the text with a single value this sets a limit of 0, which refuses that value and
        // does not mean unlimited.
        EXPECT_NE(RefusalOf(c.text, WithValues(c.values - 1)).find("values."), std::string::npos) << c.text;
    }
}

TEST(JsonParserLimits, AnEmptyElementIsLoggedOncePerDocument) {
    Engine::Testing::LogCapture log;
    // Seven elements, five of them empty, give one log entry. The second document logs once more,
    // so the note is kept per parse and not per process.
    auto tree = JsonParser::ParseJsonToPropertyTree("[1,,,,2,,]");
    EXPECT_EQ(tree->Count(), 7u);
    EXPECT_EQ(tree->GetProperty("2")->Value(), "");
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "is not a proper unescaped value"), 1u);
    JsonParser::ParseJsonToPropertyTree("[,]");
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "is not a proper unescaped value"), 2u);
}

TEST(JsonParserLimits, LimitsComeFromTheConfigurationWithSafeDefaults) {
    Engine::Testing::LogCapture log;
    // A number may also be given as text, as "4096" shows. Values below the built-in limits are
    // taken as they are; the depth is too high and is cut back with one warning.
    auto node = JsonParser::ParseJsonToPropertyTree(R"({"maxInputBytes":"4096","maxValues":50,"maxDepth":100000})");
    JsonParserLimits limits = JsonParserLimits::FromConfig(node.get());
    EXPECT_EQ(limits.maxInputBytes, 4096u);
    EXPECT_EQ(limits.maxValues, 50u);
    EXPECT_EQ(limits.maxDepth, JsonParser::MaxDepth) << "a setting cannot allow more stack than the parser has";
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "cannot be raised"), 1u);

    // A stored patch reaches these settings: no limit can be raised, each keeps its built-in cap.
    log.Clear();
    auto raised = JsonParser::ParseJsonToPropertyTree(R"({"maxInputBytes":"16777217","maxValues":"99999999","maxDepth":513})");
    limits = JsonParserLimits::FromConfig(raised.get());
    EXPECT_EQ(limits.maxInputBytes, JsonParserLimits::DefaultMaxInputBytes);
    EXPECT_EQ(limits.maxValues, JsonParserLimits::DefaultMaxValues);
    EXPECT_EQ(limits.maxDepth, JsonParserLimits::DefaultMaxDepth);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "cannot be raised"), 3u);
    log.Clear();

    // Text that is no number, zero and a negative number each fall back to the default with a
    // warning of their own, and a missing node gives the defaults as well.
    auto bad = JsonParser::ParseJsonToPropertyTree(R"({"maxInputBytes":"lots","maxValues":0,"maxDepth":-3})");
    limits = JsonParserLimits::FromConfig(bad.get());
    EXPECT_EQ(limits.maxInputBytes, JsonParserLimits::DefaultMaxInputBytes);
    EXPECT_EQ(limits.maxValues, JsonParserLimits::DefaultMaxValues);
    EXPECT_EQ(limits.maxDepth, JsonParserLimits::DefaultMaxDepth);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 3u);
    EXPECT_EQ(JsonParserLimits::FromConfig(nullptr).maxValues, JsonParserLimits::DefaultMaxValues);

    // The packaged configuration names every limit, each readable.
    std::ifstream file(std::string(RESTAURANT_SOURCE_DIR) + "/data/resources/Core/config.json");
    std::stringstream packaged;
    packaged << file.rdbuf();
    // Cleared before the parse, so the final check covers both reading the packaged file and
    // taking the limits from it.
    log.Clear();
    auto section = JsonParser::ParseJsonToPropertyTree(packaged.str())->GetPropertyTree(JsonParserLimits::ConfigKey);
    ASSERT_NE(section, nullptr);
    for (const char* key : {"maxInputBytes", "maxValues", "maxDepth"}) EXPECT_TRUE(section->ContainsPropertyKey(key)) << key;
    limits = JsonParserLimits::FromConfig(section.get());
    EXPECT_EQ(limits.maxInputBytes, JsonParserLimits::DefaultMaxInputBytes);
    EXPECT_EQ(limits.maxValues, JsonParserLimits::DefaultMaxValues);
    EXPECT_EQ(log.messages().size(), 0u);

    // The process-wide limits apply to every parse until set again.
    const JsonParserLimits before = JsonParser::Limits();
    // A parse that is given no limits uses these. Three values against a limit of 2 must throw,
    // and the same text passes once the earlier limits are back.
    JsonParser::SetLimits(WithValues(2));
    EXPECT_THROW(JsonParser::ParseJsonToPropertyTree("[1,2,3]"), InvalidJsonFormatException);
    JsonParser::SetLimits(before);
    EXPECT_EQ(JsonParser::ParseJsonToPropertyTree("[1,2,3]")->Count(), 3u);
    // Nor can the process-wide limits go past the built-in ones.
    JsonParserLimits roomy;
    roomy.maxInputBytes = JsonParserLimits::DefaultMaxInputBytes * 4;
    roomy.maxValues = JsonParserLimits::DefaultMaxValues * 4;
    // SetLimits cuts values that are too high back to the built-in ones, so code that sets limits
    // directly is bound just like the configuration.
    JsonParser::SetLimits(roomy);
    EXPECT_EQ(JsonParser::Limits().maxInputBytes, JsonParserLimits::DefaultMaxInputBytes);
    EXPECT_EQ(JsonParser::Limits().maxValues, JsonParserLimits::DefaultMaxValues);
    JsonParser::SetLimits(before);
}

}  // namespace
