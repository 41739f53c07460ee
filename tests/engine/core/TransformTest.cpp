/*
 * Checks how transforms convert between local and world space when they are reparented, reordered,
 * turned or moved. The fixture places a moved, turned and scaled parent beside an unparented
 * child; the tests link and change them and compare the resulting vectors within a tolerance. The
 * test of the kept world pose is stricter: it recomputes the pose from the local values and asks
 * for identical bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "tests/support/ExpectVector.h"

#include "engine/core/World.h"
#include "engine/testing/TestWorld.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Engine::Testing::TestWorld;

using TestSupport::ExpectNear;

class Transforms : public ::testing::Test {
protected:
    // Must stay the first member: parent and child are initialised from it in declaration order.
    TestWorld world;
    Engine::Transform& parent = world.CreateGameObject("Parent").transform();
    Engine::Transform& child = world.CreateGameObject("Child").transform();
    void SetUp() override {
        parent.SetPosition({10, 0, 0});
        parent.SetRotation(Quaternion::Euler(0, 90, 0));
        parent.SetLocalScale({2, 2, 2});
        child.SetPosition({10, 0, 4});
    }
};

TEST_F(Transforms, ReparentKeepingTheWorldPose) {
    child.SetParent(&parent);
    ExpectNear(child.position(), {10, 0, 4});
    // 4 along world +Z is 4 along the parent's local -X (yaw 90 turns +Z to
    // +X), halved by the parent's scale.
    ExpectNear(child.localPosition(), {-2, 0, 0});
    // The child's own scale must drop to 0.5 to cancel the parent's 2.
    ExpectNear(child.lossyScale(), {1, 1, 1});
    ExpectNear(child.forward(), {0, 0, 1});
}

TEST_F(Transforms, ReparentKeepingTheLocalValues) {
    child.SetParent(&parent, false);
    ExpectNear(child.localPosition(), {10, 0, 4});
    // The local (10, 0, 4) is scaled to (20, 0, 8), turned by the yaw to (8, 0, -20) and moved by
    // the parent's position to (18, 0, -20).
    ExpectNear(child.position(), parent.TransformPoint({10, 0, 4}));
    ExpectNear(child.forward(), {1, 0, 0});
    // With the second argument left out the world pose is kept, so the direction gained from the
    // parent stays.
    child.SetParent(nullptr);
    ExpectNear(child.forward(), {1, 0, 0});
    EXPECT_EQ(parent.childCount(), 0);
}

TEST_F(Transforms, RefusesCyclesAndKeepsSiblingOrder) {
    child.SetParent(&parent);
    EXPECT_THROW(parent.SetParent(&child), std::invalid_argument);
    EXPECT_THROW(parent.SetParent(&parent), std::invalid_argument);
    auto& second = world.CreateGameObject("Second", &parent).transform();
    auto& third = world.CreateGameObject("Third", &parent).transform();
    // The order was child, second, third, as they were attached; moving third to the front shifts
    // the others back by one, so second ends at index 2.
    third.SetAsFirstSibling();
    EXPECT_EQ(&parent.GetChild(0), &third);
    EXPECT_EQ(&parent.GetChild(1), &child);
    EXPECT_EQ(&parent.GetChild(2), &second);
    EXPECT_EQ(second.GetSiblingIndex(), 2);
    EXPECT_THROW(parent.GetChild(3), std::out_of_range);
}

TEST_F(Transforms, PointsRoundTripThroughLocalSpace) {
    child.SetParent(&parent);
    child.SetLocalRotation(Quaternion::Euler(30, 45, 10));
    Vector3 p{1.5f, -2, 3};
    ExpectNear(child.InverseTransformPoint(child.TransformPoint(p)), p);
    // The child stands at (10, 0, 4), so the target is 5 units straight above it.
    child.LookAt({10, 5, 4});
    ExpectNear(child.forward(), {0, 1, 0});
}

// The world pose a transform keeps between readings goes stale with any
// change on its chain: each change below is made after the child's pose was
// read, and the next reading must be the freshly computed one, bit for bit.
TEST_F(Transforms, KeptWorldPoseFollowsEveryChangeOnTheChain) {
    auto& grand = world.CreateGameObject("Grand").transform();
    auto& other = world.CreateGameObject("Other").transform();
    other.SetPosition({-3, 1, 0});
    parent.SetParent(&grand);
    child.SetParent(&parent);
    child.SetLocalRotation(Quaternion::Euler(10, 20, 30));
    // Recomputes the child's pose from the local values: the position through the parent's
    // TransformPoint, the rotation as a product from the root down, normalised after each step.
    // Order and normalising matter, since another sequence of float operations could differ in the
    // last bits.
    const auto fresh = [&](Vector3& position, Quaternion& rotation) {
        const Engine::Transform* up = child.parent();
        position = up != nullptr ? up->TransformPoint(child.localPosition()) : child.localPosition();
        std::vector<const Engine::Transform*> chain;
        for (const Engine::Transform* t = &child; t != nullptr; t = t->parent()) chain.insert(chain.begin(), t);
        rotation = chain.front()->localRotation();
        for (std::size_t i = 1; i < chain.size(); ++i) rotation = (rotation * chain[i]->localRotation()).normalized();
    };
    // The changes add up in this order: once the parent hangs under other, grand is no longer on
    // the chain and moving other counts instead.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"grandparent moved", [&] { grand.SetLocalPosition({0, 5, 0}); }},
        {"grandparent turned", [&] { grand.SetLocalRotation(Quaternion::Euler(0, 0, 45)); }},
        {"grandparent scaled", [&] { grand.SetLocalScale({1, 3, 1}); }},
        {"parent turned", [&] { parent.Rotate({0, 30, 0}); }},
        {"child moved", [&] { child.SetLocalPosition({1, 2, 3}); }},
        {"child turned", [&] { child.SetLocalEulerAngles({0, 0, 90}); }},
        {"parent moved under another", [&] { parent.SetParent(&other, false); }},
        {"the other moved", [&] { other.Translate({0, 0, 7}); }},
        {"child made a root", [&] { child.SetParent(nullptr, false); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        (void)child.position();
        (void)child.rotation();
        change();
        Vector3 position;
        Quaternion rotation;
        fresh(position, rotation);
        const Vector3 read = child.position();
        const Quaternion turned = child.rotation();
        // Comparing bytes is stricter than comparing values: even 0 and -0 would differ.
        EXPECT_EQ(std::memcmp(&read, &position, sizeof read), 0);
        EXPECT_EQ(std::memcmp(&turned, &rotation, sizeof turned), 0);
    }
}

}  // namespace
