/*
 * Tests how items step along a belt, hold at packing junctions, trigger the queue detector and end
 * on the drone pile. A case builds a BeltWorld, lands an item, lets simulated time pass and then
 * reads the links between items and slots. FillLine, JunctionLine and DroneLine prepare the longer
 * setups. Orders and worker states have to be written before the item reaches the junction, since
 * it decides on arrival and looks again only at intervals. Loops build a new world per case so
 * that no state carries over.
 */
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/FoodStack.h"
#include "game/kitchen/belt/FiveFoodOnConveyourBeltDetector.h"
#include "tests/game/belt/BeltWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Game {
namespace {

using Testing::BeltWorld;
using Kind = PackagingWorker::WorkerType;

// Steps until the predicate holds; the simulated seconds it took, or -1.
template <class Pred>
double SecondsUntil(BeltWorld& belt, Pred pred, double limit = 10.0) {
    // Steps before it tests, so success takes at least one frame and is above zero even if the
    // predicate held from the start. Checking for a result greater than zero therefore also rules
    // out a timeout.
    const double start = belt.now();
    while (belt.now() - start < limit) {
        belt.world.StepFrame();
        if (pred()) return belt.now() - start;
    }
    return -1.0;
}

// Requires both links to agree. This can already hold while the item is still travelling to the
// slot, which is why At also compares positions.
bool On(const FoodMoverInConveyorBelt& item, const ArrowSlotInConveyorBelt* slot) {
    return item.arrowSlotInConveyor.Get() == slot && slot->foodInThisSlot.Get() == &item.gameObject();
}

// Standing still on the slot, its step finished.
bool At(const FoodMoverInConveyorBelt& item, const ArrowSlotInConveyorBelt* slot) {
    return On(item, slot) && (item.transform().position() - slot->transform().position()).magnitude() < 1e-4f;
}

// Every test builds its own world: the managers are single instances.
class ConveyorBeltTest : public ::testing::Test {};

TEST_F(ConveyorBeltTest, AFreeBeltCarriesAnItemOneSlotPerMoveTimeAndMarksTheAreaOfEachSlot) {
    BeltWorld belt;
    auto slots = belt.Line({0.0f, 1.0f, 0.0f}, 90.0f, 6);
    // Only the last slot has another area, so the food's area can match it only if the item takes
    // over the area of the slot it enters.
    slots[5]->slotAreaIndex = ArrowSlotInConveyorBelt::DriveThruArea;
    FoodMoverInConveyorBelt& item = belt.Land(*slots[0]);

    const double took = SecondsUntil(belt, [&] { return At(item, slots[5]); });
    // Five steps of 0.15 s, give or take the frame each step starts in.
    EXPECT_NEAR(took, 5 * 0.15, 5 * BeltWorld::Frame + 1e-3);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(slots[i]->IsFree()) << i;
    EXPECT_EQ(item.food->foodInWhichAreaIndex, ArrowSlotInConveyorBelt::DriveThruArea);
    // The end of the line: nothing ahead, the item stays.
    belt.world.Advance(5.0f);
    EXPECT_TRUE(At(item, slots[5]));
}

TEST_F(ConveyorBeltTest, ABlockedItemMovesAtMostTwoSecondsAfterTheSlotAheadFrees) {
    BeltWorld belt;
    auto slots = belt.Line({0.0f, 1.0f, 0.0f}, 90.0f, 3);
    // The front item stands on the last slot with nothing ahead, so it stays and blocks the rear
    // one.
    FoodMoverInConveyorBelt& front = belt.Land(*slots[2]);
    belt.world.StepFrame();
    FoodMoverInConveyorBelt& rear = belt.Land(*slots[0]);
    ASSERT_GT(SecondsUntil(belt, [&] { return At(rear, slots[1]); }), 0.0);
    // Gives the rear item time to try the occupied slot and remember it.
    belt.world.Advance(0.5f);
    EXPECT_EQ(rear.occupiedPreDetectedSlot.Get(), slots[2]);

    // The remembered slot is tried again without a ray: it is taken even
    // with its collider off.
    slots[2]->GetComponent<Engine::BoxCollider>()->SetEnabled(false);
    // The slot is released by hand, before its item is destroyed, so it counts as free from this
    // moment.
    slots[2]->foodInThisSlot = nullptr;
    belt.world.Destroy(front.gameObject());
    const double waited = SecondsUntil(belt, [&] { return On(rear, slots[2]); });
    EXPECT_GT(waited, 0.0);
    // The extra frame is needed because a retry can only happen when a frame is stepped.
    EXPECT_LE(waited, FoodMoverInConveyorBelt::RetrySeconds + BeltWorld::Frame);
    EXPECT_TRUE(slots[1]->IsFree());
}

TEST_F(ConveyorBeltTest, TheNextSlotMustLieWithinFourUnitsAhead) {
    struct Case {
        float gap;
        bool steps;
    };
    // The two gaps lie on either side of the four-unit reach, with everything else equal.
    for (const Case c : {Case{3.9f, true}, Case{4.5f, false}}) {
        BeltWorld local;
        auto slots = local.Line({0.0f, 1.0f, 0.0f}, 0.0f, 2, c.gap);
        FoodMoverInConveyorBelt& item = local.Land(*slots[0]);
        // Much longer than a single 0.15 s step, so an item that can reach the next slot has done
        // so by now.
        local.world.Advance(3.0f);
        EXPECT_EQ(item.arrowSlotInConveyor.Get() == slots[1], c.steps) << "gap " << c.gap;
    }
}

TEST_F(ConveyorBeltTest, AnUnpackedItemHoldsAtTheFinalDiningSlotAndAPackedOnePasses) {
    for (const bool packed : {false, true}) {
        BeltWorld local;
        auto slots = local.Line({0.0f, 1.0f, 0.0f}, 90.0f, 3);
        slots[1]->finalDiningSlot = true;
        FoodMoverInConveyorBelt& first = local.Land(*slots[0]);
        first.packed = packed;
        // The first item must have left slots[0] before the second lands there, because Land
        // overwrites the slot's link.
        local.world.Advance(1.0f);
        FoodMoverInConveyorBelt& second = local.Land(*slots[0]);
        second.packed = packed;
        local.world.Advance(5.0f);
        // Unpacked, the first item stops on the final slot, slots[1], and the second queues behind
        // it on slots[0]. Packed, the first runs on to slots[2] and the second stops behind it on
        // slots[1].
        EXPECT_EQ(first.arrowSlotInConveyor.Get(), packed ? slots[2] : slots[1]) << "packed " << packed;
        EXPECT_EQ(second.arrowSlotInConveyor.Get(), packed ? slots[1] : slots[0]) << "packed " << packed;
    }
}

TEST_F(ConveyorBeltTest, APackedItemStepsOnFromTheDropPointAlongItsOwnForward) {
    BeltWorld belt;
    auto outlet = belt.Line({5.0f, 1.0f, 1.0f}, 0.0f, 2);
    FoodMoverInConveyorBelt& item = belt.Item();
    // The item starts 0.6 short of the first outlet slot and belongs to no slot, so its own
    // position and forward direction are what lead it there.
    item.transform().SetPosition({5.0f, 1.0f, 0.4f});
    item.transform().SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 0.0f));
    // Set beforehand to show that the call clears it; a leftover flag would still mark the item as
    // taken by a packer.
    item.pickedForPacking = true;
    item.FoodPackedReadyToMove();
    EXPECT_TRUE(item.packed);
    EXPECT_TRUE(item.inConveyorBelt);
    EXPECT_FALSE(item.pickedForPacking);
    // Reaching the second slot shows that the item not only enters the outlet but carries on with
    // normal steps.
    EXPECT_GT(SecondsUntil(belt, [&] { return At(item, outlet[1]); }, 3.0), 0.0);
}

// A ten-slot detector, listed from the front of the queue; the check slot
// is where the queue's last item arrives.
class FillLine {
public:
    // Twelve slots leave two spare behind the ten listed ones, so an arrival at the tenth entry
    // still has a slot to come from.
    FillLine() {
        slots = belt.Line({0.0f, 1.0f, 0.0f}, 90.0f, 12);
        belt.world.Build([&] {
            detector = &belt.world.CreateGameObject("Detector").AddComponent<FiveFoodOnConveyourBeltDetector>();
        });
        // Entry k is slots[11 - k]: entry 0 is the end of the line, slots[11], and entry 9 is
        // slots[2].
        for (int i = 11; i >= 2; --i) detector->arrowSlotInConveyorBelts.emplace_back(slots[i]);
        // The listeners hold this fixture's address, so it has to stay where it was built.
        detector->showRvButton.AddPersistent([this] { ++offers; });
        detector->triggerDroneDeliveryFTUE.AddPersistent([this] { ++tutorials; });
    }

    // Fills detector entries [0, full) by hand, then lands an item two slots
    // before entry `full`, which steps onto the check slot there.
    void ArriveAfter(int full) {
        for (int k = 0; k < full; ++k) {
            auto& filler = belt.Item();
            // Only the slot's side of the link is set and the filler is never put on the belt, so
            // it marks the slot as full without moving.
            detector->arrowSlotInConveyorBelts[k]->foodInThisSlot = filler.gameObject();
        }
        // With full = 4, entries 0 to 3 are filled, the check slot is slots[7], which is entry 4,
        // and the item lands on slots[6] and steps onto it.
        ArrowSlotInConveyorBelt* check = slots[11 - full];
        // Both checks sit on the same slot, so one arrival can raise the offer, the tutorial or
        // both.
        check->fiveFoodConveyorBeltCheck = true;
        check->tenthFoodConveyorBeltCheck = true;
        belt.Land(*slots[10 - full]);
        belt.world.Advance(1.0f);
    }

    BeltWorld belt;
    std::vector<ArrowSlotInConveyorBelt*> slots;
    FiveFoodOnConveyourBeltDetector* detector = nullptr;
    int offers = 0;
    int tutorials = 0;
};


TEST_F(ConveyorBeltTest, TheOfferNeedsTheFirstFiveFullAndTheTutorialAllTenBeforeItIsFinished) {
    struct Case {
        int full;  // detector entries full before the arrival (the arrival fills one more)
        bool finished;
        int offers;
        int tutorials;
    };
    // Three full entries become four, too few for the offer. Four become five and raise it. Nine
    // become ten and raise the tutorial too, unless it is stored as finished; that flag does not
    // hold back the offer.
    for (const Case c : {Case{3, false, 0, 0}, Case{4, false, 1, 0}, Case{9, false, 1, 1}, Case{9, true, 1, 0}}) {
        FillLine local;
        // Stored before the arrival, because the arrival is what decides about the tutorial.
        local.belt.world.prefs().SetInt(TutorialKeys::DroneDeliveryFTUEFinished, c.finished ? 1 : 0);
        local.ArriveAfter(c.full);
        EXPECT_EQ(local.offers, c.offers) << c.full << " full";
        EXPECT_EQ(local.tutorials, c.tutorials) << c.full << " full, finished " << c.finished;
    }
    // A gap in the first five keeps the offer back however full the rest is.
    FillLine line;
    auto& entries = line.detector->arrowSlotInConveyorBelts;
    for (std::size_t k = 0; k < entries.size(); ++k)
        if (k != 2) entries[k]->foodInThisSlot = line.belt.Item().gameObject();
    EXPECT_FALSE(line.detector->CheckFiveArrowSlots());
    // Entries 5 to 9 are full here, yet this check fails as well, so the gap at entry 2 counts
    // against it too.
    EXPECT_FALSE(line.detector->CheckSixthArrowSlots());
}

// One junction slot with a drone, a drive-thru and a dining table, and a
// slot after it.
class JunctionLine {
public:
    // slots[0] is where items land, slots[1] is the junction and slots[2] shows that an item was
    // let through. The three tables start with three free workers each, and cases then take
    // workers away.
    JunctionLine() {
        slots = belt.Line({0.0f, 1.0f, 0.0f}, 90.0f, 3);
        junction = slots[1];
        junction->packJunction = true;
        junction->droneDeliveryPackageWorkers = belt.Table(Kind::DronePackingWorker);
        junction->driveThruPackageWorkers = belt.Table(Kind::DriveThruPackingWorker);
        junction->diningPackageWorkers = belt.Table(Kind::DiningPackingWorker);
    }

    // Visits the workers of all three tables; callers pick out one kind by its workerType.
    void ForEachWorker(const std::function<void(PackagingWorker&)>& fn) {
        for (PackagingWorkerTable* table : {junction->droneDeliveryPackageWorkers.Get(),
                                            junction->driveThruPackageWorkers.Get(),
                                            junction->diningPackageWorkers.Get()})
            for (auto& worker : table->packagingWorkers) fn(*worker);
    }

    // Half a second covers two steps of 0.15 s, so an item that is not held has already reached
    // slots[2], while a held one is still on the junction.
    FoodMoverInConveyorBelt& ArriveAtJunction() {
        FoodMoverInConveyorBelt& item = belt.Land(*slots[0]);
        belt.world.Advance(0.5f);
        return item;
    }

    BeltWorld belt;
    std::vector<ArrowSlotInConveyorBelt*> slots;
    ArrowSlotInConveyorBelt* junction = nullptr;
};


TEST_F(ConveyorBeltTest, AnItemWaitsForThePackerOfTheChannelThatNeedsIt) {
    struct Case {
        const char* name;
        bool droneNeeds;
        bool driveThruNeeds;
        bool droneBusy;
        bool diningOutOfMaterial;
        bool waitsForDelivery;
        bool waitsForDining;
    };
    // Delivery and dining are judged separately, so both flags can be set at once. A channel
    // counts only if it has a packer able to work: with the drone's packers busy, its order no
    // longer holds the item, but free dining packers still do.
    for (const Case c : {
             Case{"needed by the drone, dining free too", true, false, false, false, true, true},
             Case{"needed by nobody", false, false, false, false, false, true},
             Case{"needed by the drone, its packers busy", true, false, true, false, false, true},
             Case{"needed by the drive-thru", false, true, false, false, true, true},
             Case{"dining packers without material", false, false, false, true, false, false},
         }) {
        JunctionLine local;
        // The order must exist before the item arrives, since the first decision falls on arrival.
        if (c.droneNeeds) local.belt.DroneWants(FoodType::Burger, 2);
        if (c.driveThruNeeds) local.belt.DriveThruWants(FoodType::Burger, 1);
        local.ForEachWorker([&](PackagingWorker& worker) {
            if (c.droneBusy && worker.workerType == Kind::DronePackingWorker) worker.busyInPacking = true;
            if (c.diningOutOfMaterial && worker.workerType == Kind::DiningPackingWorker) worker.canPackFood = false;
        });
        FoodMoverInConveyorBelt& item = local.ArriveAtJunction();
        const bool waits = c.waitsForDelivery || c.waitsForDining;
        EXPECT_EQ(item.waitToBeGrabbedByDriveThruOrDronePackageWorker, c.waitsForDelivery) << c.name;
        EXPECT_EQ(item.waitToBeGrabbedByDiningPackageWorker(), c.waitsForDining) << c.name;
        // An item with neither flag set must have moved on to slots[2]; one flag is enough to keep
        // it on the junction.
        EXPECT_EQ(item.arrowSlotInConveyor.Get(), waits ? local.junction : local.slots[2]) << c.name;
        EXPECT_EQ(item.waitingAtJunction(), waits) << c.name;
    }
}

TEST_F(ConveyorBeltTest, AJunctionWhosePackersAllSleepIsPassedAtOnce) {
    JunctionLine line;
    auto& belt = line.belt;
    auto& slots = line.slots;
    // The burger is in demand, so only the sleeping packers can be the reason for passing.
    belt.DroneWants(FoodType::Burger, 1);
    line.ForEachWorker([](PackagingWorker& worker) { worker.characterSleepManager->sleeping = true; });
    FoodMoverInConveyorBelt& item = belt.Land(*slots[0]);
    // Two steps and no pause at the junction.
    EXPECT_LT(SecondsUntil(belt, [&] { return At(item, slots[2]); }, 3.0), 2 * 0.15 + 3 * BeltWorld::Frame);
}

TEST_F(ConveyorBeltTest, AWaitingItemLooksAgainSoAStaleFlagCannotHoldTheBelt) {
    JunctionLine line;
    auto& belt = line.belt;
    auto& slots = line.slots;
    FoodMoverInConveyorBelt& item = line.ArriveAtJunction();
    // No order is open, so dining is the one channel that can hold the item here.
    ASSERT_TRUE(item.waitToBeGrabbedByDiningPackageWorker());
    // The packer found free goes to pack something else and never takes it.
    line.ForEachWorker([](PackagingWorker& worker) { worker.busyInPacking = true; });
    const double passed = SecondsUntil(belt, [&] { return On(item, slots[2]); }, 5.0);
    EXPECT_GT(passed, 0.0);
    // No extra frame is allowed for, because part of the waiting interval already ran while the
    // item stood on the junction in ArriveAtJunction.
    EXPECT_LE(passed, FoodMoverInConveyorBelt::RetrySeconds);
    EXPECT_FALSE(item.waitToBeGrabbedByDiningPackageWorker());
}

// The end of a drone line and the drone table.
class DroneLine {
public:
    // The anchor is shifted and turned relative to its table, so a pile placed at the table's own
    // origin or with its rotation would be noticed. In world space it stands at {0.5, 1, 3}.
    DroneLine() {
        slots = belt.Line({0.0f, 1.0f, 0.0f}, 0.0f, 2, 1.0f, ArrowSlotInConveyorBelt::DroneArea);
        slots[1]->finalDroneDeliverySlot = true;
        belt.world.Build([&] {
            table = &belt.world.CreateGameObject("DroneTable");
            table->transform().SetPosition({0.0f, 0.0f, 3.0f});
            Engine::GameObject& anchor = belt.world.CreateGameObject("FoodStackPos", &table->transform());
            anchor.transform().SetLocalPosition({0.5f, 1.0f, 0.0f});
            anchor.transform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
            belt.drones->foodStackPosInTable = anchor.transform();
        });
    }

    // One second is enough for the step to the final slot and the move onto the pile, so slots[0]
    // is free again for the next call.
    FoodMoverInConveyorBelt& Deliver() {
        FoodMoverInConveyorBelt& item = belt.Land(*slots[0]);
        belt.world.Advance(1.0f);
        return item;
    }

    BeltWorld belt;
    std::vector<ArrowSlotInConveyorBelt*> slots;
    Engine::GameObject* table = nullptr;
};

TEST_F(ConveyorBeltTest, TheFirstItemStartsThePileAtTheAnchorAndTheSecondLandsOnItsTop) {
    DroneLine line;
    auto& belt = line.belt;
    DroneMover& drone = belt.DroneWants(FoodType::Burger, 2);
    FoodMoverInConveyorBelt& first = line.Deliver();
    FoodStack* pile = belt.drones->currentFoodStack.Get();
    ASSERT_NE(pile, nullptr);
    EXPECT_EQ(pile->gameObject().name(), FoodMoverInConveyorBelt::FoodStackName);
    // The pile hangs from the table and not from the anchor; it only copies the anchor's position
    // and rotation.
    EXPECT_EQ(pile->transform().parent(), &line.table->transform());
    const Engine::Transform& anchor = *belt.drones->foodStackPosInTable;
    EXPECT_LT((pile->transform().position() - anchor.position()).magnitude(), 1e-4f);
    EXPECT_LT(Engine::Quaternion::Angle(pile->transform().rotation(), anchor.rotation()), 0.01f);
    EXPECT_LT((first.transform().position() - pile->transform().position()).magnitude(), 1e-4f);
    // An item on the pile no longer runs its belt logic, and its slot is free for the next one.
    EXPECT_FALSE(first.enabled());
    EXPECT_TRUE(line.slots[1]->IsFree());
    EXPECT_EQ(drone.receivedCount(), 1);

    FoodMoverInConveyorBelt& second = line.Deliver();
    // The second delivery must join the existing pile, not replace it with a new one.
    EXPECT_EQ(belt.drones->currentFoodStack.Get(), pile);
    ASSERT_EQ(pile->foodInThisStack.size(), 2u);
    EXPECT_EQ(pile->foodInThisStack[1].Get(), &second.transform());
    // The target is the first item's stack top point, so the second comes to rest 0.4 above the
    // first.
    EXPECT_LT((second.transform().position() - first.food->stackTopPoint->position()).magnitude(), 1e-4f);
    EXPECT_EQ(drone.receivedCount(), 2);
    EXPECT_TRUE(drone.thisCustomersFoodOrder->foodOrders.empty()) << "both burgers counted, the order is done";
    EXPECT_TRUE(drone.busyInDelivery) << "the full pile sends the drone for it";
}

TEST_F(ConveyorBeltTest, AnItemLandingWithNoDroneStaysOnThePileAndIsReported) {
    DroneLine line;
    auto& belt = line.belt;
    Engine::Testing::LogCapture log;
    FoodMoverInConveyorBelt& item = line.Deliver();
    // The pile is created even though no drone is there to collect it, so the item is kept and the
    // missing drone is only warned about.
    ASSERT_NE(belt.drones->currentFoodStack.Get(), nullptr);
    EXPECT_EQ(item.transform().parent(), &belt.drones->currentFoodStack->transform());
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "no drone"), 1u);
}

}  // namespace
}  // namespace Game
