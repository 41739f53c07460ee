/*
 * Exercises a tree of string leaves and child trees addressed by slash-separated paths, along with
 * the observable value type that reports changes to its listeners. Trees are mostly built from
 * JSON and sometimes written back, which checks structure, order and value kind in one comparison.
 * Adding and removing entries raises a structural event on the tree, while a merge reports through
 * the value events of the leaves. Argument errors are logged and answered with null unless a
 * scoped helper turns them into exceptions.
 */
#include "framework/modules/foundation/PropertyTree.h"

#include <gtest/gtest.h>

#include "tests/support/ThrowingExceptions.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "framework/modules/foundation/Exceptions.h"
#include "framework/modules/json_serializer/Json.h"

namespace {

using Lumora::PropertyTree;
using Lumora::Serialization::Json::Json;

std::shared_ptr<PropertyTree> Parse(std::string_view text) { return Json::GetPropertyTreeFromJson(text); }

TEST(PropertyTree, PathsResolveThroughChildTreesAndVerbatimKeysComeFirst) {
    // The text holds both a key spelled "a/b" and a nested path a, b, so the look-up has to choose
    // between them.
    auto tree = Parse(R"({"servicesFacade":{"servicesConfig":{"assetsServiceType":"Lumora.Assets"}},
                         "a/b":"verbatim","a":{"b":"nested"}})");
    EXPECT_EQ(tree->GetProperty("servicesFacade/servicesConfig/assetsServiceType")->Value(), "Lumora.Assets");
    EXPECT_EQ(tree->GetProperty("a/b")->Value(), "verbatim");
    EXPECT_TRUE(tree->ContainsPropertyTreeKey("servicesFacade/servicesConfig"));
    // The path exists but ends in a tree, so asking for a leaf there must fail.
    EXPECT_FALSE(tree->ContainsPropertyKey("servicesFacade/servicesConfig"));
    EXPECT_FALSE(tree->ContainsKey("servicesFacade/missing"));
    EXPECT_FALSE(PropertyTree().ContainsKey("x"));

    Engine::Testing::LogCapture log;
    EXPECT_EQ(tree->GetPropertyTree("nothing/here"), nullptr);
    EXPECT_TRUE(log.Contains("Requested path nothing/here cannot be resolved in property tree "));
    EXPECT_EQ(tree->GetProperty("nothing/here"), nullptr);  // leaves answer silently
    // Two look-ups failed but one message was logged, which proves that the leaf look-up added
    // none.
    EXPECT_EQ(log.messages().size(), 1u);
}

TEST(PropertyTree, GetPropertyWithDefaultCreatesThePathOnceAndKeepsInsertionOrder) {
    PropertyTree tree;
    int changes = 0;
    auto subscription = tree.ObjectChanged().Subscribe([&] { ++changes; });
    auto leaf = tree.GetProperty("diagnostics/throwExceptions", "true");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->Value(), "true");
    // The leaf exists by now, so the new default "false" is ignored and the same object comes
    // back.
    EXPECT_EQ(tree.GetProperty("diagnostics/throwExceptions", "false"), leaf);
    EXPECT_TRUE(tree.ContainsPropertyTreeKey("diagnostics"));
    // Creating the missing tree and its leaf counts as one change on the root, and the second call
    // adds none.
    EXPECT_EQ(changes, 1);

    tree.AddProperty("z", "1");
    tree.AddPropertyTree("m", std::make_shared<PropertyTree>());
    tree.AddProperty("a", "2");
    std::vector<std::string> keys;
    for (const auto& e : tree.Entries()) keys.push_back(e.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"diagnostics", "z", "m", "a"}));
    EXPECT_TRUE(tree.RemovePropertyTree("m"));
    EXPECT_FALSE(tree.RemoveProperty("diagnostics"));  // a tree, not a leaf
    // One change came from the created path, three from the additions and one from removing "m".
    // The refused removal raises nothing, so the total is 5.
    EXPECT_EQ(changes, 5);
}

// Many keys switch the look-up to an index; removal must keep it right.
TEST(PropertyTree, LargeTreesStayConsistentAcrossRemovals) {
    PropertyTree tree;
    for (int i = 0; i < 40; ++i) tree.AddProperty("k" + std::to_string(i), std::to_string(i));
    EXPECT_TRUE(tree.RemoveProperty("k3"));
    // "k39" was added after the removed "k3", so this look-up fails if positions behind the gap
    // are not kept right.
    EXPECT_EQ(tree.GetProperty("k39")->Value(), "39");
    EXPECT_EQ(tree.GetProperty("k3"), nullptr);
    tree.AddProperty("k3", "again");
    EXPECT_EQ(tree.GetProperty("k3")->Value(), "again");
    // A key that is removed and added again goes to the end and does not return to its old place.
    EXPECT_EQ(tree.Entries().back().key, "k3");
}

TEST(PropertyTree, ArgumentErrorsFollowTheExceptionPolicy) {
    auto tree = Parse(R"({"leaf":"1","child":{}})");
    {
        Engine::Testing::LogCapture log;
        // Leaves and child trees share one set of keys, so a leaf cannot take the name of an
        // existing tree.
        EXPECT_EQ(tree->AddProperty("child", "2"), nullptr);
        EXPECT_EQ(tree->GetProperty(""), nullptr);
        EXPECT_TRUE(log.Contains("A property with the same key 'child' already exists in the property tree. "
                                 "Consider using AddOrUpdateProperty method if you want different behaviour."));
        EXPECT_TRUE(log.Contains("Exception has not been thrown! key"));
        // A leaf where the path needs a tree is refused, not stored under the whole path.
        EXPECT_EQ(tree->GetProperty("leaf/deeper", "x"), nullptr);
        EXPECT_TRUE(log.Contains("A property tree with the same key 'leaf' already exists in the property tree."));
        EXPECT_FALSE(tree->ContainsKey("leaf/deeper"));
        // The refused calls left nothing half-built behind: "leaf" and "child" are still the two
        // entries.
        EXPECT_EQ(tree->Count(), 2u);
    }
    {
        // Within this scope the same kinds of error throw instead of being logged.
        Testing::ThrowingExceptions throwing;
        EXPECT_THROW(tree->AddPropertyTree("leaf", std::make_shared<PropertyTree>()), std::invalid_argument);
        EXPECT_THROW(tree->RemoveProperty(""), std::invalid_argument);
    }
    EXPECT_EQ(tree->AddOrUpdateProperty("leaf", "3")->Value(), "3");
}

TEST(PropertyTree, MergeReplacesTreesOnlyWithNullAndRaisesValueEventsAfterTheWholeMerge) {
    auto tree = Parse(R"({"a":"1","b":"2","node":{"x":"1"},"keep":{"y":"1"},"old":"leaf"})");
    // Each key covers one merge case: "a" and "b" change a leaf, "node" turns a tree into null,
    // "keep" tries to turn a tree into another value, "old" turns a leaf into a tree and "added"
    // is new.
    auto patch = Parse(R"({"a":"10","b":"20","node":"null","keep":"5","old":{"now":"tree"},"added":{"z":"1"}})");
    std::vector<std::string> seen;
    // Both leaves are fetched before the merge. The listeners below hear something only if Update
    // changes these same objects and does not replace them.
    auto a = tree->GetProperty("a");
    auto b = tree->GetProperty("b");
    // Each listener also records the other leaf's value. The event for "a" already sees b=20, so
    // all the values were written before the first event went out.
    auto onA = a->ValueChangedFrom().Subscribe([&](const std::string& now, const std::string& before) {
        seen.push_back("a:" + before + "->" + now + " b=" + b->Value());
    });
    auto onB = b->ValueChanged().Subscribe([&](const std::string& now) { seen.push_back("b:" + now + " a=" + a->Value()); });
    int structural = 0;
    auto changed = tree->ObjectChanged().Subscribe([&] { ++structural; });

    Engine::Testing::LogCapture log;
    tree->Update(*patch);
    EXPECT_EQ(seen, (std::vector<std::string>{"a:1->10 b=20", "b:20 a=10"}));
    EXPECT_EQ(tree->GetProperty("node")->Value(), "null");
    EXPECT_TRUE(tree->ContainsPropertyTreeKey("keep"));
    EXPECT_TRUE(log.Contains("The change from PropertyTree to Property is not supported for values other than 'null'!"));
    EXPECT_EQ(tree->GetProperty("old/now")->Value(), "tree");
    EXPECT_EQ(tree->GetProperty("added/z")->Value(), "1");
    // The merge added "added" and changed the kind of "node" and "old", yet the root's structural
    // event stays silent.
    EXPECT_EQ(structural, 0);
    // The merge copies: later changes to the patch do not reach the tree.
    patch->GetProperty("added/z")->SetValue("2");
    EXPECT_EQ(tree->GetProperty("added/z")->Value(), "1");
    EXPECT_EQ(Json::GetJsonFromPropertyTree(*tree),
              R"({"a":"10","b":"20","node":"null","keep":{"y":"1"},"old":{"now":"tree"},"added":{"z":"1"}})");
}

TEST(PropertyTree, APatchMergesChildTreesBeforeLeaves) {
    auto tree = Parse(R"({"level":"1","shop":{"price":"1","menu":{"size":"1"}}})");
    std::vector<std::string> seen;
    std::vector<Engine::Subscription> subscriptions;
    // Listeners are attached from the outside in, the reverse of the expected event order, so the
    // result cannot come from the order of subscription.
    for (const char* path : {"level", "shop/price", "shop/menu/size"})
        subscriptions.push_back(tree->GetProperty(path)->ValueChanged().Subscribe([&seen, path](const std::string&) { seen.push_back(path); }));
    // The patch lists "level" first, but the deepest tree is merged first, so the events run from
    // "size" through "price" to "level".
    tree->Update(*Parse(R"({"level":"2","shop":{"price":"2","menu":{"size":"2"}}})"));
    EXPECT_EQ(seen, (std::vector<std::string>{"shop/menu/size", "shop/price", "level"}));
}

// A patch that turns a number into text must not leave an unquoted word behind.
TEST(PropertyTree, MergedValuesKeepTheirJsonKind) {
    auto tree = Parse(R"({"n":5,"s":"x"})");
    // The kinds cross over: "n" goes from number to text and must gain quotes, while "s" goes from
    // text to number and must lose them.
    tree->Update(*Parse(R"({"n":"five","s":7})"));
    EXPECT_EQ(Json::GetJsonFromPropertyTree(*tree), R"({"n":"five","s":7})");
    // "s" holds a number at this point. Writing text that is not numeric must bring the quotes
    // back, or the output would not be valid JSON.
    tree->GetProperty("s")->SetValue("not a number");
    EXPECT_EQ(Json::GetJsonFromPropertyTree(*tree), R"({"n":"five","s":"not a number"})");
}

TEST(SmartProperty, EqualValuesAreSilentAndUpdateDefersTheEvents) {
    Lumora::SmartProperty<int> value(1);
    std::vector<std::string> order;
    auto a = value.ValueChanged().Subscribe([&](const int& v) { order.push_back("changed " + std::to_string(v)); });
    auto b = value.ValueChangedFrom().Subscribe(
        [&](const int& v, const int& p) { order.push_back("from " + std::to_string(p) + " to " + std::to_string(v)); });
    auto c = value.SmartPropertyValueChanged().Subscribe([&](Lumora::SmartProperty<int>& p) {
        order.push_back("property " + std::to_string(p.Value()));
    });
    value.SetValue(1);
    EXPECT_TRUE(order.empty());
    value.SetValue(2);
    EXPECT_EQ(order, (std::vector<std::string>{"changed 2", "from 1 to 2", "property 2"}));
    order.clear();
    // Update stores the value without raising events and returns whether it differed, so the
    // second call with 3 returns false.
    EXPECT_TRUE(value.Update(3));
    EXPECT_FALSE(value.Update(3));
    EXPECT_TRUE(order.empty());
    // The caller supplies 2, the value held before Update, because the property now stores 3. The
    // event itself reports the current 3.
    value.SendUpdateEvent(2);
    EXPECT_EQ(order.front(), "changed 3");
}

}  // namespace
