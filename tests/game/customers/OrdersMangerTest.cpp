/*
 * Checks how customer, drive-through and drone orders are composed, counted, found, removed and
 * recycled, and when the HUD marks and machine displays refresh. The fixture builds an
 * OrdersManger in a small test world, with a fake machine registry that supplies foods, drinks and
 * loads and records what it is asked. Tests set the served count, the drink switch or the deck of
 * order kinds, then place orders and inspect the result. Because sizes and foods are drawn at
 * random, many tests repeat the draw and check bounds or the full set of outcomes.
 */
#include "game/customers/OrdersManger.h"

#include "engine/random/Random.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "game/core/SaveDatasManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <set>
#include <vector>

namespace Game {
namespace {

// The production registry as order building sees it.
class MachineLoads : public Engine::Component, public IMachineLoads {
public:
    std::vector<FoodType> foods;
    std::vector<FoodType> drinks;
    std::map<FoodType, std::int32_t> loads;
    // One entry per load query, holding the foods in the order they were passed. It is mutable
    // because the query it records is const.
    mutable std::vector<std::vector<FoodType>> asked;
    int refreshes = 0;

    const std::vector<FoodType>& AvailableFoodTypes() const override { return foods; }
    const std::vector<FoodType>& AvailableDrinkTypes() const override { return drinks; }
    // Foods that were not asked about stay at NoMachineLoad, while a food asked about without an
    // entry in loads counts as 0. With loads holding Burger at 5, asking for Burger and Fries
    // gives 5 and 0, and NoMachineLoad everywhere else.
    MachineLoadTable GetCurrentOrdersCountOnMachines(const std::vector<FoodType>& types) const override {
        asked.push_back(types);
        MachineLoadTable answer;
        answer.fill(NoMachineLoad);
        for (FoodType type : types) answer[static_cast<std::size_t>(type)] = loads.count(type) ? loads.at(type) : 0;
        return answer;
    }
    void UpdateAllMachinesOrderUI() override { ++refreshes; }
};

class Panel : public Engine::Component, public IOrderChannelPanel {
public:
    // Returned by ManageOrderPopUp, so a test decides whether the panel reports a waiting order.
    bool waiting = false;
    bool ManageOrderPopUp() override { return waiting; }
};

// Adds up pieces, not lines: an order of 2 Burgers and 1 Fries gives 3.
int Items(const Order& order) {
    int total = 0;
    for (const FoodOrder& line : order.foodOrders) total += line.foodCount;
    return total;
}

// Relies on the numeric order of FoodType, with drinks at 7 and above. Inserting a food into the
// enum would shift this border.
bool IsDrink(FoodType type) { return static_cast<int>(type) >= 7; }

class OrdersMangerTest : public ::testing::Test {
protected:
    // The components are wired inside one Build call, before the first frame runs. The food and
    // drink lists are filled after that frame, so the manager's first refresh sees an empty
    // registry. The names in the loop must keep their order, since marks[0] to marks[2] are
    // assigned by position.
    OrdersMangerTest() {
        world->Build([&] {
            save = &world->CreateGameObject("Save").AddComponent<SaveDatasManager>(*prefs, AllSaveDatas{});
            Engine::GameObject& object = world->CreateGameObject("Orders");
            loads = &object.AddComponent<MachineLoads>();
            orders = &object.AddComponent<OrdersManger>();
            orders->foodProductionManager = loads;
            for (const char* name : {"OrdersMark", "DroneMark", "DriveThruMark"}) {
                marks.push_back(&world->CreateGameObject(name));
            }
            orders->orderExcMark = marks[0];
            orders->droneExcMark = marks[1];
            orders->driveThruExcMark = marks[2];
        });
        world->StepFrame();
        loads->foods = {FoodType::Burger, FoodType::Fries};
        loads->drinks = {FoodType::Soda};
    }
    ~OrdersMangerTest() override {
        // The world goes first so that the manager is already destroyed when Instance() is
        // checked. It also goes before prefs, which the save manager was given by reference.
        world.reset();
        EXPECT_EQ(OrdersManger::Instance(), nullptr);
    }

    void Served(int count) { save->allSaveDatas.diningcustomersServed = count; }
    // kind is an output: the manager overwrites it with the kind it chose, which is why tests
    // start it at a different value where that matters.
    std::shared_ptr<Order> Dine(OrderType& kind, bool force = false) { return orders->PLaceCustomerOrder(kind, force); }

    std::unique_ptr<Engine::Prefs> prefs = Engine::Prefs::InMemory();
    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    SaveDatasManager* save = nullptr;
    MachineLoads* loads = nullptr;
    OrdersManger* orders = nullptr;
    std::vector<Engine::GameObject*> marks;
};

// Without drinks each order is plain food and the deck is left untouched, so ten orders later it
// still equals the first one. With drinks on, ten orders use up one deck: exactly two drink-only
// and two to four mixed orders, which leaves four to six with food alone.
TEST_F(OrdersMangerTest, KindsComeFromDecksOnlyOnceDrinksAreAvailable) {
    ASSERT_EQ(orders->generatedOrders.size(), 10u);
    const std::vector<OrderType> firstDeck = orders->generatedOrders;
    for (int i = 0; i < 10; ++i) {
        OrderType kind = OrderType::OnlyDrink;
        const auto order = Dine(kind);
        EXPECT_EQ(kind, OrderType::OnlyFood);
        for (const FoodOrder& line : order->foodOrders) EXPECT_FALSE(IsDrink(line.foodType));
    }
    EXPECT_EQ(orders->generatedOrders, firstDeck);

    orders->isDrinkAvailable = true;
    for (int deck = 0; deck < 3; ++deck) {
        std::map<OrderType, int> seen;
        for (int i = 0; i < 10; ++i) {
            OrderType kind = OrderType::OnlyFood;
            Dine(kind);
            ++seen[kind];
        }
        EXPECT_EQ(seen[OrderType::OnlyDrink], 2) << "deck " << deck;
        EXPECT_GE(seen[OrderType::FoodAndDrink], 2) << "deck " << deck;
        EXPECT_LE(seen[OrderType::FoodAndDrink], 4) << "deck " << deck;
        // The deck is full again right after its tenth card is taken, so a new one is dealt
        // without waiting for the next order.
        EXPECT_EQ(orders->generatedOrders.size(), 10u);
    }
}

TEST_F(OrdersMangerTest, TheDeckFollowsTheWorldsSeedNotTheClock) {
    // Seeding and dealing happen together, so each deck depends on its seed and not on draws made
    // earlier in the test.
    auto deckAfter = [&](std::uint64_t seed) {
        world->random().SetSeed(seed);
        orders->ClearAndGenerateOrdersProbability(40);
        return orders->generatedOrders;
    };
    const std::vector<OrderType> first = deckAfter(7);
    world->fakeClock().AdvanceSeconds(12.345);
    EXPECT_EQ(deckAfter(7), first) << "the clock does not change the deck";
    EXPECT_NE(deckAfter(8), first) << "the seed does";
}

TEST_F(OrdersMangerTest, ItemLimitsFollowTheCustomersServed) {
    // The values fit one item per ten customers, rounded up and held between 1 and 9: 10 served
    // gives 1, 11 gives 2, 25 gives 3 and 81 gives 9. Both 500 and the impossible -5 land on the
    // nearest end.
    const std::vector<std::pair<int, int>> table = {{0, 1}, {10, 1}, {11, 2}, {20, 2}, {25, 3}, {81, 9}, {500, 9}, {-5, 1}};
    for (const auto& [served, limit] : table) {
        Served(served);
        EXPECT_EQ(orders->GetMaxOrderWithCustomerServedCount(), limit) << served << " served";
    }
}

TEST_F(OrdersMangerTest, OrderSizesStayWithinTheirRules) {
    struct Case {
        const char* what;
        int served;
        OrderType kind;
    };
    const std::vector<Case> cases = {
        {"one item at limit 1", 0, OrderType::OnlyFood},
        {"at most 3 items in 2 lines at limit 3", 25, OrderType::OnlyFood},
        {"drink alone at limit 1", 5, OrderType::FoodAndDrink},
        {"one drink line whatever the limit", 81, OrderType::OnlyDrink},
    };
    for (const Case& c : cases) {
        Served(c.served);
        for (int run = 0; run < 40; ++run) {
            orders->isDrinkAvailable = true;
            // Puts the wanted kind at the front of the deck, where the next order takes it, so the
            // case does not depend on the shuffle. The second card keeps the deck from running
            // empty on that draw.
            orders->generatedOrders = {c.kind, OrderType::OnlyFood};
            OrderType kind = OrderType::OnlyFood;
            const auto order = Dine(kind);
            ASSERT_EQ(kind, c.kind) << c.what;
            const auto& lines = order->foodOrders;
            switch (c.kind) {
                case OrderType::OnlyFood:
                    EXPECT_LE(Items(*order), orders->GetMaxOrderWithCustomerServedCount()) << c.what;
                    EXPECT_LE(lines.size(), 2u) << c.what;
                    for (const FoodOrder& line : lines) EXPECT_GE(line.foodCount, 1) << c.what;
                    break;
                // With 5 served the limit is 1, and the drink uses it up, so a mixed order shrinks
                // to a single Soda with no food line.
                case OrderType::FoodAndDrink:
                    ASSERT_EQ(lines.size(), 1u) << c.what;
                    EXPECT_EQ(lines[0], (FoodOrder{FoodType::Soda, 1})) << c.what;
                    break;
                // The limit is 9 here, yet a drink-only order stays between 1 and 3 pieces. Soda
                // is the one drink on offer, so a second line would have to repeat it.
                case OrderType::OnlyDrink:
                    ASSERT_EQ(lines.size(), 1u) << c.what;
                    EXPECT_EQ(lines[0].foodType, FoodType::Soda) << c.what;
                    EXPECT_GE(lines[0].foodCount, 1) << c.what;
                    EXPECT_LE(lines[0].foodCount, 3) << c.what;
                    break;
            }
        }
    }
}

// 15 served gives a limit of 2. The first line takes both missing items at once, so {1} and {1, 1}
// must not occur, while a second line may still add one more piece and bring the order to 3. The
// set comparison needs both shapes to turn up within the 60 runs.
TEST_F(OrdersMangerTest, ADriveThruLineAtLimitTwoTakesAllThatIsMissing) {
    Served(15);
    std::set<std::vector<int>> shapes;
    for (int run = 0; run < 60; ++run) {
        const auto order = orders->PlaceOrder(false, false, false, 0);
        std::vector<int> counts;
        for (const FoodOrder& line : order->foodOrders) counts.push_back(line.foodCount);
        shapes.insert(counts);
    }
    EXPECT_EQ(shapes, (std::set<std::vector<int>>{{2}, {2, 1}}));
    // PlaceOrder hands the order back without listing it among the dining orders.
    EXPECT_TRUE(orders->diningOrders.empty());
}

// The limit rises with both arguments: (0, 0) gives 3, (1, 3) gives 6, and with a first argument
// of 4 each step of the second adds one, from 9 up to 12.
TEST_F(OrdersMangerTest, DroneLimitsGrowWithTheFoodMachines) {
    EXPECT_EQ(orders->GetDroneOrderMaxCount(0, 0), 3);
    EXPECT_EQ(orders->GetDroneOrderMaxCount(1, 3), 6);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(orders->GetDroneOrderMaxCount(4, k), 9 + k);
    // The smallest and largest draws are compared exactly, so both ends, 24 and 36, have to appear
    // among the 400 draws, and nothing may fall outside them.
    std::set<int> vip;
    for (int i = 0; i < 400; ++i) vip.insert(orders->GetDroneOrderMaxCountForVip(4));
    EXPECT_EQ(*vip.begin(), 24);
    EXPECT_EQ(*vip.rbegin(), 36);

    loads->foods = {FoodType::Burger, FoodType::Fries, FoodType::Chicken, FoodType::Donut};
    const auto offer = orders->PlaceOrder(false, false, true, 2);
    EXPECT_GE(Items(*offer), 1);
    EXPECT_LE(offer->foodOrders.size(), 4u);
}

// One candidate is dropped before the random pick, and the 200 draws must produce exactly the
// remaining foods. With Pizza at 9, Burger at 1 and Fries at 0, Pizza goes. With no loads at all,
// the last in the list goes. In the duplicate case just one Burger entry is removed, so Burger can
// still be picked through the other.
TEST_F(OrdersMangerTest, TheMostLoadedCandidateIsNeverChosen) {
    struct Case {
        const char* what;
        std::vector<FoodType> candidates;
        std::map<FoodType, std::int32_t> loads;
        std::set<FoodType> chosen;
    };
    const std::vector<Case> cases = {
        {"highest load dropped", {FoodType::Pizza, FoodType::Burger, FoodType::Fries}, {{FoodType::Pizza, 9}, {FoodType::Burger, 1}}, {FoodType::Fries, FoodType::Burger}},
        {"equal loads drop the last listed", {FoodType::Pizza, FoodType::Burger, FoodType::Fries}, {}, {FoodType::Pizza, FoodType::Burger}},
        {"a forced Burger listed twice drops one copy", {FoodType::Burger, FoodType::Fries, FoodType::Burger}, {{FoodType::Burger, 5}}, {FoodType::Fries, FoodType::Burger}},
    };
    for (const Case& c : cases) {
        loads->loads = c.loads;
        loads->asked.clear();
        std::set<FoodType> chosen;
        for (int i = 0; i < 200; ++i) {
                chosen.insert(orders->GetRandomFoodType(c.candidates));
        }
        EXPECT_EQ(chosen, c.chosen) << c.what;
        // Equal sizes of set and list mean no food was repeated in the query. The duplicate case
        // passes three candidates but must ask about two.
        const std::set<FoodType> asked(loads->asked.front().begin(), loads->asked.front().end());
        EXPECT_EQ(asked.size(), loads->asked.front().size()) << c.what << ": each food asked once";
    }
    // A lone candidate is returned without a load query, since there is nothing to compare it
    // with, and an empty list throws.
    loads->asked.clear();
    EXPECT_EQ(orders->GetRandomFoodType({FoodType::Tacos}), FoodType::Tacos);
    EXPECT_TRUE(loads->asked.empty());
    EXPECT_THROW(orders->GetRandomFoodType({}), std::invalid_argument);
}

TEST_F(OrdersMangerTest, OrdersDrawOnTheWorldsGeneratorWithoutReseedingIt) {
    Served(25);
    orders->isDrinkAvailable = true;
    OrderType warmUp = OrderType::OnlyFood;
    orders->PLaceCustomerOrder(warmUp, false);  // the identities' generator takes its seed once
    auto ordersAfter = [&](std::uint64_t seed, double clockSeconds) {
        world->random().SetSeed(seed);
        world->fakeClock().AdvanceSeconds(clockSeconds);
        orders->ClearAndGenerateOrdersProbability(10);
        std::vector<FoodOrder> lines;
        for (int i = 0; i < 20; ++i) {
            OrderType kind = OrderType::OnlyFood;
            for (const FoodOrder& line : orders->PLaceCustomerOrder(kind, false)->foodOrders) lines.push_back(line);
        }
        // The extra draw at the end exposes the generator's position, so two runs match only if
        // their orders also used up the same number of random values.
        return std::make_pair(lines, world->random().Range(0, 1 << 30));
    };
    const auto first = ordersAfter(99, 0.0);
    // Same seed on another millisecond: the same orders, and the generator
    // goes on from where they left it (a clock reseed would not).
    EXPECT_EQ(ordersAfter(99, 0.437), first);
    EXPECT_NE(ordersAfter(100, 0.0), first);
}

// dining and twin are equal in every field but are separate objects, so removing by content would
// take the wrong one. Argument 0 counts Burger alone: two orders of 2 give 4, and the Fries are
// left out. The id lookup is case-sensitive and reaches the drive-through list once the dining
// list has no match.
TEST_F(OrdersMangerTest, OpenOrdersAreCountedFoundAndRemovedByIdentity) {
    auto dining = std::make_shared<Order>(Order{"same", {{FoodType::Burger, 2}, {FoodType::Fries, 1}}});
    auto twin = std::make_shared<Order>(*dining);
    auto driveThru = std::make_shared<Order>(Order{"same", {{FoodType::Burger, 4}}});
    orders->diningOrders = {dining, twin};
    orders->driveThruOrders = {driveThru};
    EXPECT_EQ(orders->GetDiningOrdersCount(0), 4);
    EXPECT_EQ(orders->GetDriveThruOrdersCount(0), 4);
    EXPECT_EQ(orders->GetDroneOrdersCount(0), 0);
    EXPECT_EQ(orders->GetAnOrderWithID("same"), dining);
    EXPECT_EQ(orders->GetAnOrderWithID("Same"), nullptr);

    twin->foodOrders[0].foodCount -= 1;  // the customer's copy is the listed one
    EXPECT_EQ(orders->GetDiningOrdersCount(0), 3);
    EXPECT_TRUE(OrdersManger::RemoveOrder(orders->diningOrders, twin.get()));
    ASSERT_EQ(orders->diningOrders.size(), 1u);
    EXPECT_EQ(orders->diningOrders[0], dining);
    // twin is still held by the test, so its address is valid here; a second removal finds nothing
    // and reports false.
    EXPECT_FALSE(OrdersManger::RemoveOrder(orders->diningOrders, twin.get()));
    orders->diningOrders.clear();
    EXPECT_EQ(orders->GetAnOrderWithID("same"), driveThru);
}

// No frame is stepped and the fake clock is not advanced between the orders, so time alone cannot
// tell the ids apart. The pattern wants three numbers joined by colons, the last two with at most
// six digits.
TEST_F(OrdersMangerTest, IdentitiesMadeInOneFrameAreUnique) {
    const std::regex shape(R"((\d+):(\d{1,6}):(\d{1,6}))");
    std::set<std::string> ids;
    for (int i = 0; i < 1000; ++i) {
        OrderType kind = OrderType::OnlyFood;
        const auto order = orders->PLaceCustomerOrder(kind, false);
        ASSERT_TRUE(std::regex_match(order->orderID, shape)) << order->orderID;
        ids.insert(order->orderID);
    }
    EXPECT_EQ(ids.size(), 1000u);
    EXPECT_EQ(orders->diningOrders.size(), 1000u);
}

// Orders are made in the memory of earlier ones nobody holds any more: a held
// order is never taken, and a reused one has a new identity and only its own lines.
TEST_F(OrdersMangerTest, AnOrderIsMadeAgainOnlyOnceNoOneHoldsIt) {
    OrderType kind = OrderType::OnlyFood;
    const std::shared_ptr<Order> held = Dine(kind);
    // A copy by value, so that any later write into the held order shows up as a difference.
    const Order heldAsMade = *held;
    std::shared_ptr<Order> done = Dine(kind);
    // Leaves five lines in the finished order, so lines carried over into its next use would be
    // noticed.
    done->foodOrders.assign(5, {FoodType::Fries, 3});
    const std::string doneID = done->orderID;
    const Order* doneAt = done.get();
    // The list and the test each hold a reference, and both have to let go before the memory can
    // be reused. After that doneAt serves for comparing addresses and must not be dereferenced.
    ASSERT_TRUE(OrdersManger::RemoveOrder(orders->diningOrders, doneAt));
    done.reset();

    const std::shared_ptr<Order> next = Dine(kind);
    EXPECT_EQ(next.get(), doneAt);
    EXPECT_NE(next->orderID, doneID);
    EXPECT_FALSE(next->foodOrders.empty());
    EXPECT_LE(next->foodOrders.size(), static_cast<std::size_t>(OrdersManger::MaxLinesPerOrder));
    EXPECT_EQ(*held, heldAsMade);
    EXPECT_NE(Dine(kind).get(), held.get());
}

TEST_F(OrdersMangerTest, HudMarksAndDemandRefresh) {
    const int first = loads->refreshes;
    EXPECT_EQ(first, 1);  // the first frame refreshes
    world->Advance(1.4f);
    EXPECT_EQ(loads->refreshes, 1);
    world->Advance(0.2f);
    EXPECT_EQ(loads->refreshes, 2);

    orders->ShowOrderHUDExclamationMark();
    for (auto* mark : marks) EXPECT_FALSE(mark->activeSelf());

    // A finished drive-through order lights its own mark and also marks[0], which is on when
    // either channel has something waiting.
    save->allSaveDatas.driveThruOrder.completedOrders.emplace_back();
    orders->ShowOrderHUDExclamationMark();
    EXPECT_TRUE(marks[0]->activeSelf());
    EXPECT_FALSE(marks[1]->activeSelf());
    EXPECT_TRUE(marks[2]->activeSelf());

    Panel* drone = nullptr;
    world->Build([&] { drone = &world->CreateGameObject("DronePanel").AddComponent<Panel>(); });
    drone->waiting = true;
    orders->droneDeliveryOrderUIManager = drone;
    // Emptying the list must switch the drive-through mark off again, while the drone panel alone
    // keeps marks[0] lit.
    save->allSaveDatas.driveThruOrder.completedOrders.clear();
    orders->ShowOrderHUDExclamationMark();
    EXPECT_TRUE(marks[0]->activeSelf());
    EXPECT_TRUE(marks[1]->activeSelf());
    EXPECT_FALSE(marks[2]->activeSelf());
}

}  // namespace
}  // namespace Game
