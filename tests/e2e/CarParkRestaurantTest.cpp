// The car park in the real restaurant: a new game's three slots fill and
// empty as families drive in, eat and drive off, with the autoplay serving.
#include "app/AutoPlayer.h"
#include "app/RestaurantAutoplay.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerCar.h"
#include "game/customers/CustomerCarSpawner.h"
#include "game/customers/CustomerMover.h"
#include "game/customers/Family.h"
#include "game/customers/ParkingManager.h"
#include "game/customers/ParkingSlot.h"
#include "game/ftue/FTUEManager.h"
#include "game/scene/RestaurantScene.h"
#include "tests/support/RestaurantWorld.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/ReturningPlayer.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace Game {
namespace {

// Counts the slots whose own object is switched on. An empty entry counts as not shown, so a gap
// in the list lowers the result instead of crashing it.
std::size_t ShownParkingSlots(const ParkingManager& park) {
    std::size_t shown = 0;
    for (const auto& slot : park.allParkingSlots) shown += slot && slot->gameObject().activeSelf() ? 1 : 0;
    return shown;
}

TEST(CarParkRestaurantTest, ANewGamesFirstCarParksPaysAndItsFamilyOrders) {
    auto world = TestSupport::LaunchRestaurant();
    ParkingManager* park = ParkingManager::Instance();
    EconomyManager* wallet = EconomyManager::Instance();
    ASSERT_NE(park, nullptr);
    ASSERT_NE(wallet, nullptr);
    EXPECT_EQ(ShownParkingSlots(*park), 3u);
    EXPECT_EQ(park->spotUnlockedCount, 3);

    // Step until the first car stands in its slot, watching the wallet as it pays.
    CustomerCar* parked = nullptr;
    // The wallet is read anew before each frame, so this ends up holding only what came in during
    // the frame that first showed a parked car. With 100 before that frame and 105 after it, the
    // jump is 5; money from earlier frames never enters it.
    double jump = 0.0;
    // 120 * 60 frames are two minutes at sixty frames a second. The loop stops on the very frame
    // the car is seen parked, which the fee check depends on.
    for (int frame = 0; frame < 120 * 60 && parked == nullptr; ++frame) {
        const double before = wallet->CashCount();
        world->StepFrame();
        for (CustomerCar* car : world->FindObjectsOfType<CustomerCar>())
            if (car->carReachedToParkingSlot) parked = car;
        if (parked != nullptr) jump = wallet->CashCount() - before;
    }
    ASSERT_NE(parked, nullptr) << "a car parks within two minutes";
    EXPECT_EQ(jump, 5.0) << "the fee of a new game";
    // Copied out now, because the loop below may run for two more minutes and the raw car pointer
    // is not touched again.
    const std::int32_t family = parked->totalCustomerCount;

    // Its passengers get out, queue and order at a kiosk.
    std::vector<Engine::Ref<Customer>> passengers;
    bool ordered = false;
    for (int frame = 0; frame < 120 * 60 && !ordered; ++frame) {
        world->StepFrame();
        // Filled once, from all the families present in the first frame that has passengers. The
        // list may therefore hold more people than this one car brought, which is why the size
        // below is checked as a minimum.
        if (passengers.empty())
            for (Family* load : world->FindObjectsOfType<Family>())
                for (const auto& customer : load->customers) passengers.push_back(customer);
        // One passenger with an order is enough. The reference is tested first, since a customer
        // may be gone by the time a later frame looks at it.
        for (const auto& customer : passengers)
            if (customer && customer->thisCustomersFoodOrder) ordered = true;
    }
    EXPECT_GE(static_cast<std::int32_t>(passengers.size()), family - 1) << "a VIP among them is no family member";
    EXPECT_TRUE(ordered);
}

TEST(CarParkRestaurantTest, ASaveFromBeforeTheCarParkOpensTheThreeStartingSlots) {
    Engine::Testing::TestWorld world;
    // Both marks go into the preferences before the scene loads, and nothing about the car park is
    // written, so the scene starts as a played game without car park data.
    world.prefs().SetInt(FTUEManager::OnBoardFTUEDone, 1);
    TestSupport::MarkOnboardingDone(world.prefs());
    RestaurantScene::Register(world);
    world.LoadScene(RestaurantScene::BuildIndex);
    world.StepFrame();
    ASSERT_NE(ParkingManager::Instance(), nullptr);
    EXPECT_EQ(ShownParkingSlots(*ParkingManager::Instance()), 3u);
    // The count has to reach the save data too, not just the slots on screen.
    EXPECT_EQ(SaveDatasManager::Instance()->allSaveDatas.parkingAreaDatas.slotUnlockedCount, 3);
}

TEST(CarParkRestaurantTest, OverHalfAnHourEveryCarLeavesAndNoSlotIsHeldForNobody) {
#ifdef RESTAURANT_UNDER_SANITIZERS
    GTEST_SKIP() << "half an hour of simulated play is for the plain suite";
#endif
    auto world = TestSupport::LaunchRestaurant();
    ParkingManager* park = ParkingManager::Instance();
    ASSERT_NE(park, nullptr);
    // A player serves the orders, as the runner's autoplay does.
    App::AutoPlayer autoplay(true);
    App::RestaurantAutoplay::AddActions(autoplay);
    // The address is only a key and is never followed; the reference beside it tells whether the
    // car still exists, and the number is when it was first seen. If a new car takes a dead one's
    // address between two looks, the old entry is swept first and the new car is entered at the
    // next look.
    std::map<const CustomerCar*, std::pair<Engine::Ref<CustomerCar>, double>> seen;
    std::size_t destroyed = 0;
    double longest = 0.0;
    for (int minute = 0; minute < 30; ++minute) {
        for (int frame = 0; frame < 60 * 60; ++frame) {
            // The autoplay acts before the step, so the same frame already plays out what it did.
            autoplay.BeforeFrame(*world);
            world->StepFrame();
            // Looking every 30th frame is twice a simulated second, so the measured stays are
            // exact to about half a second.
            if (frame % 30 != 0) continue;
            const double now = world->time().time();
            for (CustomerCar* car : world->FindObjectsOfType<CustomerCar>()) {
                // A car already in the map keeps its first time, as try_emplace leaves an existing
                // entry alone.
                seen.try_emplace(car, Engine::Ref<CustomerCar>(*car), now);
            }
            for (auto it = seen.begin(); it != seen.end();) {
                if (it->second.first) {
                    ++it;
                    continue;
                }
                // A car first seen at 100 s and gone at 340 s counts as a stay of 240 s.
                longest = std::max(longest, now - it->second.second);
                ++destroyed;
                it = seen.erase(it);
            }
        }
        const double now = world->time().time();
        // Cars still alive have not reached `longest` yet, so a stuck one would go unnoticed
        // there; their age is checked here every minute.
        for (const auto& [car, held] : seen) EXPECT_LT(now - held.second, 15.0 * 60.0) << "minute " << minute;
        // A parked car whose passengers have all boarded has let its slot go.
        for (const auto& slot : park->allParkingSlots) {
            const CustomerCar* car = slot->carInThisSlot.Get();
            if (car == nullptr || !car->carReachedToParkingSlot) continue;
            // With four passengers, three back aboard may still find the car in its slot; four
            // back with the slot still held is a failure.
            EXPECT_LT(car->returnedCustomerCount, car->totalCustomerCount) << "minute " << minute;
        }
    }
    EXPECT_LT(longest, 15.0 * 60.0);
    // `longest` stays 0 when no car ever leaves, so this minimum is what gives the check above its
    // meaning.
    EXPECT_GE(destroyed, 5u) << "the slots fill and empty all day";
    EXPECT_EQ(ShownParkingSlots(*park), 3u);
}

}  // namespace
}  // namespace Game
