/*
 * Checks the JSON parser and writer against each other, together with the text helpers beneath
 * them. Texts are parsed into a property tree and then inspected leaf by leaf or written back,
 * which shows what is kept, such as order, kind and the spelling of numbers, and what is
 * normalised, such as spacing and escapes. Malformed input falls into two groups: some is
 * tolerated with a log entry, and the rest throws an exception whose message is compared.
 */
#include "framework/modules/json_serializer/JsonParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "framework/modules/json_serializer/InvalidJsonFormatException.h"
#include "framework/modules/json_serializer/JsonProperty.h"
#include "framework/modules/json_serializer/JsonUtility.h"

namespace {

using Lumora::PropertyTree;
using namespace Lumora::Serialization::Json;

std::shared_ptr<PropertyTree> ParseJsonText(std::string_view text) { return JsonParser::ParseJsonToPropertyTree(text); }
// The result is the writer's compact form, so spaces between tokens do not survive.
std::string RoundTrip(std::string_view text) { return JsonParser::GetJsonFromPropertyTree(*ParseJsonText(text)); }

// A path without a JSON leaf fails the test and yields Object, a kind that none of the callers
// expects, so the comparison at the call fails too.
JsonObjectType TypeAt(const PropertyTree& tree, std::string_view path) {
    auto leaf = std::dynamic_pointer_cast<JsonProperty>(tree.GetProperty(path));
    EXPECT_NE(leaf, nullptr) << path;
    return leaf ? leaf->ObjectType() : JsonObjectType::Object;
}

TEST(JsonParser, LeavesKeepTheirKindAndSequencesTheirIndices) {
    auto tree = ParseJsonText(R"({"a":1,"b":"x","c":[true,null]})");
    EXPECT_EQ(TypeAt(*tree, "a"), JsonObjectType::Number);
    EXPECT_EQ(TypeAt(*tree, "b"), JsonObjectType::String);
    auto c = tree->GetPropertyTree("c");
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->HasSequentialLayout());
    EXPECT_EQ(TypeAt(*c, "0"), JsonObjectType::Boolean);
    EXPECT_EQ(TypeAt(*c, "1"), JsonObjectType::Null);
    // A null leaf has the text "null" as its value; only its kind tells it apart from a quoted
    // "null".
    EXPECT_EQ(c->GetProperty("1")->Value(), "null");
}

TEST(JsonParser, TextsRoundTripThroughTheTree) {
    struct Case {
        const char* input;
        const char* written;
    };
    const Case cases[] = {
        {R"({"a":1,"b":"x","c":[true,null]})", R"({"a":1,"b":"x","c":[true,null]})"},
        // Mixed arrays keep their order (leaves are not hoisted before objects).
        {R"([1,{"x":2},3])", R"([1,{"x":2},3])"},
        {R"({"t":{"k":1},"l":2,"u":[]})", R"({"t":{"k":1},"l":2,"u":[]})"},
        {" { \"a\" : -0.5E-3 ,\n\t\"b\" : [ ] , \"c\" : { } } ", R"({"a":-0.5E-3,"b":[],"c":{}})"},
        {R"({"e":"tab\tquote\" slash\/ \u00e9 \ud83d\ude00 \u200B"})", "{\"e\":\"tab\\tquote\\\" slash/ \xC3\xA9 \xF0\x9F\x98\x80 \xE2\x80\x8B\"}"},
        // Keys are escaped like values.
        {R"({"we\"ird\nkey":1})", R"({"we\"ird\nkey":1})"},
        // A repeated key: the later leaf wins.
        {R"({"a":1,"a":2})", R"({"a":2})"},
        {R"({"a":1,})", R"({"a":1})"},
        {"", "{}"},
        {"  ", "{}"},
        {R"([[1,2],[3]])", R"([[1,2],[3]])"},
    };
    Engine::Testing::LogCapture log;
    for (const Case& c : cases) EXPECT_EQ(RoundTrip(c.input), c.written) << c.input;
    // None of these inputs may log anything, not even the object with a trailing comma or the one
    // with a repeated key.
    EXPECT_EQ(log.messages().size(), 0u);
}

TEST(JsonParser, BareWordsAreKeptAsTextWithAnError) {
    Engine::Testing::LogCapture log;
    auto tree = ParseJsonText(R"({"a":tru})");
    EXPECT_EQ(tree->GetProperty("a")->Value(), "tru");
    EXPECT_EQ(TypeAt(*tree, "a"), JsonObjectType::String);
    EXPECT_TRUE(log.Contains("The value tru is not a proper unescaped value in JSON. This will throw exceptions in future updates"));
    // The bare word is written back in quotes, so the output is valid JSON although the input was
    // not.
    EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(*tree), R"({"a":"tru"})");
    log.Clear();
    // Only the first document is read. What follows it is logged and dropped, and the parse still
    // succeeds.
    EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(*ParseJsonText("{\"a\":1} \n{\"b\":2}")), R"({"a":1})");
    EXPECT_TRUE(log.Contains("Text after the end of the document is ignored."));
}

TEST(JsonParser, MalformedTextThrowsWithItsPositionAndContext) {
    struct Case {
        const char* input;
        const char* message;
    };
    // Positions count from 0 and name the offending character, while a level left open is reported
    // where it was opened: in {"a":{"b":1} the inner brace is closed, so the outer one at 0 is
    // named. The excerpt may begin up to ten characters before the position, which is why the
    // error at 11 shows its text from index 1, without the first brace.
    const Case cases[] = {
        {R"({:1})", "JSON error at '1' '{:1}': Read a ':' character, but there is no key before it."},
        {R"({"a":x"y"})",
         "JSON error at '6' '{\"a\":x\"y\"}': Read a '\"' character, but currently parsing unenquoted value, this is not allowed!"},
        {R"({"a":1 2})",
         "JSON error at '7' '{\"a\":1 2}': Read a '2' character, but because currently not parsing neither key, nor value, this is not allowed."},
        {"5", "JSON error at '0' '5': Read a '5' character, but because currently not parsing neither key, nor value, this is not allowed."},
        {R"({"a":"\q"})", "The incoming character 'q' (113) is not a valid escaped character!"},
        {R"({"a":"\u12G4"})", "The incoming unicode sequence '0x12G4' can not be parsed to an integer!"},
        // Truncated texts and mismatched brackets are refused instead of yielding half a tree.
        {R"({"a":{"b":1})", "JSON error at '0' '{\"a\":{\"b\":1}': The text ends before the '{' opened here is closed."},
        {R"([1,2)", "JSON error at '0' '[1,2': The text ends before the '[' opened here is closed."},
        {R"({"a":"open)", "JSON error at '10' '{\"a\":\"open': The text ends inside a quoted text."},
        {R"({"a":[1})", "JSON error at '7' '{\"a\":[1}': Read a '}' character, but the level opened at 5 is closed by the other bracket."},
        {R"({"a":1,"a":{}})", "JSON error at '11' '\"a\":1,\"a\":{}}': The key 'a' holds both a value and an object or array."},
        {R"({"a"})", "JSON error at '4' '{\"a\"}': The key 'a' has no value."},
    };
    for (const Case& c : cases) {
        try {
            ParseJsonText(c.input);
            // Reached only when nothing was thrown. The loop goes on, so one run reports all
            // failing inputs.
            ADD_FAILURE() << "no exception for " << c.input;
        } catch (const InvalidJsonFormatException& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.input;
        }
    }
}

TEST(JsonParser, DeepNestingIsRefusedRatherThanExhaustingTheStack) {
    std::string deep(100000, '[');
    EXPECT_THROW(ParseJsonText(deep), InvalidJsonFormatException);
    // Exactly MaxDepth levels, each one closed, must still parse: the limit itself is allowed.
    std::string fine = std::string(JsonParser::MaxDepth, '[') + std::string(JsonParser::MaxDepth, ']');
    EXPECT_NO_THROW(ParseJsonText(fine));
}

TEST(JsonParser, SequencesAreWrittenInIndexOrder) {
    // The entries are added as 1, 2, 0, and a child tree sits among the leaves. The writer has to
    // sort by index and must not group leaves and trees.
    PropertyTree list;
    list.SetSequentialLayout(true);
    list.AddProperty("1", "b");
    list.AddPropertyTree("2", std::make_shared<PropertyTree>());
    list.AddProperty("0", "a");
    EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(list), R"(["a","b",{}])");
}

TEST(JsonUtility, NumbersFollowTheJsonGrammar) {
    for (const char* valid : {"0", "-0", "12", "-0.5E-3", "1e5", "1.25", "3E+2"}) EXPECT_TRUE(JsonUtility::IsValidJsonNumber(valid)) << valid;
    // The whole text has to match, so a trailing space is refused. Digits are required on both
    // sides of the point and after the exponent sign, and a leading zero may not be followed by
    // another digit.
    for (const char* invalid : {"", "-", "01", "1.", ".5", "1e+", "1e", "+1", "0x10", "1.2.3", "NaN", "1 "})
        EXPECT_FALSE(JsonUtility::IsValidJsonNumber(invalid)) << invalid;
}

TEST(JsonUtility, EscapingCoversControlAndInvisibleCharacters) {
    struct Case {
        std::string input;
        std::string escaped;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"a\\b\"c", "a\\\\b\\\"c"},
        {"\b\t\n\f\r", "\\b\\t\\n\\f\\r"},
        {std::string("\x01\x1f\x7f", 3), "\\u0001\\u001f\\u007f"},
        {"\xC2\x80\xC2\x9F", "\\u0080\\u009f"},          // C1 controls
        {"\xC2\xAD", "\\u00ad"},                         // soft hyphen
        {"\xD8\x80\xDC\x8F", "\\u0600\\u070f"},          // Arabic marks
        {"\xE2\x80\x8B\xE2\x80\xA8\xE2\x81\xA0", "\xE2\x80\x8B\\u2028\\u2060"},
        {"\xEF\xBB\xBF\xEF\xBF\xB0", "\\ufeff\\ufff0"},
        {"\xC3\xA9\xF0\x9F\x98\x80", "\xC3\xA9\xF0\x9F\x98\x80"},  // ordinary text passes
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonUtility::Escape(c.input), c.escaped) << c.input;
    EXPECT_EQ(JsonUtility::Enquote("x"), "\"x\"");
}

TEST(JsonUtility, PrettyPrintIndentsWithTabsOutsideTexts) {
    // The text value holds a colon, braces, a comma and an escaped quote. If that quote were taken
    // for the end of the text, the rest would be broken up and indented as structure.
    EXPECT_EQ(JsonUtility::PrettyPrintJson(R"({"a":[1,2],"b":"x:{,}\"y"})"),
              "{\n\t\"a\": [\n\t\t1,\n\t\t2\n\t],\n\t\"b\": \"x:{,}\\\"y\"\n}");
}

}  // namespace
