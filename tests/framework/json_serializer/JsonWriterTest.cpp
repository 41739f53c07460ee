#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/modules/json_serializer/JsonParser.h"
#include "framework/modules/json_serializer/JsonProperty.h"

namespace {

using Lumora::PropertyTree;
using namespace Lumora::Serialization::Json;

std::string Write(const PropertyTree& tree) { return JsonParser::GetJsonFromPropertyTree(tree); }

// A bare leaf is copied raw only while its text still is its literal, however it was changed.
TEST(JsonWriter, ABareLeafStaysRawOnlyWhileItIsStillALiteral) {
    auto tree = JsonParser::ParseJsonToPropertyTree(R"({"n":12,"b":true,"z":null})");
    auto n = std::dynamic_pointer_cast<JsonProperty>(tree->GetProperty("n"));
    auto b = std::dynamic_pointer_cast<JsonProperty>(tree->GetProperty("b"));
    ASSERT_TRUE(n && b);
    n->SetValue("twelve");
    b->Update("maybe");
    EXPECT_EQ(Write(*tree), R"({"n":"twelve","b":"maybe","z":null})");
    n->SetValue("-1.5e3");
    b->Update("false");
    EXPECT_EQ(Write(*tree), R"({"n":-1.5e3,"b":false,"z":null})");

    // A merged text brings its kind; a merged literal makes the leaf raw again.
    tree->Update(*JsonParser::ParseJsonToPropertyTree(R"({"n":"7","z":"null"})"));
    EXPECT_EQ(Write(*tree), R"({"n":"7","b":false,"z":"null"})");
    tree->Update(*JsonParser::ParseJsonToPropertyTree(R"({"n":7})"));
    EXPECT_EQ(Write(*tree), R"({"n":7,"b":false,"z":"null"})");

    // Copies keep the flag; leaves built by hand check their text.
    EXPECT_EQ(Write(*tree->Clone()), Write(*tree));
    PropertyTree built;
    built.AddProperty("ok", std::make_shared<JsonProperty>("3", JsonObjectType::Number));
    built.AddProperty("bad", std::make_shared<JsonProperty>("3 ", JsonObjectType::Number));
    built.AddProperty("plain", "4");
    EXPECT_EQ(Write(built), R"({"ok":3,"bad":"3 ","plain":"4"})");
}

TEST(JsonWriter, LongSequencesKeepTheirOrderAcrossDigitCounts) {
    std::string text = "[";
    for (int i = 0; i < 1001; ++i) text += (i ? "," : "") + std::to_string(i);
    text += "]";
    auto tree = JsonParser::ParseJsonToPropertyTree(text);
    EXPECT_EQ(Write(*tree), text);

    // Keys out of order, or not plain indices, are sorted by their number.
    PropertyTree list;
    list.SetSequentialLayout(true);
    for (const char* key : {"0", "1", "10", "2", "3", "4", "5", "6", "7", "8", "9"}) list.AddProperty(key, key);
    EXPECT_EQ(Write(list), R"(["0","1","2","3","4","5","6","7","8","9","10"])");
    PropertyTree padded;
    padded.SetSequentialLayout(true);
    padded.AddProperty("0", "a");
    padded.AddProperty("02", "c");
    padded.AddProperty("1", "b");
    EXPECT_EQ(Write(padded), R"(["a","b","c"])");
}

}  // namespace
