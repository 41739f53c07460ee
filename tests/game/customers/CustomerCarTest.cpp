/*
 * Follows cars through their whole stay: joining the waiting queue, taking a parking slot, paying,
 * letting people out, filling up again and driving off. The tests play real frames until a car has
 * parked, while boarding is done by direct calls, so who boards which car doesn't depend on
 * walking times. Cars can be destroyed while frames run, so weak references are held across long
 * waits. The queue, the slots and the parking manager are checked together, since a freed slot
 * must pass straight to the next car.
 */
#include "game/customers/CustomerCar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/spline/SplineFollower.h"
#include "game/customers/CarModel.h"
#include "game/customers/ParkingBarrier.h"
#include "game/customers/WheelRotator.h"
#include "tests/game/customers/CarParkWorld.h"

namespace Game {
namespace {

using Testing::CarParkWorld;

class CustomerCarTest : public ::testing::Test {
protected:
    // The count of open slots is set in the save before launch, so the scene starts with them
    // instead of unlocking them in play.
    void Launch(std::int32_t slots) {
        corner.Launch([slots](AllSaveDatas& save) { save.parkingAreaDatas.slotUnlockedCount = slots; });
    }
    // A new car, stepped until it has started and taken its place.
    CustomerCar* Spawn() {
        // A spawn request can be refused when the queue is full, so success is read from the
        // number of cars. The new car is taken to be the last one found.
        const std::size_t before = corner.Cars().size();
        corner.cars->SpawnCar();
        corner.world->StepFrame();
        const std::vector<CustomerCar*> cars = corner.Cars();
        return cars.size() > before ? cars.back() : nullptr;
    }
    CustomerCar* SpawnAndPark() {
        CustomerCar* car = Spawn();
        if (car == nullptr) return nullptr;
        // The reference empties if the car is destroyed during the wait, and null is then
        // returned. If the time merely runs out, the car comes back unparked, so tests that depend
        // on it check its state or slot.
        Engine::Ref<CustomerCar> held(*car);
        corner.AdvanceUntil([&] { return held && held->carReachedToParkingSlot; }, 20.0f);
        return held.Get();
    }
    std::vector<CustomerCar*> QueuedCars() const {
        std::vector<CustomerCar*> queued;
        // A free waiting slot adds a null entry, which keeps index 0 as the front of the queue.
        for (const auto& slot : corner.cars->carWaitingQueueSlots)
            queued.push_back(slot->carInThisSlot ? slot->carInThisSlot->GetComponent<CustomerCar>() : nullptr);
        return queued;
    }
    // One customer walks back: the first parked car with a free place books it, and it boards.
    CustomerCar* BoardOne() {
        CustomerCar* car = corner.park->GetCarWithEmptySeats();
        // The call inside the condition does the booking, so it must happen exactly once per
        // customer. The call after it counts that customer as back, and the last one sends the car
        // away.
        if (car == nullptr || car->GetPointsToTheCar() == nullptr) return nullptr;
        car->CheckAllCustomerReturned();
        return car;
    }

    CarParkWorld corner;
};

TEST_F(CustomerCarTest, WithNoOpenSlotCarsFillTheQueueAndStayUntilASlotOpens) {
    Launch(0);
    std::vector<CustomerCar*> made;
    // Six requests yield four cars, one per waiting slot. The 3 s between them let a car move up
    // and clear the back.
    for (int i = 0; i < 6; ++i) {
        if (CustomerCar* car = Spawn()) made.push_back(car);
        corner.world->Advance(3.0f);
    }
    ASSERT_EQ(made.size(), 4u) << "no car while the last waiting slot is taken";
    corner.world->Advance(10.0f);
    EXPECT_EQ(QueuedCars(), made) << "front first, in the order they came";
    for (CustomerCar* car : made) {
        EXPECT_FALSE(car->isCarMoving);
        EXPECT_FALSE(car->myParkingSlot);
    }
    EXPECT_EQ(made[0]->transform().position(), corner.cars->carWaitingQueueSlots[0]->GetSlotPosition());

    // The expectations that follow run before another frame is stepped, so the front car must
    // receive its slot within this call. It must also have left the queue and begun to follow its
    // path.
    corner.park->UnlockNextSlot();
    EXPECT_EQ(made[0]->myParkingSlot.Get(), corner.park->allParkingSlots[0].Get()) << "the front car goes in at once";
    EXPECT_EQ(corner.park->allParkingSlots[0]->carInThisSlot.Get(), made[0]);
    EXPECT_FALSE(made[0]->carWaitingQueueSlot);
    EXPECT_TRUE(made[0]->splineFollower->enabled());
    EXPECT_TRUE(made[1]->isCarMoving) << "the next moves up";
    corner.world->Advance(15.0f);
    // One unlock from a count of 0 is enough for three cars to park. The fourth has moved to the
    // front of the queue and waits there.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(made[static_cast<std::size_t>(i)]->carReachedToParkingSlot) << i;
    EXPECT_EQ(QueuedCars()[0], made[3]);
    EXPECT_FALSE(made[3]->isCarMoving);
    EXPECT_NE(Spawn(), nullptr) << "the back of the queue is free again";
}

TEST_F(CustomerCarTest, BodiesCycleFromTheFirstInEveryWorld) {
    // The second pass shows that the cycle belongs to the world. A counter surviving from the
    // first would stand at 4 and start the second world with body 4 % 3 = 1.
    for (int world = 0; world < 2; ++world) {
        CarParkWorld fresh;
        fresh.Launch([](AllSaveDatas& save) { save.parkingAreaDatas.slotUnlockedCount = 0; });
        std::vector<std::string> bodies;
        for (int i = 0; i < 4; ++i) {
            fresh.cars->SpawnCar();
            fresh.world->StepFrame();
            CustomerCar* car = fresh.Cars().back();
            ASSERT_TRUE(car->carModel);
            bodies.push_back(car->carModel->name());
            fresh.world->Advance(3.0f);
        }
        const auto& prefabs = fresh.Cars().front()->carPrefabs;
        // rfind with position 0 is a starts-with test, because the instance's name may continue
        // after the prefab's. Four cars over three bodies make car 3 repeat body 0.
        for (std::size_t i = 0; i < bodies.size(); ++i)
            EXPECT_EQ(bodies[i].rfind(prefabs[i % 3]->name(), 0), 0u) << "car " << i << " has " << bodies[i];
    }
}

TEST_F(CustomerCarTest, AParkedCarPaysTheFeeOnceAndLetsTwoOrThreeOut) {
    // Each pass gets its own world, so cash and parked-car counts don't carry over from the run
    // without the boost.
    for (const bool boost : {false, true}) {
        CarParkWorld fresh;
        fresh.Launch([](AllSaveDatas& save) {
            save.parkingAreaDatas.slotUnlockedCount = 3;
            save.parkingAreaDatas.bushes.currentValue = 2.0;
        });
        // Replaces the wallet's own check for the boost, so the doubled fee of 14 instead of 7 can
        // be tested without starting a real boost.
        if (boost) fresh.wallet->twoXEarningActive = [] { return true; };
        const double before = fresh.wallet->CashCount();
        fresh.cars->SpawnCar();
        fresh.world->StepFrame();
        CustomerCar* car = fresh.Cars().back();
        EXPECT_TRUE(car->carModel->wheelRotators[0]->enabled()) << "wheels turn on the road";
        Engine::Ref<CustomerCar> held(*car);
        fresh.AdvanceUntil([&] { return held->carReachedToParkingSlot; }, 20.0f);
        ASSERT_TRUE(car->carReachedToParkingSlot);
        EXPECT_EQ(fresh.wallet->CashCount() - before, boost ? 14.0 : 7.0);
        EXPECT_FALSE(car->carModel->wheelRotators[0]->enabled()) << "and stop in the slot";
        EXPECT_FALSE(car->splineFollower->enabled());
        EXPECT_GE(car->totalCustomerCount, 2);
        EXPECT_LE(car->totalCustomerCount, 3);
        EXPECT_EQ(car->transform().position(), fresh.park->allParkingSlots[0]->transform().position());
        fresh.world->Advance(0.6f);
        EXPECT_EQ(fresh.Passengers().size(), static_cast<std::size_t>(car->totalCustomerCount));
        // A long wait in the slot, to show that the fee is tied to arriving and is not charged
        // again while the car stands there.
        fresh.world->Advance(60.0f);
        EXPECT_EQ(fresh.wallet->CashCount() - before, boost ? 14.0 : 7.0) << "once per car";
        EXPECT_EQ(fresh.cars->carsParked, 1);
    }
}

TEST_F(CustomerCarTest, TheBarrierLiftsForACarPassingAndDropsBehindIt) {
    Launch(3);
    ParkingBarrier* barrier = corner.world->FindObjectOfType<ParkingBarrier>();
    ASSERT_NE(barrier, nullptr);
    CustomerCar* car = Spawn();
    ASSERT_NE(car, nullptr);
    const Engine::Quaternion up = Engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f);
    bool lifted = false;
    Engine::Ref<CustomerCar> held(*car);
    // The barrier is open only while the car passes, so its angle is sampled before each frame and
    // remembered. Looking once after parking would find it closing or closed.
    corner.AdvanceUntil([&] {
        lifted = lifted || Engine::Quaternion::Angle(barrier->blocker->localRotation(), up) < 1.0f;
        return held->carReachedToParkingSlot;
    }, 20.0f);
    EXPECT_TRUE(lifted);
    // One second is the time allowed for the arm to come back to within half a degree of level.
    corner.world->Advance(1.0f);
    EXPECT_LT(Engine::Quaternion::Angle(barrier->blocker->localRotation(), Engine::Quaternion::identity()), 0.5f);
}

TEST_F(CustomerCarTest, BoardersFillTheFirstParkedCarAndEachCarLeavesWhenItsCountIsBack) {
    Launch(3);
    CustomerCar* a = SpawnAndPark();
    CustomerCar* b = SpawnAndPark();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->myParkingSlot.Get(), corner.park->allParkingSlots[1].Get());
    const std::int32_t seatsA = a->totalCustomerCount;
    const std::int32_t seatsB = b->totalCustomerCount;

    // Door points in order; a full car is no longer offered.
    EXPECT_EQ(a->GetPointsToTheCar(), a->customerSpawnPoints[0].Get());
    EXPECT_EQ(a->GetPointsToTheCar(), a->customerSpawnPoints[1].Get());
    // The car holds two or three people at random, so the third point is asked for only when there
    // is a third seat. Otherwise the call would return null.
    if (seatsA == 3) {
        EXPECT_EQ(a->GetPointsToTheCar(), a->customerSpawnPoints[2].Get());
    }
    // Bookings alone make the car full; nobody has come back yet, and the car is still in its
    // slot.
    EXPECT_TRUE(a->carHousefull);
    EXPECT_EQ(a->GetPointsToTheCar(), nullptr);
    EXPECT_EQ(corner.park->GetCarWithEmptySeats(), b) << "whoever walks out next boards the other car";

    // B's family boards first: they fill B, then the rest of A's count comes back to A.
    for (std::int32_t i = 0; i < seatsB; ++i) EXPECT_EQ(BoardOne(), b);
    EXPECT_FALSE(corner.park->allParkingSlots[1]->carInThisSlot) << "B left when its count was back";
    EXPECT_TRUE(b->splineFollower->enabled());
    EXPECT_EQ(corner.park->GetCarWithEmptySeats(), nullptr);
    // A's seats were booked above, so only the returns are counted here. BoardOne could not be
    // used, since a full car is not offered.
    for (std::int32_t i = 0; i < seatsA; ++i) a->CheckAllCustomerReturned();
    EXPECT_FALSE(corner.park->allParkingSlots[0]->carInThisSlot);
    // A has already left its slot. Repeating the return and the exit must not disturb that: both
    // cars still drive out below, and the slots accept new cars.
    a->CheckAllCustomerReturned();
    a->GetOutFromParkingSlot();

    // Both drive out and are gone at the end of the way out.
    Engine::Ref<CustomerCar> heldA(*a), heldB(*b);
    corner.AdvanceUntil([&] { return !heldA && !heldB; }, 30.0f);
    EXPECT_FALSE(heldA);
    EXPECT_FALSE(heldB);
    EXPECT_EQ(corner.cars->carsParked, 2);
    EXPECT_NE(SpawnAndPark(), nullptr) << "the slots take cars again";
}

TEST_F(CustomerCarTest, LeavingCustomersBoardTheCarParkedLongestNotTheFirstSlots) {
    Launch(3);
    CustomerCar* a = SpawnAndPark();
    CustomerCar* b = SpawnAndPark();
    ASSERT_NE(b, nullptr);
    for (std::int32_t i = 0; i < a->totalCustomerCount; ++i) EXPECT_EQ(BoardOne(), a);
    corner.world->Advance(1.0f);
    CustomerCar* c = SpawnAndPark();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->myParkingSlot.Get(), corner.park->allParkingSlots[0].Get()) << "the first slot is free again";
    // A left slot 0 and C took it, yet B in slot 1 has stood longer. A search by slot index would
    // offer C here, and with steady arrivals B might never fill.
    EXPECT_EQ(corner.park->GetCarWithEmptySeats(), b) << "a new car in the first slot does not starve the older one";
    for (std::int32_t i = 0; i < b->totalCustomerCount; ++i) EXPECT_EQ(BoardOne(), b);
    EXPECT_EQ(corner.park->GetCarWithEmptySeats(), c);
}

TEST_F(CustomerCarTest, ACarWaitingForASlotTakesTheOneALeavingCarFrees) {
    Launch(1);
    CustomerCar* first = SpawnAndPark();
    ASSERT_NE(first, nullptr);
    CustomerCar* second = Spawn();
    ASSERT_NE(second, nullptr);
    corner.world->Advance(10.0f);
    EXPECT_FALSE(second->myParkingSlot) << "it keeps its waiting slot";
    EXPECT_EQ(QueuedCars()[0], second);
    // The last boarding empties the only slot. No frame runs before the next check, so the waiting
    // car must be given the slot inside that same call.
    for (std::int32_t i = 0; i < first->totalCustomerCount; ++i) BoardOne();
    EXPECT_EQ(second->myParkingSlot.Get(), corner.park->allParkingSlots[0].Get());
    Engine::Ref<CustomerCar> held(*second);
    corner.AdvanceUntil([&] { return held->carReachedToParkingSlot; }, 20.0f);
    EXPECT_TRUE(second->carReachedToParkingSlot);
}

}  // namespace
}  // namespace Game
