#include <gtest/gtest.h>

#include <string>

#include "engine/testing/LogCapture.h"
#include "framework/modules/json_serializer/JsonParser.h"

namespace {

using Lumora::PropertyTree;
using Lumora::Serialization::Json::JsonParser;

const std::string kReplacement = "\xEF\xBF\xBD";

std::string Repeat(const std::string& part, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += part;
    return out;
}

// A tree holding the bytes in a value and in a key.
std::string Written(const std::string& bytes) {
    PropertyTree tree;
    tree.AddProperty("value", "<" + bytes + ">");
    tree.AddProperty("<" + bytes + ">", "key");
    return JsonParser::GetJsonFromPropertyTree(tree);
}

TEST(JsonUtf8, EachInvalidByteIsWrittenAsAReplacementAndReadsBackAsWritten) {
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t invalidBytes;
    };
    const Case cases[] = {
        {"overlong NUL", "\xC0\x80", 2},
        {"overlong DEL", "\xC1\xBF", 2},
        {"overlong newline in three bytes", "\xE0\x80\x8A", 3},
        {"overlong in four bytes", "\xF0\x80\x80\xAF", 4},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", 5},
        {"six-byte lead", "\xFC\x84\x80\x80\x80\x80", 6},
        {"lone high surrogate", "\xED\xA0\x80", 3},
        {"lone low surrogate", "\xED\xBF\xBF", 3},
        {"surrogate pair as bytes", "\xED\xA0\xBD\xED\xB8\x80", 6},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 4},
        {"lead above F4", "\xF5\x80\x80\x80", 4},
        {"truncated three-byte", "\xE2\x82", 2},
        {"truncated four-byte", "\xF0\x9F\x98", 3},
        {"lone continuation", "\x80", 1},
        {"FE and FF", "\xFE\xFF", 2},
    };
    for (const Case& c : cases) {
        const std::string written = Written(c.bytes);
        const std::string escaped = "<" + Repeat("\\ufffd", c.invalidBytes) + ">";
        EXPECT_EQ(written, "{\"value\":\"" + escaped + "\",\"" + escaped + "\":\"key\"}") << c.name;
        auto back = JsonParser::ParseJsonToPropertyTree(written);
        const std::string replaced = "<" + Repeat(kReplacement, c.invalidBytes) + ">";
        ASSERT_NE(back->GetProperty("value"), nullptr) << c.name;
        EXPECT_EQ(back->GetProperty("value")->Value(), replaced) << c.name;
        EXPECT_TRUE(back->ContainsPropertyKey(replaced)) << c.name;
        EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(*back), written) << c.name;
    }
    // A bad byte inside valid text spoils only itself.
    EXPECT_EQ(Written("\xC3\xA9\xE2\x82x\xC3\xA9"),
              "{\"value\":\"<\xC3\xA9\\ufffd\\ufffdx\xC3\xA9>\",\"<\xC3\xA9\\ufffd\\ufffdx\xC3\xA9>\":\"key\"}");
}

TEST(JsonUtf8, ValidUtf8OfEveryLengthIsUnchanged) {
    for (const char* valid : {"A", "\xC3\xA9", "\xDF\xBF", "\xE0\xA0\x80", "\xE2\x82\xAC", "\xED\x9F\xBF", "\xEE\x80\x80",
                              "\xF0\x90\x80\x80", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF"}) {
        const std::string text = std::string("<") + valid + ">";
        EXPECT_EQ(Written(valid), "{\"value\":\"" + text + "\",\"" + text + "\":\"key\"}") << valid;
    }
}

TEST(JsonUtf8, AByteOrderMarkAtTheStartIsSkipped) {
    const std::string bom = "\xEF\xBB\xBF";
    for (const char* text : {R"({"a":1,"b":["x"]})", "[1,2]", "", "  \n{}"}) {
        auto plain = JsonParser::GetJsonFromPropertyTree(*JsonParser::ParseJsonToPropertyTree(text));
        EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(*JsonParser::ParseJsonToPropertyTree(bom + text)), plain) << text;
    }
    // Elsewhere it is ordinary text.
    auto tree = JsonParser::ParseJsonToPropertyTree("{\"a\":\"" + bom + "\"}");
    EXPECT_EQ(tree->GetProperty("a")->Value(), bom);
    EXPECT_THROW(JsonParser::ParseJsonToPropertyTree(bom + bom + "{}"), std::exception);
}

}  // namespace
