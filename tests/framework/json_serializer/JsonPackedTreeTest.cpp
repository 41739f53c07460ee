#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "framework/modules/json_serializer/InvalidJsonFormatException.h"
#include "framework/modules/json_serializer/JsonObjectType.h"
#include "framework/modules/json_serializer/JsonParser.h"
#include "framework/modules/json_serializer/JsonProperty.h"

namespace {

using Lumora::PropertyTree;
using namespace Lumora::Serialization::Json;

const char* const kPackedText =
    R"({"short":1,"a longer key":"a value longer than a word","n":-0.5E-3,"t":true,"z":null,)"
    R"("list":[1,"two",{"x":[]},"a text that needs its own block"],"empty":{},"bare":word})";

// A parsed level stays packed through counting, writing, cloning and
// ForEachEntry, and gives the same answers once its leaves are made.
TEST(JsonPackedTree, ReadingWithoutLeavesKeepsTheLevelPackedAndAnswersAlike) {
    Engine::Testing::LogCapture log;
    auto tree = JsonParser::ParseJsonToPropertyTree(kPackedText);
    const std::string written = JsonParser::GetJsonFromPropertyTree(*tree);
    EXPECT_EQ(written,
              R"({"short":1,"a longer key":"a value longer than a word","n":-0.5E-3,"t":true,"z":null,)"
              R"("list":[1,"two",{"x":[]},"a text that needs its own block"],"empty":{},"bare":"word"})");
    EXPECT_EQ(tree->Count(), 8u);
    auto clone = tree->Clone();
    std::vector<std::string> keys;
    tree->ForEachEntry([&](const PropertyTree::EntryView& entry) { keys.emplace_back(entry.key); });
    EXPECT_EQ(keys, (std::vector<std::string>{"short", "a longer key", "n", "t", "z", "list", "empty", "bare"}));
    EXPECT_TRUE(tree->IsPacked());
    EXPECT_FALSE(clone->IsPacked());
    EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(*clone), written);

    // Making the leaves keeps every kind, so the text written stays the same.
    auto list = tree->GetPropertyTree("list");
    EXPECT_FALSE(tree->IsPacked());
    EXPECT_TRUE(list->IsPacked());
    struct Leaf {
        const char* key;
        const char* value;
        JsonObjectType type;
    };
    for (const Leaf& leaf : {Leaf{"short", "1", JsonObjectType::Number},
                             Leaf{"a longer key", "a value longer than a word", JsonObjectType::String},
                             Leaf{"n", "-0.5E-3", JsonObjectType::Number}, Leaf{"t", "true", JsonObjectType::Boolean},
                             Leaf{"z", "null", JsonObjectType::Null}, Leaf{"bare", "word", JsonObjectType::String},
                             Leaf{"list/3", "a text that needs its own block", JsonObjectType::String},
                             Leaf{"list/1", "two", JsonObjectType::String}}) {
        auto property = std::dynamic_pointer_cast<JsonProperty>(tree->GetProperty(leaf.key));
        ASSERT_NE(property, nullptr) << leaf.key;
        EXPECT_EQ(property->Value(), leaf.value) << leaf.key;
        EXPECT_EQ(property->ObjectType(), leaf.type) << leaf.key;
    }
    EXPECT_TRUE(tree->GetPropertyTree("list/2/x")->HasSequentialLayout());
    EXPECT_TRUE(tree->GetPropertyTree("list/2/x")->Empty());
    EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(*tree), written);
    // One leaf object per leaf: asking again gives the same one.
    EXPECT_EQ(tree->GetProperty("short"), tree->GetProperty("short"));
}

// Once made, leaves are the tree's own observable values: edits, merges and
// events work on a parsed tree as on one built by hand.
TEST(JsonPackedTree, ChangesToAParsedTreeBehaveAsOnABuiltOne) {
    auto tree = JsonParser::ParseJsonToPropertyTree(R"({"a":{"x":1,"y":"old text for y"},"b":[1,2]})");
    auto y = tree->GetProperty("a/y");
    std::vector<std::string> seen;
    auto subscription = y->ValueChanged().Subscribe([&](const std::string& value) { seen.push_back(value); });
    int added = 0;
    auto changed = tree->GetPropertyTree("b")->ObjectChanged().Subscribe([&] { ++added; });

    tree->Update(*JsonParser::ParseJsonToPropertyTree(R"({"a":{"y":"new","z":3},"b":{"2":"c"}})"));
    EXPECT_EQ(seen, std::vector<std::string>{"new"});
    EXPECT_EQ(tree->GetProperty("a/z")->Value(), "3");
    EXPECT_EQ(tree->GetProperty("a/x")->Value(), "1");
    tree->GetPropertyTree("b")->AddProperty("3", "d");
    EXPECT_EQ(added, 1) << "the merge raises no structure event, the addition does";
    EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(*tree), R"({"a":{"x":1,"y":"new","z":3},"b":[1,2,"c","d"]})");

    tree->GetPropertyTree("a")->RemoveProperty("x");
    EXPECT_FALSE(tree->ContainsKey("a/x"));
    EXPECT_EQ(y->Value(), "new");
}

// A child tree keeps its document's memory alive after the rest is gone, and
// a parse that fails part way leaves nothing behind (the sanitizer build
// checks both).
TEST(JsonPackedTree, SubtreesOutliveTheirDocumentAndFailedParsesLeaveNothing) {
    std::shared_ptr<PropertyTree> kept;
    {
        auto tree = JsonParser::ParseJsonToPropertyTree(R"({"keep":{"text":"long enough to be in a block","n":[1,2,3]},"other":[{}]})");
        kept = tree->GetPropertyTree("keep");
    }
    EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(*kept), R"({"text":"long enough to be in a block","n":[1,2,3]})");
    EXPECT_EQ(kept->GetProperty("text")->Value(), "long enough to be in a block");

    Engine::Testing::LogCapture log;
    for (const char* broken : {R"({"a":[{"b":"a long text in a block"},{"c":[1,2]}],"a":1})",
                               R"({"a":[{"b":"a long text in a block"},{"c":[1,2])", R"([[[{"k":"value text"}]],x")"}) {
        EXPECT_THROW(JsonParser::ParseJsonToPropertyTree(broken), InvalidJsonFormatException) << broken;
    }
    // A repeated key over a child tree drops the earlier child.
    auto repeated = JsonParser::ParseJsonToPropertyTree(R"({"a":{"old":"a long text in a block"},"a":{"new":1}})");
    EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(*repeated), R"({"a":{"new":1}})");
}

// A parsed tree moved into another object keeps its packed level.
TEST(JsonPackedTree, MovingATreeTakesItsPackedLevelAlong) {
    auto parsed = JsonParser::ParseJsonToPropertyTree(R"({"a":"some long text value","b":[true]})");
    PropertyTree moved(std::move(*parsed));
    EXPECT_TRUE(parsed->Empty());
    EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(*parsed), "{}");
    EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(moved), R"({"a":"some long text value","b":[true]})");
    PropertyTree assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.GetProperty("a")->Value(), "some long text value");
}

}  // namespace
