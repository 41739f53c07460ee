// The counters the game raises from stored values, each at the top of its
// type on the real restaurant: the next raise keeps it there instead of
// wrapping to a negative count that the next launch would lose.
#include "engine/storage/Prefs.h"
#include "game/customers/CustomerDataManager.h"
#include "game/customers/CustomerMover.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/kitchen/FoodProductionManager.h"
#include "tests/game/seats/SeatsFixture.h"

#include <functional>
#include <limits>

namespace Game::Testing {
namespace {

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

using StoredCountersTest = SeatsFixture;

TEST_F(StoredCountersTest, EachCounterRaisedAtItsMaximumStaysThere) {
    AllSaveDatas& state = save().allSaveDatas;
    // A customer who took one item and pays for it.
    auto paying = [&](bool vip) -> CustomerMover& {
        Customer& customer = NewCustomer(vip);
        customer.foodItemsCount = 1;
        return *customer.customerMover;
    };
    struct Counter {
        const char* name;
        std::function<std::int32_t&()> value;
        std::function<void()> raise;
    };
    const Counter counters[] = {
        {"diningcustomersServed", [&]() -> std::int32_t& { return state.diningcustomersServed; },
         [&] { paying(false).RewardFromCustomer(false); }},
        {"vipCustomersServed", [&]() -> std::int32_t& { return state.vipCustomersServed; },
         [&] { paying(true).RewardFromCustomer(false); }},
        {"totalNormalCustomers", [&]() -> std::int32_t& { return state.totalNormalCustomers; },
         [&] { NewCustomer().customerMover->MakeCustomerMoveOut(false); }},
        {"OrderMachineUsed", []() -> std::int32_t& { return OrderAndPayMachineManager::totalCustomerOrdered; },
         [] { OrderAndPayMachineManager::Instance()->IncreaseAndSaveCustomerOrderedCount(); }},
    };
    for (const Counter& counter : counters) {
        counter.value() = Max;
        counter.raise();
        EXPECT_EQ(counter.value(), Max) << counter.name;
    }
    EXPECT_EQ(world->prefs().GetInt(OrderAndPayMachineManager::OrderMachineUsedKey), Max);

    // Four served counts at the top add up to the top, not below zero.
    state.drivethruCustomersServed = Max;
    state.droneCustomersServed = Max;
    EXPECT_EQ(CustomerDataManager::Instance()->GetTotalCountOfCustomersServed(), Max);
}

}  // namespace
}  // namespace Game::Testing
