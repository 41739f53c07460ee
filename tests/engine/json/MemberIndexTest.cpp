#include "engine/json/MemberIndex.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Json::MemberIndex;

TEST(MemberIndex, FindsEachTopLevelMemberAsItsExactText) {
    const std::string text = R"( {"a": 1, "b" :{"x":[1,2,{"a":3}],"y":"s\"t"} ,"c":[] , "d":null,"e":-2.5e3} )";
    const auto index = MemberIndex::Build(text);
    ASSERT_TRUE(index.has_value());
    EXPECT_EQ(index->Find(text, "a"), "1");
    EXPECT_EQ(index->Find(text, "b"), R"({"x":[1,2,{"a":3}],"y":"s\"t"})");
    EXPECT_EQ(index->Find(text, "c"), "[]");
    EXPECT_EQ(index->Find(text, "d"), "null");
    EXPECT_EQ(index->Find(text, "e"), "-2.5e3");
    EXPECT_FALSE(index->Find(text, "x").has_value());  // nested keys are not members
    EXPECT_TRUE(index->Contains("b"));
    EXPECT_FALSE(index->Contains("f"));
}

TEST(MemberIndex, TopLevelValuesOtherThanObjectsHaveNoMembers) {
    for (const char* text : {"[1,2]", "3", "\"x\"", "{}"}) {
        const auto index = MemberIndex::Build(text);
        ASSERT_TRUE(index.has_value()) << text;
        EXPECT_FALSE(index->Contains("0")) << text;
    }
}

// Text a tree parser refuses or reads another way is not indexed, so the
// caller takes the tree's answer.
TEST(MemberIndex, LeavesToTheTreeWhatItMightReadAnotherWay) {
    const std::string deep = std::string(513, '[') + std::string(513, ']');
    const std::string cases[] = {
        "",
        "{\"a\":1",
        "{\"a\":1} x",
        "{\"a\":1,}",
        "{\"a\":tru}",
        "{\"a\":1e400}",                    // too large for a double
        "{\"a\":\"\xC3\x28\"}",             // invalid UTF-8
        "{\"a\":\"\xED\xA0\x80\"}",         // an encoded surrogate
        "{\"a\":\"\xE0\x80\xAF\"}",         // an overlong form
        "{\"a\":1,\"a\":2}",                // a repeated member
        "{\"a\":{\"k\":1,\"j\":2,\"k\":3}}",  // a repeated key inside
        "{\"\\u0061\":1}",                  // an escaped key
        "\xEF\xBB\xBF{\"a\":1}",            // a byte-order mark
        "{\"a\":\"x\0y\"}",
        deep,
    };
    for (const std::string& text : cases) EXPECT_FALSE(MemberIndex::Build(text).has_value()) << text;
}

TEST(MemberIndex, TakesWhatTheTreeTakesTheSameWay) {
    const std::string deepest = "{\"a\":" + std::string(511, '[') + std::string(511, ']') + "}";
    const std::string cases[] = {
        deepest,
        "{\"a\":1e-400,\"b\":18446744073709551616}",  // rounds to zero; past 64 bits
        "{\"a\":\"caf\xC3\xA9 \xF0\x9F\x8D\x94\"}",
        "{\"a\":{\"k\":1},\"b\":{\"k\":2}}",          // the same key in sibling objects
        "{\"a\":\"\\u00e9\\ud83c\\udf54\"}",
    };
    for (const std::string& text : cases) EXPECT_TRUE(MemberIndex::Build(text).has_value()) << text;
}

}  // namespace
