#include <gtest/gtest.h>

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
    ExpectNear(child.lossyScale(), {1, 1, 1});
    ExpectNear(child.forward(), {0, 0, 1});
}

TEST_F(Transforms, ReparentKeepingTheLocalValues) {
    child.SetParent(&parent, false);
    ExpectNear(child.localPosition(), {10, 0, 4});
    ExpectNear(child.position(), parent.TransformPoint({10, 0, 4}));
    ExpectNear(child.forward(), {1, 0, 0});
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
    child.LookAt({10, 5, 4});
    ExpectNear(child.forward(), {0, 1, 0});
}

}  // namespace
