#include <gtest/gtest.h>

#include <string>

#include "engine/core/NameTable.h"
#include "engine/core/World.h"
#include "engine/testing/TestWorld.h"

namespace {

using Engine::GameObject;
using Engine::NameTable;
using Engine::Testing::TestWorld;

TEST(NameTable, KeepsEachTextOnceAndJoinsWithoutChangingIt) {
    NameTable names;
    const std::string& long1 = names.Intern("a-name-well-beyond-the-short-string-size");
    const std::string& long2 = names.Intern(std::string("a-name-well-beyond-the-short-string-size"));
    EXPECT_EQ(&long1, &long2);
    const std::string& joined = names.Intern("Prefab", "(Clone)");
    EXPECT_EQ(joined, "Prefab(Clone)");
    EXPECT_EQ(&joined, &names.Intern("Prefab(Clone)"));
    // A second join reuses the look-up buffer: the first result stays intact.
    EXPECT_EQ(names.Intern("Other", "(Clone)"), "Other(Clone)");
    EXPECT_EQ(joined, "Prefab(Clone)");
    EXPECT_EQ(names.Intern(""), "");
}

// Objects share kept texts, so renaming or retagging one must leave the
// others (and the original a copy came from) as they were.
TEST(NameTable, ObjectsSharingANameOrTagChangeOnlyTheirOwn) {
    TestWorld world;
    GameObject& prefab = world.CreateGameObject("Customer with a long prefab name");
    prefab.SetTag("PoofEffectFoodDestroy");
    GameObject& child = world.CreateGameObject("Child with a long name too", &prefab.transform());
    GameObject& copy = world.Instantiate(prefab);
    GameObject& copyChild = copy.transform().GetChild(0).gameObject();
    EXPECT_EQ(copy.name(), "Customer with a long prefab name(Clone)");
    EXPECT_EQ(copy.tag(), "PoofEffectFoodDestroy");
    EXPECT_EQ(copyChild.name(), child.name());
    EXPECT_EQ(copyChild.tag(), "Untagged");

    copyChild.SetName("Renamed");
    copy.SetTag("Other");
    EXPECT_EQ(child.name(), "Child with a long name too");
    EXPECT_EQ(prefab.tag(), "PoofEffectFoodDestroy");
    EXPECT_TRUE(copy.CompareTag("Other"));
    EXPECT_FALSE(prefab.CompareTag("Other"));
    EXPECT_EQ(world.Find("Renamed"), &copyChild);
}

// A name's index entry goes with its last object and comes back with the
// next one of that name; a name shared by two objects stays with the other.
TEST(NameTable, AFoundNameFollowsItsObjectsAsTheyComeAndGo) {
    TestWorld world;
    GameObject& first = world.CreateGameObject("Customer 17");
    GameObject& second = world.CreateGameObject("Customer 17");
    world.Destroy(first);
    world.StepFrame();
    EXPECT_EQ(world.Find("Customer 17"), &second);
    second.SetName("Customer 18");
    EXPECT_EQ(world.Find("Customer 17"), nullptr);
    EXPECT_EQ(world.Find("Customer 18"), &second);
    world.Destroy(second);
    world.StepFrame();
    EXPECT_EQ(world.Find("Customer 18"), nullptr);
    GameObject& again = world.CreateGameObject("Other");
    again.SetName("Customer 18");
    EXPECT_EQ(world.Find("Customer 18"), &again);
}

}  // namespace
