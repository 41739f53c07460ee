/*
 * Checks how the parser builds the levels of a tree: repeated keys in objects of different sizes,
 * entries of a parent level around nested ones, and parts of a document that are kept, moved or
 * edited after the rest is destroyed. The texts are parsed, then read back by path, by entry
 * position or by writing the tree out again, so both the content and the order of the entries are
 * covered.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/modules/json_serializer/InvalidJsonFormatException.h"
#include "framework/modules/json_serializer/JsonParser.h"

namespace {

using Lumora::PropertyTree;
using namespace Lumora::Serialization::Json;

// Builds an object with number members k0, k1 and so on, followed by `tail`: ObjectOf(2, T) gives
// {"k0":0,"k1":1,T}. The tail must hold at least one member, because a comma is written before it.
std::string ObjectOf(std::size_t keys, const std::string& tail) {
    std::string out = "{";
    for (std::size_t i = 0; i < keys; ++i) out += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    return out + tail + "}";
}

// Small levels search their keys one by one, large ones through a hash: both
// must treat a repeated key the same way.
TEST(JsonParserLevels, RepeatedKeysBehaveAlikeInSmallAndLargeObjects) {
    // The smallest size is 3 because the tails repeat k0, k1 and k2, which must already be there.
    // Of the three members in the first tail only "new" adds an entry, hence keys + 1.
    for (std::size_t keys : {3u, 8u, 9u, 40u, 300u}) {
        auto tree = JsonParser::ParseJsonToPropertyTree(ObjectOf(keys, R"("k1":"again","k2":5,"new":{"x":[1]})"));
        ASSERT_EQ(tree->Count(), keys + 1) << keys;
        // A repeated leaf takes the later value but keeps the place of the first one.
        EXPECT_EQ(tree->Entries()[1].key, "k1") << keys;
        EXPECT_EQ(tree->GetProperty("k1")->Value(), "again") << keys;
        EXPECT_EQ(tree->GetProperty("k2")->Value(), "5") << keys;
        EXPECT_EQ(tree->Entries().back().key, "new") << keys;
        EXPECT_EQ(tree->GetProperty("new/x/0")->Value(), "1") << keys;
        EXPECT_EQ(tree->GetProperty("k0")->Value(), "0") << keys;

        // A repeated child tree is replaced, not merged: t/a is gone and only t/b is left.
        auto nested = JsonParser::ParseJsonToPropertyTree(ObjectOf(keys, R"("t":{"a":1},"t":{"b":2})"));
        EXPECT_FALSE(nested->ContainsKey("t/a")) << keys;
        EXPECT_EQ(nested->GetProperty("t/b")->Value(), "2") << keys;

        // A key cannot change between leaf and tree. Both orders are tried, leaf first and then
        // tree first.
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
    // The 4 comes after a nested array and must still get index 2 in its own level.
    EXPECT_EQ(tree->GetPropertyTree("b")->Entries()[2].key, "2");
}

// A document's nodes share its arena: whatever part is kept, moved or edited
// must stay valid after the rest is gone (the sanitizer suite checks the memory).
TEST(JsonParserLevels, PartsOfADocumentOutliveItAndStayEditable) {
    const std::string text = R"({"a":"a long text that needs the heap","b":{"c":[1,2,3],"d":"x"},"e":[{"f":true}]})";
    // The temporary tree dies at the end of each statement, so only the leaf or the subtree holds
    // on to the document's memory.
    std::shared_ptr<PropertyTree::Property> leaf = JsonParser::ParseJsonToPropertyTree(text)->GetProperty("a");
    std::shared_ptr<PropertyTree> subtree = JsonParser::ParseJsonToPropertyTree(text)->GetPropertyTree("b");
    EXPECT_EQ(leaf->Value(), "a long text that needs the heap");
    for (int i = 0; i < 20; ++i) subtree->AddProperty("k" + std::to_string(i), std::to_string(i));
    EXPECT_TRUE(subtree->RemoveProperty("d"));
    // Members c and d, plus 20 added, minus d, make 21.
    EXPECT_EQ(subtree->Count(), 21u);
    EXPECT_EQ(subtree->GetProperty("c/2")->Value(), "3");
    EXPECT_EQ(subtree->GetProperty("k19")->Value(), "19");

    // Nothing owns this subtree once the statement ends. If it had not expired, the shared memory
    // would be keeping its own nodes alive.
    std::weak_ptr<PropertyTree> watched = JsonParser::ParseJsonToPropertyTree(text)->GetPropertyTree("e");
    EXPECT_TRUE(watched.expired());
    EXPECT_THROW(JsonParser::ParseJsonToPropertyTree(R"({"a":[1,{"b":"a long text that needs the heap"},)"),
                 InvalidJsonFormatException);

    PropertyTree moved(std::move(*JsonParser::ParseJsonToPropertyTree(text)));
    EXPECT_EQ(moved.GetProperty("e/0/f")->Value(), "true");
    moved = std::move(*JsonParser::ParseJsonToPropertyTree(R"({"g":[4,5]})"));
    EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(moved), R"({"g":[4,5]})");
    // A value added by hand is text, so it is written as "6" in quotes, while the parsed 4 and 5
    // stay numbers.
    moved.GetPropertyTree("g")->AddProperty("2", "6");
    moved.Update(*JsonParser::ParseJsonToPropertyTree(text));
    // An update merges child trees before leaves, so new members arrive in that order.
    EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(moved),
              R"({"g":[4,5,"6"],"b":{"c":[1,2,3],"d":"x"},"e":[{"f":true}],"a":"a long text that needs the heap"})");
}

}  // namespace
