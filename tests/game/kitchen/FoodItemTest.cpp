/*
 * Tests a food item's life on the carousel, its place in the registry, the drive-thru check and
 * the passes that give dishes the look of a new level. The isolated cases use a fixture with just
 * a registry and the look lists: foods and dishes are built by hand, and a stepped frame lets them
 * register. Two cases at the end run a whole restaurant instead. Destruction shows on a later
 * frame, so tests hold a Ref to an item and step the world before asking whether it is gone.
 */
#include "engine/fx/MeshFilter.h"
#include "engine/fx/ParticleSystem.h"
#include "game/core/pools/ObjectPooling.h"
#include "engine/fx/Renderer.h"
#include "engine/testing/TestWorld.h"
#include "game/kitchen/AllFoodModelChangerInSceneAccordingToItsLevel.h"
#include "game/kitchen/Food.h"
#include "game/kitchen/FoodMeshChangerAccrodingToItsLevel.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/ICarouselFoodMover.h"
#include "game/kitchen/IDriveThruOrderWindow.h"
#include "game/kitchen/IOrderFoodIcon.h"
#include "tests/game/kitchen/KitchenWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Game {
namespace {

using Engine::Testing::TestWorld;

// Sits on the same object as the food and counts how often the food asks for its dining slot to be
// freed.
class CarouselMoverDouble : public Engine::Component, public ICarouselFoodMover {
public:
    int cleared = 0;
    void ClearDiningAreaFoodSlot() override { ++cleared; }
};

// Lets a test set the car and the order independently, including a car that has no order yet.
class DriveThruDouble : public Engine::Component, public IDriveThruOrderWindow {
public:
    bool car = false;
    std::optional<Order> order;
    bool HasCurrentCarInDriveThru() const override { return car; }
    // Points into this double's own optional, so the pointer is good until the test assigns the
    // next order. Null means no order.
    const Order* currentOrderCopy() const override { return order ? &*order : nullptr; }
};

// A registry and the scene-wide look lists, without machines.
class FoodItemTest : public ::testing::Test {
protected:
    FoodItemTest() {
        world.Build([&] {
            Engine::GameObject& services = world.CreateGameObject("Services");
            registry = &services.AddComponent<FoodProductionManager>();
            looks = &services.AddComponent<AllFoodModelChangerInSceneAccordingToItsLevel>();
        });
        world.StepFrame();
    }

    // The type is set after the component is added, so callers step a frame before they read the
    // registry.
    Food& MakeFood(FoodType type) {
        auto& food = world.CreateGameObject("Food").AddComponent<Food>();
        food.foodType = type;
        return food;
    }

    // Builds a dish with a mesh and a material for levels 0 to 2, showing level 0. The name is the
    // prefix of each asset, so "C2" tells both which dish changed and to which level. The lists
    // are filled inside the build step, together with the component.
    FoodMeshChangerAccrodingToItsLevel& MakeDish(FoodType type, const std::string& name) {
        FoodMeshChangerAccrodingToItsLevel* changer = nullptr;
        world.Build([&] {
            Engine::GameObject& dish = world.CreateGameObject(name);
            dish.AddComponent<Engine::MeshFilter>(name + "0");
            dish.AddComponent<Engine::Renderer>();
            changer = &dish.AddComponent<FoodMeshChangerAccrodingToItsLevel>();
            changer->foodType = type;
            for (int level = 0; level < 3; ++level) {
                changer->meshes.push_back(name + std::to_string(level));
                changer->materials.push_back(
                    std::make_shared<Engine::Material>(name + "Material" + std::to_string(level)));
            }
        });
        return *changer;
    }

    // Needs a dish with a MeshFilter, as the result is used without a null check. The reference is
    // into that component, so it must not outlive the dish.
    static const std::string& MeshOf(const Engine::GameObject& dish) {
        return dish.GetComponent<Engine::MeshFilter>()->mesh();
    }

    TestWorld world;
    FoodProductionManager* registry = nullptr;
    AllFoodModelChangerInSceneAccordingToItsLevel* looks = nullptr;
};

// Four passes leave the item alone. The fifth frees its slot and takes it off the registry within
// the call, while the object itself goes on the next frame. Other code thus stops counting the
// item before it is gone.
TEST_F(FoodItemTest, TheFifthLoopEndsTheItem) {
    Food& food = MakeFood(FoodType::Fries);
    auto& mover = food.gameObject().AddComponent<CarouselMoverDouble>();
    Engine::Ref<Food> alive(food);
    world.StepFrame();
    ASSERT_EQ(registry->GetTotalFoodItemCountsWithType(FoodType::Fries), 1);
    EXPECT_EQ(food.foodInWhichAreaIndex, 0);
    EXPECT_EQ(registry->GetFoodItemsCountInArea(FoodType::Fries, 0), 1);

    // The frame after the fourth pass would carry out a destruction asked for too early, so the
    // item still being there proves the limit is five.
    for (int pass = 0; pass < 4; ++pass) food.CheckThisFoodCompleteItsLoops();
    world.StepFrame();
    ASSERT_TRUE(alive);
    EXPECT_EQ(mover.cleared, 0);

    food.CheckThisFoodCompleteItsLoops();
    EXPECT_EQ(mover.cleared, 1);
    EXPECT_EQ(registry->GetTotalFoodItemCountsWithType(FoodType::Fries), 0);
    world.StepFrame();
    EXPECT_FALSE(alive);
}

// Which list a food joins depends on the number behind its type, not on the name of the list. The
// third food has the raw value 12 and must not end up among the sodas.
TEST_F(FoodItemTest, RegistryListsFollowTheTypeByValue) {
    Food& chicken = MakeFood(FoodType::Chicken);
    Food& soda = MakeFood(FoodType::Soda);
    MakeFood(static_cast<FoodType>(12));
    world.StepFrame();
    EXPECT_EQ(registry->sodas.size(), 1u);  // the list named for drinks holds type 2
    EXPECT_EQ(registry->sodas.front().Get(), &chicken);
    EXPECT_EQ(registry->cokes.front().Get(), &soda);
    EXPECT_EQ(registry->GetTotalFoodItemCountsWithType(FoodType::Soda), 0);  // drinks are not counted
    EXPECT_EQ(registry->GetFoodItemsCountInArea(FoodType::Soda, 0), 0);
    // The second call finds nothing to remove and must be harmless, since an item can be taken off
    // its list by more than one path.
    chicken.RemoveFoodFromFoodList();
    chicken.RemoveFoodFromFoodList();
    EXPECT_TRUE(registry->sodas.empty());
}

// The burger is needed only with a car at the window, an order present, and a quantity above zero
// on the first burger line.
TEST_F(FoodItemTest, TheDriveThruCheckReadsTheFirstLineOfTheType) {
    auto& window = world.CreateGameObject("Window").AddComponent<DriveThruDouble>();
    Food& burger = MakeFood(FoodType::Burger);
    EXPECT_FALSE(burger.CheckThisFoodNeededForDriveThru());  // none installed
    EXPECT_FALSE(burger.CheckThisFoodNeededForDroneDelivery());
    // The cast picks the interface part of the double, which also derives from Component.
    burger.driveThruManager = Engine::Ref<IDriveThruOrderWindow>(static_cast<IDriveThruOrderWindow*>(&window));

    struct Case {
        bool car;
        std::optional<Order> order;
        bool needed;
    };
    const FoodOrder fries{FoodType::Fries, 2};
    // In case c the fries line is passed over and the burger line decides. In case e the first
    // burger line asks for 0, and the later line for 3 is not looked at, so the answer stays
    // false.
    const std::vector<Case> cases = {
        {false, Order{"a", {{FoodType::Burger, 2}}}, false},
        {true, std::nullopt, false},
        {true, Order{"b", {fries}}, false},
        {true, Order{"c", {fries, {FoodType::Burger, 1}}}, true},
        {true, Order{"d", {{FoodType::Burger, 0}}}, false},
        {true, Order{"e", {{FoodType::Burger, 0}, {FoodType::Burger, 3}}}, false},
    };
    for (const Case& c : cases) {
        window.car = c.car;
        window.order = c.order;
        EXPECT_EQ(burger.CheckThisFoodNeededForDriveThru(), c.needed) << (c.order ? c.order->orderID : "none");
    }
}

// The pass visits one list entry per step of 0.01 seconds. On meeting the destroyed B at index 1
// it erases the entry and keeps the index, since C has just moved there; moving on would skip C
// and leave it at the old look.
TEST_F(FoodItemTest, APassDropsADestroyedDishAndVisitsTheOneMovedIntoItsPlace) {
    std::vector<FoodMeshChangerAccrodingToItsLevel*> dishes;
    for (const char* name : {"A", "B", "C", "D"}) dishes.push_back(&MakeDish(FoodType::Burrito, name));
    auto& burger = MakeDish(FoodType::Burger, "Burger");
    world.StepFrame();
    ASSERT_EQ(looks->burritoFoodMeshChangers.size(), 4u);
    world.Destroy(dishes[1]->gameObject());
    world.StepFrame();

    std::map<std::string, double> changedAt;
    // The first dish changes inside this call, before time moves, which is why A is expected at 0.
    looks->ChangeAllFoodModels(FoodType::Burrito, 2);
    const double start = world.time().time();
    // 40 frames of 0.002 seconds cover 0.08 seconds, well past D's turn at 0.03. The first
    // sighting of the new mesh is kept, accurate to about one frame, hence the tolerance of
    // 0.0025.
    for (int frame = 0; frame < 40; ++frame) {
        for (auto* dish : {dishes[0], dishes[2], dishes[3]})
            if (!changedAt.count(dish->name()) && MeshOf(dish->gameObject()) == dish->name() + "2")
                changedAt[dish->name()] = world.time().time() - start;
        world.Step(0.002f);
    }
    // Stops here if a dish never changed, because reading a missing name from the map below would
    // insert a time of 0.
    ASSERT_EQ(changedAt.size(), 3u);
    EXPECT_EQ(looks->burritoFoodMeshChangers.size(), 3u);
    // A at once; the destroyed entry takes one step; C and D follow a step apart.
    EXPECT_NEAR(changedAt["A"], 0.0, 1e-6);
    EXPECT_NEAR(changedAt["C"], 0.02, 0.0025);
    EXPECT_NEAR(changedAt["D"], 0.03, 0.0025);
    EXPECT_EQ(dishes[2]->gameObject().GetComponent<Engine::Renderer>()->sharedMaterial()->name(), "CMaterial2");
    EXPECT_EQ(MeshOf(burger.gameObject()), "Burger0");  // other foods are left alone
}

class OrderIconDouble : public Engine::Component, public IOrderFoodIcon {
public:
    int refreshed = 0;
    void ChangeUIAccordingToLevel() override { ++refreshed; }
};

// A hidden icon is passed over but keeps its entry, while a destroyed one loses it: four entries
// become three. "Last" stands behind the destroyed one, so it also shows that the pass carries on
// after a removal.
TEST_F(FoodItemTest, OrderIconsAreRefreshedByThePassWhenShown) {
    auto* icons = looks->OrderIconList(FoodType::Pizza);
    std::vector<OrderIconDouble*> made;
    for (const char* name : {"Shown", "Hidden", "Gone", "Last"}) {
        made.push_back(&world.CreateGameObject(name).AddComponent<OrderIconDouble>());
        icons->emplace_back(static_cast<IOrderFoodIcon*>(made.back()));
    }
    made[1]->gameObject().SetActive(false);
    world.Destroy(made[2]->gameObject());
    world.StepFrame();
    looks->ChangeAllFoodModels(FoodType::Pizza, 1);
    world.Advance(0.2f);
    EXPECT_EQ(made[0]->refreshed, 1);
    EXPECT_EQ(made[1]->refreshed, 0);
    EXPECT_EQ(made[3]->refreshed, 1);
    EXPECT_EQ(icons->size(), 3u);
}

// With no list for the type, the pass has nothing to visit and must end quietly. The cup keeps its
// first mesh even though it has one for level 1.
TEST_F(FoodItemTest, DrinksHaveNoDishLists) {
    auto& cup = MakeDish(FoodType::Coffee, "Cup");
    world.StepFrame();
    looks->ChangeAllFoodModels(FoodType::Coffee, 1);
    world.StepFrames(3);
    EXPECT_EQ(looks->DishList(FoodType::Coffee), nullptr);
    EXPECT_EQ(MeshOf(cup.gameObject()), "Cup0");
}

TEST(FoodItemRestaurantTest, ADisabledDishTakesTheLevelWhenEnabledAgain) {
    Testing::KitchenWorld k;
    k.Launch();
    k.Button(FoodType::Burger).OnTap();
    ASSERT_GT(k.RunUntilTrayHolds(FoodType::Burger, 3), 0.0);
    k.world->StepFrame();
    auto* looks = AllFoodModelChangerInSceneAccordingToItsLevel::Instance();
    ASSERT_EQ(looks->burgerFoodMeshChangers.size(), 3u);
    // The middle dish is hidden so that the pass has to get past it to reach the third.
    Engine::GameObject& hidden = looks->burgerFoodMeshChangers[1]->gameObject();
    hidden.SetActive(false);

    // The record is raised along with the call: the visible dishes change in the pass, and the
    // saved level agrees with them when the hidden dish comes back.
    k.Record(FoodType::Burger).machineLevel = 1;
    looks->ChangeAllFoodModels(FoodType::Burger, 1);
    k.world->Advance(0.2f);
    for (std::size_t i : {0u, 2u})
        EXPECT_EQ(looks->burgerFoodMeshChangers[i]->GetComponent<Engine::MeshFilter>()->mesh(), "BurgerMeshL1");
    EXPECT_EQ(hidden.GetComponent<Engine::MeshFilter>()->mesh(), "BurgerMeshL0");
    // Enabling alone brings the dish up to date; no frame or second pass runs before the check.
    hidden.SetActive(true);
    EXPECT_EQ(hidden.GetComponent<Engine::MeshFilter>()->mesh(), "BurgerMeshL1");
    EXPECT_EQ(hidden.GetComponent<Engine::Renderer>()->sharedMaterial()->name(), "BurgerL1");
}

TEST(FoodItemRestaurantTest, AnItemLeftOnTheCarouselVanishesInAPoof) {
    Testing::KitchenWorld k;
    k.Launch();
    k.Button(FoodType::Burger).OnTap();
    ASSERT_GT(k.RunUntilTrayHolds(FoodType::Burger, 1), 0.0);
    k.world->StepFrame();
    Food& food = *k.Machine(FoodType::Burger).producedFoods.front()->gameObject().GetComponent<Food>();
    Engine::Ref<Food> alive(food);
    // Copied now, because the food is gone by the time the poofs are compared with it.
    const Engine::Vector3 at = food.transform().position();
    for (int pass = 0; pass < 5; ++pass) food.CheckThisFoodCompleteItsLoops();
    k.world->StepFrame();
    EXPECT_FALSE(alive);
    int poofs = 0;
    // The pool holds idle objects as well, so a poof counts only if it is active and lies where
    // the food was. A missing tag makes at() throw, which fails the test.
    for (const auto& poof : ObjectPooling::Instance->poolDictionary.at(Food::PoofPoolTag).objects)
        if (poof->activeSelf() && Engine::Vector3::Distance(poof->transform().position(), at) < 1e-4f) {
            ++poofs;
            EXPECT_GT(poof->GetComponentInChildren<Engine::ParticleSystem>(true)->playCount(), 0);
        }
    EXPECT_EQ(poofs, 1);
}

}  // namespace
}  // namespace Game
