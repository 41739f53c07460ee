/*
 * Plays the full restaurant scene and follows customers from spawning through queueing, ordering
 * and paying to waiting and leaving, along with the demand their orders raise on the food
 * machines. A shared launch helper prepares the stored progress, loads the scene, unlocks a number
 * of kiosks and switches the spawner's own updates off; the tests then spawn customers by direct
 * calls. Managers are reached through their Instance functions once the scene is loaded, and
 * progress is read by polling movers, orders and lists between frames. Many checks compare with a
 * baseline taken before the action, so the order of these reads matters.
 */
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Text.h"
#include "game/ftue/FTUEManager.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "engine/fx/SkinnedMeshRenderer.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerAnimationStrings.h"
#include "game/customers/CustomerSkins.h"
#include "game/customers/CustomerMover.h"
#include "game/customers/CustomerQueueManager.h"
#include "game/customers/CustomerSpawner.h"
#include "game/customers/DrinkMachineQueue.h"
#include "game/customers/OrderAndPayMachine.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/customers/OrdersManger.h"
#include "game/customers/CustomerOrderUIManager.h"
#include "game/customers/OrderUIElementsContainer.h"
#include "game/kitchen/AllFoodModelChangerInSceneAccordingToItsLevel.h"
#include "game/kitchen/DrinkQueueStandIn.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/OrdersStandIn.h"
#include "game/kitchen/QueueArrowSlot.h"
#include "game/scene/RestaurantScene.h"
#include "tests/support/ReturningPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace Game {
namespace {

// The order matters: preferences are written before loading, and the save data is changed only
// after the first frame, once its manager exists. The caller has to keep the returned world for as
// long as it uses the scene's objects.
std::unique_ptr<Engine::Testing::TestWorld> LaunchAfterOnboarding(int kiosks) {
    auto world = std::make_unique<Engine::Testing::TestWorld>();
    world->prefs().SetInt(OrderAndPayMachineManager::OnBoardFTUEDoneKey, 1);
    world->prefs().SetInt(FTUEManager::MissionFTUEDone, 1);
    TestSupport::MarkOnboardingDone(world->prefs(), TestSupport::FirstMachineSave());
    RestaurantScene::Register(*world);
    world->LoadScene(RestaurantScene::BuildIndex);
    world->StepFrame();
    // The count is written first and then applied by the call below, so the kiosks open without
    // the scene being loaded again.
    SaveDatasManager::Instance()->allSaveDatas.orderMachineDatas.orderMachineUnlockCount = kiosks;
    OrderAndPayMachineManager::Instance()->EnableUnlockedOrderMachines();
    // The tests bring their own customers: the flow timer's cars would bring families too.
    CustomerSpawner::Instance()->SetEnabled(false);
    return world;
}

// What one customer did, seen frame by frame.
struct Seen {
    // Times are in world seconds. -1 means not seen yet, and the "< 0" tests in the polling loop
    // rely on it to record just the first sighting.
    double atOrderingPlace = -1;
    double ordered = -1;
    double waitStarted = -1;
    double left = -1;
    bool emojiShown = false;
    // Sharing ownership keeps the order alive after its customer is destroyed, so the later
    // address comparison cannot match a new order placed in the same memory.
    std::shared_ptr<Order> order;
};

TEST(CustomersSceneTest, SixCustomersQueueOrderPayAndLeaveWhenTheirPatienceEnds) {
    auto world = LaunchAfterOnboarding(2);
    auto* spawner = CustomerSpawner::Instance();
    auto* queues = CustomerQueueManager::Instance();
    auto* orders = OrdersManger::Instance();
    ASSERT_NE(spawner, nullptr);
    const double cashBefore = EconomyManager::Instance()->CashCount();
    // Income of a single kiosk order, read up front so that the final cash can be checked as six
    // times this amount.
    const float kioskEarning =
        ValuesCalculator::CalculateEarningWithPercentage(SaveDatasManager::Instance()->allSaveDatas.orderMachineDatas.earningDatas, false, false);
    const float d = OrderAndPayMachineManager::Instance()->ProcessingTime();
    EXPECT_FLOAT_EQ(d, 3.95f);

    std::vector<Engine::Ref<Customer>> customers;
    // The references turn false once a customer is destroyed, which lets the loop skip those who
    // have left and the end of the test confirm that all are gone.
    for (int i = 0; i < 6; ++i) customers.emplace_back(spawner->SpawnSingleCustomer());
    std::map<const Customer*, Seen> seen;

    // The limit is 18000 frames, or 300 s at 60 frames a second, enough for 180 s of patience plus
    // walking and ordering. The first ten frames run regardless, so an empty list at the start
    // cannot end the loop.
    for (int frame = 0; frame < 60 * 300 && (frame < 10 || !spawner->spawnedCustomers.empty()); ++frame) {
        world->StepFrame();
        const double now = world->time().time();
        for (const Engine::Ref<Customer>& customer : customers) {
            if (!customer) continue;
            // The address serves only as a key and is not followed after the customer is gone. All
            // six exist from the start, so no two share an address.
            Seen& s = seen[customer.Get()];
            CustomerMover& mover = *customer->customerMover;
            QueueArrowSlot* slot = mover.currentQueuArrowSlot.Get();
            // Holding the ordering slot is not enough, since it is assigned while the customer is
            // still walking; the cleared arrival check marks the moment of standing there.
            if (s.atOrderingPlace < 0 && slot != nullptr && slot->finalOrderMachineSlot && !mover.canCheckIfReachedQueueSlot) s.atOrderingPlace = now;
            if (s.ordered < 0 && customer->thisCustomersFoodOrder) {
                s.ordered = now;
                s.order = customer->thisCustomersFoodOrder;
            }
            if (s.waitStarted < 0 && mover.canDoTimerCheck) s.waitStarted = now;
            if (s.left < 0 && mover.canCheckIfReachedOut) {
                s.left = now;
                // The emoji is read in the frame the way out begins, because the customer and its
                // bubble no longer exist when the results are checked.
                s.emojiShown = customer->emojiUI && customer->emojiUI->activeSelf();
            }
        }
    }

    ASSERT_EQ(seen.size(), 6u);

    for (const auto& [customer, s] : seen) {
        ASSERT_GE(s.atOrderingPlace, 0) << "every customer reached an ordering place";
        // Polling sees a change only at a frame boundary, so each interval may be off by about a
        // frame; 1.5 / 60 allows 0.025 s.
        EXPECT_NEAR(s.ordered - s.atOrderingPlace, d, 1.5 / 60.0);
        ASSERT_GE(s.waitStarted, 0);
        EXPECT_NEAR(s.left - s.waitStarted, 180.0, 1.5 / 60.0);
        EXPECT_TRUE(s.emojiShown);
        ASSERT_TRUE(s.order);
        // Orders are compared by address, not content, since two customers may well order the same
        // food.
        for (const auto& open : orders->diningOrders) EXPECT_NE(open.get(), s.order.get()) << "order withdrawn";
    }
    // Six kiosk payments and nothing else: unserved customers bring in no further money.
    EXPECT_DOUBLE_EQ(EconomyManager::Instance()->CashCount(), cashBefore + 6.0 * kioskEarning);
    EXPECT_EQ(world->prefs().GetInt(OrderAndPayMachineManager::OrderMachineUsedKey), 6);
    EXPECT_EQ(OrderAndPayMachineManager::totalCustomerOrdered, 6);

    // Every rating shown was 0 stars: nobody received anything.
    int ratings = 0;
    for (auto* text : world->FindObjectsOfType<Engine::Text>(true)) {
        // Texts starting with "+$" are amounts of money, so only a plus sign without the dollar
        // counts as a rating.
        if (text->text().rfind("+", 0) == 0 && text->text().rfind("+$", 0) != 0) {
            EXPECT_EQ(text->text(), "+0");
            ++ratings;
        }
    }
    EXPECT_GE(ratings, 1);

    for (const Engine::Ref<Customer>& customer : customers) EXPECT_FALSE(customer) << "destroyed at the exit";
    EXPECT_TRUE(spawner->spawnedCustomers.empty());
    for (auto* slot : world->FindObjectsOfType<QueueArrowSlot>(true)) EXPECT_FALSE(slot->customerInThisSlot) << slot->name();
    EXPECT_EQ(world->FindObjectsOfType<Customer>(false).size(), 0u);
    // With every slot free again, the search for a waiting place must return the very first one.
    EXPECT_EQ(queues->GetAvailableSlotInQueue(), queues->seatQueueArrowSlots.front().Get());
}

TEST(CustomersSceneTest, ModelsAreTakenInTurnAndTheHappyClipWalksTheCustomerOut) {
    auto world = LaunchAfterOnboarding(1);
    auto* spawner = CustomerSpawner::Instance();
    std::map<std::string, int> models;
    std::vector<Customer*> made;
    for (int i = 0; i < 8; ++i) {
        Customer* customer = spawner->SpawnSingleCustomer();
        ASSERT_NE(customer, nullptr);
        made.push_back(customer);
        auto* skins = customer->GetComponent<CustomerSkins>();
        ASSERT_TRUE(skins->SpawndCustomer);
        EXPECT_EQ(customer->transform().children().front(), &skins->SpawndCustomer->transform()) << "the model is the first child";
        const std::string& name = skins->SpawndCustomer->name();
        ++models[name];
        // Only the model whose name starts with MaleCustomerFat has its first blend shape at full
        // weight, 100; the others must stay at 0.
        const float weight = skins->SpawndCustomer->GetComponent<Engine::SkinnedMeshRenderer>()->GetBlendShapeWeight(0);
        EXPECT_EQ(weight, name.rfind("MaleCustomerFat", 0) == 0 ? 100.0f : 0.0f) << name;
    }
    // Each gender's models come in turn, so no model of a gender is used twice
    // before the others of that gender.
    const int males = models["MaleCustomer0(Clone)"] + models["MaleCustomerFat(Clone)"];
    // Looking up a name that never came up adds it with 0, so the sums and differences work even
    // if one gender was not drawn. A total of 8 also proves that no other model name appeared.
    const int females = models["FemaleCustomer0(Clone)"] + models["FemaleCustomer1(Clone)"];
    EXPECT_EQ(males + females, 8);
    // The split between genders is left open, but within one gender the turns must alternate: five
    // males have to be three and two, and four and one would fail.
    EXPECT_LE(std::abs(models["MaleCustomer0(Clone)"] - models["MaleCustomerFat(Clone)"]), 1);
    EXPECT_LE(std::abs(models["FemaleCustomer0(Clone)"] - models["FemaleCustomer1(Clone)"]), 1);

    world->StepFrame();
    CustomerMover& mover = *made.front()->customerMover;
    mover.PlayAnimation(CustomerAnimationStrings::Happy, 0.15f);
    // The two advances bracket the clip's event: it must not have fired 1.2 s after the start, but
    // must have by 1.6 s.
    world->Advance(1.2f);
    EXPECT_FALSE(mover.canCheckIfReachedOut);
    world->Advance(0.4f);
    EXPECT_TRUE(mover.canCheckIfReachedOut) << "the clip's event starts the way out";
}

TEST(CustomersSceneTest, TheKitchenAsksTheRealOrdersAndDrinkQueues) {
    auto world = LaunchAfterOnboarding(1);
    auto* orders = OrdersManger::Instance();
    auto* queues = CustomerQueueManager::Instance();
    EXPECT_TRUE(world->FindObjectsOfType<OrdersStandIn>(true).empty());
    EXPECT_TRUE(world->FindObjectsOfType<DrinkQueueStandIn>(true).empty());
    int drinkMachines = 0;
    for (FoodProductionMachine* machine : world->FindObjectsOfType<FoodProductionMachine>(true)) {
        // The cast turns the manager into the interface the machine holds, so both sides of the
        // comparison are pointers of the same type.
        EXPECT_EQ(machine->ordersManger.Get(), static_cast<IFoodOrders*>(orders)) << machine->name();
        if (!machine->isDrinkMachine) continue;
        ++drinkMachines;
        // Drink types follow one another in the enum starting at Soda, so Soda gives 0 and the
        // next gives 1. Changing that order would match machines with the wrong queues.
        const auto index = static_cast<std::size_t>(static_cast<int>(machine->foodMachineType) - static_cast<int>(FoodType::Soda));
        EXPECT_EQ(machine->drinkMachineQueue.Get(), static_cast<IDrinkMachineQueue*>(queues->drinkMachineQueues[index].Get()));
    }
    EXPECT_EQ(drinkMachines, 3);

    // An open dine-in order is the machine's demand at once.
    FoodProductionMachine* burger = FoodProductionManager::Instance()->Machine(FoodType::Burger);
    ASSERT_NE(burger, nullptr);
    const int before = burger->GetRequiredItemsCount();
    // The order goes straight into the open list, without a customer, and no frame is stepped
    // before the demand is read. Two burgers raise it by 2, and lowering the line's count to 1
    // leaves it one above the baseline.
    orders->diningOrders.push_back(std::make_shared<Order>(Order{"a", {{FoodType::Burger, 2}}}));
    EXPECT_EQ(burger->GetRequiredItemsCount(), before + 2);
    orders->diningOrders.front()->foodOrders[0].foodCount -= 1;
    EXPECT_EQ(burger->GetRequiredItemsCount(), before + 1);

    // The bubble draws one line element per order line; a destroyed line
    // leaves its food's icon list.
    Customer* customer = CustomerSpawner::Instance()->SpawnSingleCustomer();
    world->StepFrame();
    auto* bubble = customer->customerOrderUIManager.Get();
    const Order order{"b", {{FoodType::Fries, 2}, {FoodType::Soda, 1}}};
    bubble->ShowOrderUI(&order);
    world->StepFrame();
    ASSERT_EQ(bubble->instantiatedUIPrefabs.size(), 2u);
    EXPECT_EQ(bubble->instantiatedUIPrefabs[0]->orderCountText->text(), "2");
    EXPECT_EQ(bubble->instantiatedUIPrefabs[0]->foodType, FoodType::Fries);
    auto* icons = AllFoodModelChangerInSceneAccordingToItsLevel::Instance()->OrderIconList(FoodType::Fries);
    ASSERT_NE(icons, nullptr);
    // The size is noted while the fries line is still shown, so that exactly one icon can be
    // missed after it is destroyed.
    const std::size_t listed = icons->size();
    EXPECT_GE(listed, 1u);
    // A null order clears the bubble, and the frame after it lets the destroyed lines drop out of
    // the icon list.
    bubble->ShowOrderUI(nullptr);
    world->StepFrame();
    EXPECT_TRUE(bubble->instantiatedUIPrefabs.empty());
    EXPECT_EQ(icons->size(), listed - 1);

    static_cast<IFoodOrders*>(orders)->SetDrinkAvailable(true);
    static_cast<IFoodOrders*>(orders)->SetDrinkAvailable(false);
    EXPECT_TRUE(orders->isDrinkAvailable) << "never cleared";
}

TEST(CustomersSceneTest, AKioskOrderRaisesTheBurgerDemandUntilTheCustomerGivesUp) {
    auto world = LaunchAfterOnboarding(1);
    FoodProductionMachine* burger = FoodProductionManager::Instance()->Machine(FoodType::Burger);
    ASSERT_NE(burger, nullptr);
    // Demand before anyone orders; later values are compared with it, so the test does not depend
    // on what the restaurant already needs.
    const int before = burger->GetRequiredItemsCount();
    // A canvas that does not exist and one that is inactive both count as no badge.
    auto badgeShown = [&] { return burger->ordersCanvas && burger->ordersCanvas->activeSelf(); };
    EXPECT_FALSE(badgeShown()) << "no demand yet";

    Engine::Ref<Customer> customer(CustomerSpawner::Instance()->SpawnSingleCustomer());
    ASSERT_TRUE(customer);
    // Allows up to 3600 frames, a minute at 60 frames a second, for the walk to the kiosk and the
    // order. The ASSERT after it tells a timeout apart from an order.
    for (int frame = 0; frame < 60 * 60 && !customer->thisCustomersFoodOrder; ++frame) world->StepFrame();
    ASSERT_TRUE(customer->thisCustomersFoodOrder) << "ordered at the kiosk";
    int burgers = 0;
    // Adds up every burger line, so the expected demand holds whatever amount was drawn and
    // however the order is split.
    for (const FoodOrder& line : customer->thisCustomersFoodOrder->foodOrders)
        if (line.foodType == FoodType::Burger) burgers += line.foodCount;
    ASSERT_GT(burgers, 0) << "only burgers are on offer in a new restaurant";

    EXPECT_EQ(burger->GetRequiredItemsCount(), before + burgers);
    EXPECT_TRUE(badgeShown());
    ASSERT_TRUE(burger->orderCountText);
    EXPECT_EQ(burger->orderCountText->text(), std::to_string(before + burgers));

    // Waiting with nothing served: the patience runs out and the order is withdrawn.
    CustomerMover& mover = *customer->customerMover;
    // Up to 200 s at 60 frames a second, which leaves about 20 s beyond the 180 s of patience for
    // reaching the waiting place.
    for (int frame = 0; frame < 60 * 200 && !mover.canCheckIfReachedOut; ++frame) world->StepFrame();
    ASSERT_TRUE(mover.canCheckIfReachedOut) << "gave up";
    // The demand is back in the very frame the customer gives up, whereas the badge needs the
    // refresh interval, plus 0.05 s, to catch up.
    EXPECT_EQ(burger->GetRequiredItemsCount(), before);
    // The badge follows on the orders' next refresh beat.
    world->Advance(OrdersManger::DemandRefreshSeconds + 0.05f);
    EXPECT_FALSE(badgeShown()) << "the badge goes with the demand";
}

TEST(CustomersSceneTest, CarCustomersWithNoParkedCarLeaveByARandomExitAndThatIsLoggedOnce) {
    auto world = LaunchAfterOnboarding(1);
    auto* registry = GlobalVariablesContainer::Instance();
    ASSERT_NE(registry, nullptr);
    std::vector<Engine::Vector3> exits;
    // Positions are copied so that each customer's destination can be matched against them later.
    for (const auto& exit : registry->customerExitPoints) exits.push_back(exit->position());
    ASSERT_EQ(exits.size(), 2u);

    // Capturing begins after the launch, so messages from loading the scene do not enter the
    // counts.
    Engine::Testing::LogCapture log;
    Customer* bus = CustomerSpawner::Instance()->SpawnSingleCustomer();
    world->StepFrame();
    bus->customerMover->MakeCustomerMoveOut(false);
    EXPECT_FALSE(log.Contains("No parked car")) << "bus customers need no car";

    std::map<std::size_t, int> used;
    for (int i = 0; i < 12; ++i) {
        Customer* customer = CustomerSpawner::Instance()->SpawnSingleCustomer();
        ASSERT_NE(customer, nullptr);
        world->StepFrame();
        // The flag is cleared after spawning to turn this one into a car customer; the customer
        // above keeps it and must leave without the warning.
        customer->isBusRvCustomers = false;
        customer->customerMover->MakeCustomerMoveOut(false);
        const Engine::Vector3 target = customer->customerMover->navMeshAgent->destination();
        // Only x and z are compared, within 0.01, so a difference in height between the exit point
        // and the agent's destination does not matter.
        const auto hit = std::find_if(exits.begin(), exits.end(), [&](const Engine::Vector3& exit) {
            return std::abs(exit.x - target.x) < 0.01f && std::abs(exit.z - target.z) < 0.01f;
        });
        ASSERT_NE(hit, exits.end()) << "walks to an exit point, not where it stands";
        ++used[static_cast<std::size_t>(hit - exits.begin())];
        EXPECT_TRUE(customer->customerMover->canCheckIfReachedOut);
    }
    // Twelve draws give both exits ample chance to come up: at even odds, one would be missed
    // about once in 2048 runs.
    EXPECT_EQ(used.size(), 2u) << "the exit is drawn, not always the first";
    // Twelve customers lack a car, yet one warning is expected, so the message must not repeat per
    // customer.
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "No parked car"), 1u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "No exit point"), 0u);

    auto* spawner = CustomerSpawner::Instance();
    // Setting a destination does not prove arrival, so the customers get up to 120 s at 60 frames
    // a second to walk out and leave the spawner's list.
    for (int frame = 0; frame < 60 * 120 && !spawner->spawnedCustomers.empty(); ++frame) world->StepFrame();
    EXPECT_TRUE(spawner->spawnedCustomers.empty()) << "everyone reached an exit and left";
}

}  // namespace
}  // namespace Game
