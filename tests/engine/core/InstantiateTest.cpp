/*
 * Clones object trees with World::Instantiate and checks the copies by address as well as by
 * value, because a reference inside a clone must reach the clone's own parts. The other tests
 * follow Ref handles past the death of their target. Destroy takes effect within StepFrame, so a
 * test that needs a freed object steps a frame first. Part holds a value and a wake counter, which
 * tell copied fields apart from hooks that ran on the copy.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneEvent.h"
#include "engine/core/World.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"

namespace {

using Engine::Component;
using Engine::GameObject;
using Engine::Ref;
using Engine::Testing::TestWorld;

struct Part : Component {
    int value = 0;
    int awakes = 0;
    void Awake() override { ++awakes; }
};

// A template's component that references parts of its own tree and one
// object outside it.
struct Assembly : Component {
    Ref<Part> inner;
    Ref<GameObject> handle;
    Ref<GameObject> outside;
    std::vector<Ref<Part>> parts;
    Engine::SceneEvent<> onUse;
};

// The unique_ptr member rules out an implicit copy constructor, which makes this the component
// that Instantiate has to leave out.
struct Unique : Component {
    std::unique_ptr<int> data;
};

TEST(Instantiate, CopiesTheTreeAndPointsInnerReferencesIntoTheCopy) {
    TestWorld world;
    GameObject& outside = world.CreateGameObject("Outside");
    GameObject& prefab = world.CreateGameObject("Prefab");
    prefab.SetTag("Player");
    prefab.SetLayer(5);
    prefab.transform().SetLocalPosition({1, 2, 3});
    GameObject& handle = world.CreateGameObject("Handle", &prefab.transform());
    handle.transform().SetLocalPosition({0, 1, 0});
    GameObject& hidden = world.CreateGameObject("Hidden", &prefab.transform());
    hidden.SetActive(false);
    // Handle is active, so the Part wakes as it is added and its counter stands at 1 before the
    // clone is made.
    auto& part = handle.AddComponent<Part>();
    part.value = 42;
    auto& assembly = prefab.AddComponent<Assembly>();
    assembly.inner = part;
    assembly.handle = handle;
    assembly.outside = outside;
    assembly.parts = {part, part};
    int used = 0;
    Ref<Part> captured(part);
    // The callback holds its Ref by value, so the copied event carries a second handle, which has
    // to be redirected as well. The counter is captured by reference and stays shared by both
    // events.
    assembly.onUse.AddPersistent([captured, &used] { used += captured->value; });

    GameObject& copy = world.Instantiate(prefab);
    auto* copied = copy.GetComponent<Assembly>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copy.name(), "Prefab(Clone)");
    EXPECT_EQ(copy.tag(), "Player");
    EXPECT_EQ(copy.layer(), 5);
    EXPECT_EQ(copy.transform().localPosition(), Engine::Vector3(1, 2, 3));
    ASSERT_EQ(copy.transform().childCount(), 2);
    GameObject& copiedHandle = copy.transform().GetChild(0).gameObject();
    EXPECT_EQ(copiedHandle.name(), "Handle");
    EXPECT_FALSE(copy.transform().GetChild(1).gameObject().activeSelf()) << "active state is copied";

    Part* copiedPart = copiedHandle.GetComponent<Part>();
    ASSERT_NE(copiedPart, nullptr);
    EXPECT_EQ(copiedPart->value, 42);
    EXPECT_EQ(copiedPart->awakes, 2) << "fields are copied (1), then the copy wakes once";
    EXPECT_EQ(copied->inner.Get(), copiedPart);
    EXPECT_EQ(copied->handle.Get(), &copiedHandle);
    EXPECT_EQ(copied->outside.Get(), &outside) << "references out of the tree stay";
    EXPECT_EQ(copied->parts[1].Get(), copiedPart);
    EXPECT_EQ(assembly.inner.Get(), &part) << "the original is untouched";

    // The original Part still holds 42, so the sum tells which Part the callback reached: 5 means
    // the copy, 42 the original, and 47 both.
    copiedPart->value = 5;
    copied->onUse.Invoke();
    EXPECT_EQ(used, 5) << "wired callbacks reach the copy";
}

TEST(Instantiate, UnderAParentKeepsLocalValuesAndSkipsUncopyableComponents) {
    TestWorld world;
    Engine::Testing::LogCapture log;
    GameObject& prefab = world.CreateGameObject("P");
    prefab.transform().SetLocalPosition({1, 0, 0});
    prefab.AddComponent<Unique>();
    prefab.AddComponent<Part>().value = 3;
    GameObject& parent = world.CreateGameObject("Parent");
    parent.transform().SetPosition({10, 0, 0});

    Part& copy = world.Instantiate(*prefab.GetComponent<Part>(), &parent.transform());
    EXPECT_EQ(copy.value, 3);
    EXPECT_EQ(copy.transform().parent(), &parent.transform());
    // The local position (1, 0, 0) is kept and the parent stands at (10, 0, 0), giving 11; keeping
    // the world position instead would give 1.
    EXPECT_EQ(copy.transform().position(), Engine::Vector3(11, 0, 0));
    EXPECT_EQ(copy.GetComponent<Unique>(), nullptr);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "cannot be copied"), 1u);
}

TEST(RefHandles, ReadEmptyOnceTheTargetIsFreed) {
    TestWorld world;
    struct Iface {
        virtual ~Iface() = default;
        virtual int Answer() const = 0;
    };
    // Iface is the second base, so its part of the object generally lies at another address than
    // the Component part. A handle to it must still notice the death of the whole component.
    struct Impl : Component, Iface {
        int Answer() const override { return 41 + 1; }
    };
    GameObject& go = world.CreateGameObject("Target");
    Impl& impl = go.AddComponent<Impl>();
    Ref<Iface> asInterface(static_cast<Iface*>(&impl));
    Ref<Component> asBase = Ref<Impl>(impl);
    Ref<Impl> empty;
    EXPECT_EQ(asInterface->Answer(), 42);
    EXPECT_EQ(asBase.Get(), &impl);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_THROW((void)empty->Answer(), Engine::MissingReferenceError);

    world.Destroy(go);
    EXPECT_TRUE(asInterface) << "alive until the end of the frame";
    world.StepFrame();
    EXPECT_FALSE(asInterface);
    EXPECT_FALSE(asBase);
    EXPECT_TRUE(asInterface == empty) << "a dead ref equals an empty one";
    EXPECT_THROW((void)asInterface->Answer(), Engine::MissingReferenceError);
}

TEST(RefHandles, StayDeadWhenANewObjectTakesTheFreedMemory) {
    // Objects' memory is recycled: a new object often lands where a
    // destroyed one was. A handle to the old one must not reach the new one.
    TestWorld world;
    std::vector<Ref<GameObject>> oldObjects;
    std::vector<Ref<Part>> oldParts;
    std::vector<const void*> oldAddresses;
    for (int i = 0; i < 8; ++i) {
        GameObject& go = world.CreateGameObject("Old");
        oldObjects.emplace_back(go);
        oldParts.emplace_back(go.AddComponent<Part>());
        oldAddresses.push_back(&go);
        // Destroy only marks the object, so the eight stay alive together and are freed in the one
        // StepFrame below, leaving several places for new objects to land in.
        world.Destroy(go);
    }
    world.StepFrame();

    std::vector<Ref<GameObject>> newObjects;
    for (int i = 0; i < 8; ++i) {
        GameObject& go = world.CreateGameObject("New");
        go.AddComponent<Part>().value = 7;
        newObjects.emplace_back(go);
    }
    for (std::size_t i = 0; i < oldObjects.size(); ++i) {
        EXPECT_FALSE(oldObjects[i]) << i;
        EXPECT_FALSE(oldParts[i]) << i;
        EXPECT_THROW((void)oldParts[i]->value, Engine::MissingReferenceError);
        // Two handles may hold the same address here, so equality cannot rest on the pointer
        // alone: a dead handle has to differ from a live one at that place.
        for (const auto& fresh : newObjects) EXPECT_FALSE(oldObjects[i] == fresh);
    }
    for (const auto& fresh : newObjects) ASSERT_TRUE(fresh);
}

TEST(Instantiate, ACopyInRecycledMemoryStartsFromTheTemplate) {
    TestWorld world;
    GameObject& prefab = world.CreateGameObject("Prefab");
    GameObject& child = world.CreateGameObject("Child", &prefab.transform());
    Part& original = child.AddComponent<Part>();
    original.value = 42;
    // Every round frees its copy before the next clone is made, so later copies can land in the
    // memory of earlier ones.
    for (int round = 0; round < 3; ++round) {
        GameObject& copy = world.Instantiate(prefab);
        Part* part = copy.transform().GetChild(0).gameObject().GetComponent<Part>();
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->value, 42) << "round " << round;
        EXPECT_EQ(part->awakes, original.awakes + 1) << "round " << round << ": the template's count and its own Awake";
        EXPECT_EQ(copy.transform().childCount(), 1) << "round " << round;
        EXPECT_EQ(copy.name(), "Prefab(Clone)");
        // Leaves 99 and a changed name in the memory about to be freed, so leftovers would show in
        // the next round's checks.
        part->value = 99;
        copy.SetName("Changed");
        world.Destroy(copy);
        world.StepFrame();
    }
}

}  // namespace
