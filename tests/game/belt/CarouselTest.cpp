#include "engine/core/World.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "game/kitchen/belt/DiningAreaFoodSlot.h"
#include "game/kitchen/belt/DiningAreaSplineFoodPath.h"
#include "game/kitchen/belt/JunctionSwitcherForDiningConveryorBelt.h"
#include "tests/game/belt/BeltWorld.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using Testing::BeltWorld;

// A square ring of 40 units (corners every quarter, starting at the
// origin), loading at 0 from a belt slot standing beside it.
class Carousel {
public:
    Carousel() {
        lastSlot = belt.Line({0.0f, 1.0f, -1.5f}, 0.0f, 1).front();
        belt.world.Build([&] {
            Engine::GameObject& object = belt.world.CreateGameObject("Ring");
            ring = &object.AddComponent<Engine::SplinePath>(
                std::vector<Engine::Vector3>{{0, 1, 0}, {10, 1, 0}, {10, 1, 10}, {0, 1, 10}}, true);
            path = &object.AddComponent<DiningAreaSplineFoodPath>();
            path->lastArrowSlot = lastSlot;
        });
    }

    DiningAreaFoodSlot& Slot(double at, float speed) {
        DiningAreaFoodSlot* slot = nullptr;
        belt.world.Build([&] {
            Engine::GameObject& object = belt.world.CreateGameObject("CarouselSlot");
            auto& follower = object.AddComponent<Engine::SplineFollower>();
            follower.SetPath(ring);
            follower.SetSpeed(speed);
            follower.SetPercent(at);
            slot = &object.AddComponent<DiningAreaFoodSlot>();
            Engine::Ref<DiningAreaFoodSlot> self(slot);
            follower.pointEvent(follower.AddPointEvent(0.0f)).AddPersistent([self] {
                if (self) self->CheckToGrabFood();
            });
        });
        return *slot;
    }

    JunctionSwitcherForDiningConveryorBelt& Junction(Engine::Vector3 at, float detection, std::string tag) {
        JunctionSwitcherForDiningConveryorBelt* junction = nullptr;
        belt.world.Build([&] {
            Engine::GameObject& object = belt.world.CreateGameObject("Junction");
            object.transform().SetPosition(at);
            object.AddComponent<Engine::BoxCollider>(Engine::Vector3{}, Engine::Vector3{1, 1, 1}).SetIsTrigger(true);
            junction = &object.AddComponent<JunctionSwitcherForDiningConveryorBelt>();
            junction->foodTagsToDetect = {std::move(tag)};
            junction->junctionDetectionValue = detection;
        });
        return *junction;
    }

    // An item already riding the slot.
    FoodMoverInConveyorBelt& Riding(DiningAreaFoodSlot& slot, const char* tag = "Burger") {
        FoodMoverInConveyorBelt& item = belt.Item();
        item.gameObject().SetTag(tag);
        slot.GrabFoodFromJunction(item.gameObject());
        item.transform().SetLocalPosition({});
        return item;
    }

    static bool Rides(const FoodMoverInConveyorBelt& item, const DiningAreaFoodSlot& slot) {
        return slot.foodInThisSlot.Get() == &item.gameObject() && item.diningAreaFoodSlot.Get() == &slot;
    }

    BeltWorld belt;
    ArrowSlotInConveyorBelt* lastSlot = nullptr;
    Engine::SplinePath* ring = nullptr;
    DiningAreaSplineFoodPath* path = nullptr;
};

// Every test builds its own world: the managers are single instances.
class CarouselTest : public ::testing::Test {};

TEST_F(CarouselTest, AnUntakenItemDiesAtItsFifthPassAndTheSlotLoadsTheNextInThatPass) {
    Carousel ring;
    auto& belt = ring.belt;
    // Ten units a second: a lap every 4 s, the loading point first at 2 s.
    DiningAreaFoodSlot& slot = ring.Slot(0.5, 10.0f);
    FoodMoverInConveyorBelt& first = belt.Land(*ring.lastSlot);
    belt.world.Advance(2.1f);
    ASSERT_TRUE(Carousel::Rides(first, slot));
    EXPECT_TRUE(ring.lastSlot->IsFree());
    EXPECT_FALSE(first.inConveyorBelt);
    EXPECT_FALSE(first.enabled());

    Engine::Ref<Engine::GameObject> firstItem(first.gameObject());
    belt.world.Advance(16.0f);  // four more passes: counted, still riding
    ASSERT_TRUE(firstItem);
    EXPECT_EQ(first.food->loopCount(), 4);
    FoodMoverInConveyorBelt& second = belt.Land(*ring.lastSlot);
    belt.world.Advance(4.0f);  // the fifth
    EXPECT_FALSE(firstItem);
    EXPECT_TRUE(Carousel::Rides(second, slot));
    ASSERT_EQ(belt.registry->burgers.size(), 1u);
    EXPECT_EQ(belt.registry->burgers.front().Get(), second.food.Get());
}

TEST_F(CarouselTest, HeldItemsGoOldestFirstToFreeSlotsAndAnOccupiedSlotTakesNothing) {
    Carousel ring;
    auto& belt = ring.belt;
    // Four units a second (a tenth of the ring); the volume at 0.5, pick-up at 0.25.
    auto& junction = ring.Junction({10, 1, 10}, 0.25f, "Burger");
    DiningAreaFoodSlot& a = ring.Slot(0.45, 4.0f);
    DiningAreaFoodSlot& b = ring.Slot(0.40, 4.0f);
    DiningAreaFoodSlot& other = ring.Slot(0.55, 4.0f);
    FoodMoverInConveyorBelt& older = ring.Riding(a);
    FoodMoverInConveyorBelt& newer = ring.Riding(b);
    FoodMoverInConveyorBelt& fries = ring.Riding(other, "Fries");
    belt.world.Advance(1.2f);
    ASSERT_EQ(junction.foodsInThisJunction.size(), 2u);
    EXPECT_EQ(junction.foodsInThisJunction[0].Get(), &older.transform());
    EXPECT_EQ(belt.globals->junctionSwitcherForDiningConveryorBelt.Get(), &junction);
    EXPECT_TRUE(a.foodInThisSlot == nullptr && b.foodInThisSlot == nullptr);
    EXPECT_TRUE(Carousel::Rides(fries, other)) << "an unlisted tag passes";

    // The fries' slot reaches the pick-up point first, carrying: it takes nothing.
    belt.world.Advance(6.0f);
    EXPECT_TRUE(Carousel::Rides(fries, other));
    EXPECT_EQ(junction.foodsInThisJunction.size(), 2u);
    belt.world.Advance(1.0f);  // a passes at 8 s
    EXPECT_TRUE(Carousel::Rides(older, a));
    EXPECT_EQ(junction.foodsInThisJunction.size(), 1u);
    belt.world.Advance(0.5f);  // b at 8.5 s
    EXPECT_TRUE(Carousel::Rides(newer, b));
    EXPECT_TRUE(junction.foodsInThisJunction.empty());
    EXPECT_EQ(belt.globals->junctionSwitcherForDiningConveryorBelt.Get(), nullptr);
}

TEST_F(CarouselTest, APassingFreeSlotPicksUpWhateverTheTimeScale) {
    for (const float scale : {1.0f, 4.0f}) {
        Carousel local;
        auto& junction = local.Junction({10, 1, 10}, 0.25f, "Burger");
        // Started off the frame grid, so at scale 4 no frame ends inside the window.
        DiningAreaFoodSlot& slot = local.Slot(0.4471, 4.0f);
        FoodMoverInConveyorBelt& item = local.Riding(slot);
        local.belt.world.time().SetTimeScale(scale);
        local.belt.world.Advance(1.0f / scale);
        ASSERT_EQ(junction.foodsInThisJunction.size(), 1u) << "scale " << scale;
        // At scale 4 a frame moves the slot 0.0067 of the ring, past the pick-up window.
        local.belt.world.Advance(9.0f / scale);
        EXPECT_TRUE(Carousel::Rides(item, slot)) << "scale " << scale;
        EXPECT_TRUE(junction.foodsInThisJunction.empty()) << "scale " << scale;
    }
}

TEST_F(CarouselTest, EachJunctionServesItsOwnHeldItems) {
    Carousel ring;
    auto& belt = ring.belt;
    // Two junctions away from the ring, each holding one item; the one that
    // took an item last is the registry's.
    auto& burgers = ring.Junction({0, 50, 0}, 0.25f, "Burger");
    auto& fries = ring.Junction({5, 50, 0}, 0.75f, "Fries");
    FoodMoverInConveyorBelt& burger = belt.Item();
    FoodMoverInConveyorBelt& chips = belt.Item();
    burgers.foodsInThisJunction.emplace_back(burger.transform());
    fries.foodsInThisJunction.emplace_back(chips.transform());
    belt.globals->junctionSwitcherForDiningConveryorBelt = fries;
    DiningAreaFoodSlot& slot = ring.Slot(0.2, 4.0f);
    belt.world.Advance(1.0f);  // past 0.25
    EXPECT_TRUE(Carousel::Rides(burger, slot));
    EXPECT_TRUE(burgers.foodsInThisJunction.empty());
    EXPECT_EQ(fries.foodsInThisJunction.size(), 1u);
    EXPECT_EQ(belt.globals->junctionSwitcherForDiningConveryorBelt.Get(), &fries);
}

}  // namespace
}  // namespace Game
