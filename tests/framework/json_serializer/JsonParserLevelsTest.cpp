#include <gtest/gtest.h>

#include <string>

#include "framework/modules/json_serializer/InvalidJsonFormatException.h"
#include "framework/modules/json_serializer/JsonParser.h"

namespace {

using Lumora::PropertyTree;
using namespace Lumora::Serialization::Json;

std::string ObjectOf(std::size_t keys, const std::string& tail) {
    std::string out = "{";
    for (std::size_t i = 0; i < keys; ++i) out += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    return out + tail + "}";
}

// Small levels search their keys one by one, large ones through a hash: both
// must treat a repeated key the same way.
TEST(JsonParserLevels, RepeatedKeysBehaveAlikeInSmallAndLargeObjects) {
    for (std::size_t keys : {3u, 8u, 9u, 40u, 300u}) {
        auto tree = JsonParser::ParseJsonToPropertyTree(ObjectOf(keys, R"("k1":"again","k2":5,"new":{"x":[1]})"));
        ASSERT_EQ(tree->Count(), keys + 1) << keys;
        EXPECT_EQ(tree->Entries()[1].key, "k1") << keys;
        EXPECT_EQ(tree->GetProperty("k1")->Value(), "again") << keys;
        EXPECT_EQ(tree->GetProperty("k2")->Value(), "5") << keys;
        EXPECT_EQ(tree->Entries().back().key, "new") << keys;
        EXPECT_EQ(tree->GetProperty("new/x/0")->Value(), "1") << keys;
        EXPECT_EQ(tree->GetProperty("k0")->Value(), "0") << keys;

        auto nested = JsonParser::ParseJsonToPropertyTree(ObjectOf(keys, R"("t":{"a":1},"t":{"b":2})"));
        EXPECT_FALSE(nested->ContainsKey("t/a")) << keys;
        EXPECT_EQ(nested->GetProperty("t/b")->Value(), "2") << keys;

        EXPECT_THROW(JsonParser::ParseJsonToPropertyTree(ObjectOf(keys, R"("k0":[])")), InvalidJsonFormatException) << keys;
        EXPECT_THROW(JsonParser::ParseJsonToPropertyTree(ObjectOf(keys, R"("t":{},"t":1)")), InvalidJsonFormatException) << keys;
    }
}

TEST(JsonParserLevels, NestedLevelsLeaveTheirParentsEntriesInPlace) {
    auto tree = JsonParser::ParseJsonToPropertyTree(
        R"({"a":"x\ty","b":[1,[2,[3,{"deep":"\u00e9"}]],4],"c":{"d":[]},"e":true})");
    EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(*tree),
              "{\"a\":\"x\\ty\",\"b\":[1,[2,[3,{\"deep\":\"\xC3\xA9\"}]],4],\"c\":{\"d\":[]},\"e\":true}");
    EXPECT_EQ(tree->GetProperty("b/1/1/1/deep")->Value(), "\xC3\xA9");
    EXPECT_EQ(tree->GetPropertyTree("b")->Entries()[2].key, "2");
}

}  // namespace
