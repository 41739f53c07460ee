/*
 * Tests the runners that carry finished food from the machines' trays to the belt's drop-off slot.
 * RunnerWorld builds a reduced kitchen of queue slots and stations, and Belt plays the conveyor
 * that clears the drop-off. A runner picks up the tray when the clip's event fires, is given a
 * queue slot, moves up to the front and puts its items down one by one whenever the drop-off is
 * free. Further tests cover waking, capacity and walk-time upgrades with bad values, and the last
 * one runs the real restaurant scene.
 */
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "game/core/SaveDatasManager.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/managers/ManagerCharacter.h"
#include "game/kitchen/QueueArrowSlot.h"
#include "game/kitchen/belt/ArrowSlotInConveyorBelt.h"
#include "game/kitchen/belt/FoodMoverInConveyorBelt.h"
#include "game/kitchen/rest/CharacterSleepManager.h"
#include "game/kitchen/rest/CharactersIdleAnimationManager.h"
#include "game/kitchen/runners/ProductionWorkerMover.h"
#include "game/kitchen/runners/ProductionWorkersManager.h"
#include "game/kitchen/FoodProductionMachineButton.h"
#include "tests/game/kitchen/KitchenWorld.h"
#include "tests/support/BannerLogLine.h"
#include "tests/support/ReturningPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Game {
namespace {

using Engine::GameObject;
using Engine::Vector3;

constexpr float Frame = Engine::Testing::TestWorld::FrameSeconds;

// The runner's clips: the pick-up clip calls "PickUpFood" half way.
Engine::AnimatorController RunnerClips() {
    Engine::AnimatorController c;
    using Type = Engine::AnimatorParameterType;
    // Only the first entry spells out std::pair; the list takes its element type from it and the
    // other braces convert to that.
    for (auto [name, type] : {std::pair{"MoveThreshold", Type::Float}, {"FoodInHand", Type::Bool},
                              {"PickUpFood", Type::Trigger}, {"Idle 1", Type::Bool}, {"Idle 2", Type::Bool},
                              {"RandomIdleActivity 1", Type::Trigger}, {"RandomIdleActivity 2", Type::Trigger},
                              {"Sleeping", Type::Bool}}) {
        Engine::AnimatorParameter parameter;
        parameter.name = name;
        parameter.type = type;
        c.parameters.push_back(parameter);
    }
    Engine::AnimatorState idle;
    idle.name = "Idle";
    idle.loop = true;
    Engine::AnimatorState pickUp;
    pickUp.name = "PickUp";
    pickUp.clipLength = 0.6f;
    Engine::AnimationEvent pickUpEvent;
    // Half of the 0.6 s clip, so the food changes hands 0.3 s after the clip starts.
    pickUpEvent.normalizedTime = 0.5f;
    // The event calls a function of this name. The trigger parameter of the same name is separate:
    // it starts the clip.
    pickUpEvent.functionName = "PickUpFood";
    pickUp.events.push_back(pickUpEvent);
    c.states = {idle, pickUp};
    Engine::AnimatorTransition in;
    in.fromState = "Idle";
    in.toState = "PickUp";
    Engine::AnimatorCondition trigger;
    trigger.parameter = "PickUpFood";
    in.conditions.push_back(trigger);
    Engine::AnimatorTransition out;
    out.fromState = "PickUp";
    out.toState = "Idle";
    // The way back has no condition; the state is left when its clip has played out, which makes
    // each trigger good for one pick-up.
    out.hasExitTime = true;
    c.transitions = {in, out};
    c.defaultState = "Idle";
    return c;
}

// A queue of slots 2 m apart behind a drop-off slot, and machines whose
// runners serve it. Machines stay inactive: the runners only read their
// tray, pick-up point and manager.
class RunnerWorld {
public:
    // Plain pointers to components owned by the world, grouped by machine so that a test can reach
    // a runner and what it works with.
    struct Station {
        FoodProductionMachine* machine = nullptr;
        ManagerCharacter* managerOfMachine = nullptr;
        ProductionWorkerMover* runner = nullptr;
        CharacterSleepManager* sleep = nullptr;
    };

    // The defaults give a walk time of 3.0 - 0.04 * 1 = 2.96 s, since the speed level is fixed at
    // 1. The capacity is passed as the upgrade level, which equals the number of items carried as
    // long as it is between one and the eight hands.
    explicit RunnerWorld(int queueSlots = 4, std::int32_t capacity = 1, double walkBase = 3.0,
                         double walkStep = 0.04) {
        AllSaveDatas state;
        state.productionWorkersDatas.speedUpgradeDatas.baseValue = walkBase;
        state.productionWorkersDatas.speedUpgradeDatas.toIncreaseValue = walkStep;
        state.productionWorkersDatas.speedUpgradeDatas.level = 1;
        state.productionWorkersDatas.capacityUpgradeDatas.level = capacity;
        GameObject& services = world->CreateGameObject("Services");
        save = &services.AddComponent<SaveDatasManager>(state);
        manager = &services.AddComponent<ProductionWorkersManager>();
        GameObject& drop = world->CreateGameObject("DropOff");
        dropOff = &drop.AddComponent<ArrowSlotInConveyorBelt>();
        manager->foodDeliverySlot = *dropOff;
        for (int i = 0; i < queueSlots; ++i) {
            GameObject& slotObject = world->CreateGameObject("Queue" + std::to_string(i));
            // Slot 0 lies at z = -2, slot 3 at z = -8; the lower the index, the closer to the
            // drop-off.
            slotObject.transform().SetPosition({0.0f, 0.0f, -2.0f * static_cast<float>(i + 1)});
            auto& slot = slotObject.AddComponent<QueueArrowSlot>();
            // Only the first slot is the front of the queue, from which food is put down.
            slot.finalSeatSlot = i == 0;
            slots.push_back(&slot);
            // The list has to be filled from front to back, as the tests expect the free slot with
            // the lowest index to be offered first.
            manager->queueArrowSlots.emplace_back(slot);
        }
    }

    // Gives back a reference that stays good when more stations are added, so a test can hold one
    // station while it makes the next.
    Station& AddStation(Vector3 pickUp) {
        Station station;
        const std::string id = std::to_string(stations.size());
        GameObject& machineObject = world->CreateGameObject("Machine" + id);
        // Switched off before the machine component is added, so the machine does not run at any
        // time.
        machineObject.SetActive(false);
        station.machine = &machineObject.AddComponent<FoodProductionMachine>();
        GameObject& point = world->CreateGameObject("PickUp" + id, &machineObject.transform());
        // A world position, set after the point became a child of the machine; the tests give it
        // in the same coordinates as the queue.
        point.transform().SetPosition(pickUp);
        station.machine->foodPickUpPoint = point.transform();
        station.managerOfMachine = &machineObject.AddComponent<ManagerCharacter>();
        // The machine knows its manager only through the interface, so the pointer is converted
        // before it is wrapped.
        station.machine->managerCharacter =
            Engine::Ref<IMachineManager>(static_cast<IMachineManager*>(station.managerOfMachine));

        GameObject& runnerObject = world->CreateGameObject("Runner" + id);
        runnerObject.AddComponent<Engine::NavAgent>();
        runnerObject.AddComponent<Engine::Animator>(RunnerClips());
        station.sleep = &runnerObject.AddComponent<CharacterSleepManager>();
        runnerObject.AddComponent<CharactersIdleAnimationManager>();
        // The mover comes last, when the agent, animator, sleep and idle components it works with
        // are already on the object.
        station.runner = &runnerObject.AddComponent<ProductionWorkerMover>();
        station.runner->foodProductionMachine = *station.machine;
        // Eight hands, stacked 0.15 m apart from 1.0 m upwards. Their number is the upper limit of
        // what a runner can carry, whatever its capacity level.
        for (int h = 0; h < 8; ++h) {
            GameObject& hand = world->CreateGameObject("Hand" + std::to_string(h), &runnerObject.transform());
            hand.transform().SetLocalPosition({0.0f, 1.0f + 0.15f * static_cast<float>(h), 0.4f});
            station.runner->foodStackPositions.emplace_back(hand.transform());
        }
        manager->productionWorkerMovers.emplace_back(*station.runner);
        manager->allProductionWorkerMovers.emplace_back(*station.runner);
        stations.push_back(station);
        return stations.back();
    }

    // A finished item on the station's tray, with its belt mover.
    GameObject& PutOnTray(Station& station, const std::string& name) {
        GameObject& item = world->CreateGameObject(name);
        // The item needs this component for the hand-over: landing on the drop-off sets the
        // mover's belt fields, and Belt waits for them.
        item.AddComponent<FoodMoverInConveyorBelt>();
        station.machine->producedFoods.emplace_back(item.transform());
        // The index has to grow with the list, as it counts the items on the tray; a pick-up of
        // the whole tray brings it back to 0.
        station.machine->currentStackIndex += 1;
        return item;
    }

    double now() const { return world->time().time(); }
    // Steps until the condition holds, at most `limit` seconds; the time it took, or -1.
    template <class Pred>
    double RunUntil(Pred pred, double limit = 30.0) {
        // The condition is tested before the first step, so one that already holds returns 0.
        // Callers therefore check for at least 0 and treat -1 as the time limit.
        const double from = now();
        while (now() - from < limit) {
            if (pred()) return now() - from;
            world->StepFrame();
        }
        // A last look after the limit, because the final step may have fulfilled the condition.
        return pred() ? now() - from : -1.0;
    }
    // The drop-off's item is taken on by the belt.
    void ClearDropOff() { dropOff->foodInThisSlot = nullptr; }

    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    SaveDatasManager* save = nullptr;
    ProductionWorkersManager* manager = nullptr;
    ArrowSlotInConveyorBelt* dropOff = nullptr;
    std::vector<QueueArrowSlot*> slots;
    std::deque<Station> stations;  // stable references
};

// --- pick-up and delivery ----------------------------------------------------

TEST(FoodRunnerTest, TakesTheTrayNewestFirstAndPutsItDownReversedOnePerSecond) {
    // With capacity for three, both items go in one trip. The tray holds First, Second; taking
    // from its end puts Second, First into the hands; putting down from the end of the hands
    // delivers First and then Second.
    RunnerWorld w(4, 3);
    auto& s = w.AddStation({6.0f, 0.0f, -2.0f});
    GameObject& first = w.PutOnTray(s, "First");
    GameObject& second = w.PutOnTray(s, "Second");
    w.world->StepFrame();

    ASSERT_GE(w.RunUntil([&] { return s.runner->foodsInHand.size() == 2; }, 5.0), 0.0);
    EXPECT_TRUE(s.machine->producedFoods.empty());
    EXPECT_EQ(s.machine->currentStackIndex, 0);
    EXPECT_EQ(s.runner->foodsInHand[0].Get(), &second.transform()) << "the tray's end is taken first";

    // The last one taken goes down first; the next waits a second.
    ASSERT_GE(w.RunUntil([&] { return w.dropOff->foodInThisSlot; }, 15.0), 0.0);
    EXPECT_EQ(w.dropOff->foodInThisSlot.Get(), &first);
    const double firstDown = w.now();
    // The slot must be emptied by hand, since no belt runs in this test and the second item would
    // wait forever.
    w.ClearDropOff();
    ASSERT_GE(w.RunUntil([&] { return w.dropOff->foodInThisSlot; }, 3.0), 0.0);
    EXPECT_EQ(w.dropOff->foodInThisSlot.Get(), &second);
    // The second is measured from the first item's arrival in the slot, with two frames of
    // allowance for the stepping.
    EXPECT_NEAR(w.now() - firstDown, 1.0, 2 * Frame);

    // At the jump's end the belt owns the item.
    w.world->Advance(0.6f);
    auto* mover = second.GetComponent<FoodMoverInConveyorBelt>();
    EXPECT_TRUE(mover->inConveyorBelt);
    EXPECT_EQ(mover->arrowSlotInConveyor.Get(), w.dropOff);
    EXPECT_NEAR(Engine::Vector3::Distance(second.transform().position(), w.dropOff->transform().position()), 0.0f,
                1e-3f);
}

TEST(FoodRunnerTest, PutsNothingDownWhileTheDropOffIsFull) {
    RunnerWorld w(4, 3);
    auto& s = w.AddStation({6.0f, 0.0f, -2.0f});
    GameObject& blocker = w.world->CreateGameObject("Blocker");
    w.dropOff->foodInThisSlot = blocker;
    w.PutOnTray(s, "First");
    w.PutOnTray(s, "Second");
    w.world->StepFrame();

    // Waits for the runner to stand at the front, so that the full drop-off is the only thing
    // still holding it back.
    ASSERT_GE(w.RunUntil([&] { return s.runner->reachedSlot && s.runner->currentQueuArrowSlot == w.slots[0]; }, 15.0),
              0.0);
    // Long enough for about ten tries at one-second intervals, none of which may replace the
    // blocker or lose an item.
    w.world->Advance(10.0f);
    EXPECT_EQ(w.dropOff->foodInThisSlot.Get(), &blocker);
    EXPECT_EQ(s.runner->foodsInHand.size(), 2u);

    w.ClearDropOff();
    const double wait = w.RunUntil([&] { return w.dropOff->foodInThisSlot; }, 3.0);
    EXPECT_GE(wait, 0.0);
    EXPECT_LE(wait, 1.0 + 2 * Frame) << "the runner retries at the latest a second later";
}

// --- the queue -------------------------------------------------------------------

TEST(FoodRunnerTest, ADeclinedSlotIsOfferedToNobodyForTwoSeconds) {
    RunnerWorld w(3);
    auto& a = w.AddStation({6.0f, 0.0f, -2.0f});
    w.PutOnTray(a, "Item");
    w.world->StepFrame();
    // The runner has been given the front slot and has only started to walk there.
    ASSERT_GE(w.RunUntil([&] { return a.runner->movingToDeliverFood; }, 5.0), 0.0);
    ASSERT_EQ(a.runner->currentQueuArrowSlot.Get(), w.slots[0]);

    // Still walking to the front, it is offered slot 1 and keeps its own.
    a.runner->movingToDeliverFood = false;
    a.runner->MoveToDeliverFood();
    EXPECT_EQ(a.runner->currentQueuArrowSlot.Get(), w.slots[0]);
    EXPECT_FALSE(w.slots[1]->productionWorkerInThisSlot);
    // The offer itself reserves the slot for 2 s, even though the runner turned it down.
    EXPECT_FLOAT_EQ(w.slots[1]->slotTimeOut, 2.0f);

    // Slot 0 is held by the runner and slot 1 is reserved, so slot 2 is offered. This call is an
    // offer too and reserves slot 2 in turn, which is why nothing is free 1.9 s later.
    EXPECT_EQ(w.manager->GetAvailableSlotInQueue(), w.slots[2]);
    w.world->Advance(1.9f);
    EXPECT_EQ(w.manager->GetAvailableSlotInQueue(), nullptr) << "slot 1 still reserved";
    w.world->Advance(0.2f);
    // After 2.1 s the reservation of slot 1 has run out, and the lowest free index is offered
    // first.
    EXPECT_EQ(w.manager->GetAvailableSlotInQueue(), w.slots[1]);
}

// The belt takes each item as soon as it has landed on the drop-off.
struct Belt {
    RunnerWorld& w;
    std::vector<GameObject*> taken;
    void Step() {
        if (GameObject* item = w.dropOff->foodInThisSlot.Get()) {
            auto* mover = item->GetComponent<FoodMoverInConveyorBelt>();
            // An item still in its jump is left alone, and so is an object without a mover, such
            // as a test's blocker, which has to be cleared by hand.
            if (mover && mover->inConveyorBelt) {
                taken.push_back(item);
                // Cleared before the world steps, so the runners see the free slot in this very
                // frame.
                w.ClearDropOff();
            }
        }
        w.world->StepFrame();
    }
    // The count is the total taken since the Belt was made, not the number still to come, and the
    // limit is in seconds of world time.
    bool RunUntilTaken(std::size_t count, double limit) {
        const double from = w.now();
        while (taken.size() < count && w.now() - from < limit) Step();
        return taken.size() >= count;
    }
};

TEST(FoodRunnerTest, TwoMachinesRunnersBothDeliverAndOneGoesOnWhenTheOtherStops) {
    RunnerWorld w(4);
    auto& a = w.AddStation({6.0f, 0.0f, -2.0f});
    auto& b = w.AddStation({-6.0f, 0.0f, -2.0f});
    GameObject& fromA = w.PutOnTray(a, "A0");
    // With a capacity of one, these three items take B three trips, while A is done after one.
    for (int i = 0; i < 3; ++i) w.PutOnTray(b, "B" + std::to_string(i));
    w.world->StepFrame();
    Belt belt{w, {}};

    ASSERT_TRUE(belt.RunUntilTaken(4, 60.0)) << belt.taken.size() << " items reached the belt";
    // Checks that A's item went over the belt exactly once, neither lost behind B's nor delivered
    // again.
    EXPECT_EQ(std::count(belt.taken.begin(), belt.taken.end(), &fromA), 1);
    EXPECT_TRUE(b.machine->producedFoods.empty());
    // A went back to its machine and holds no slot; B's last delivery cleared its own.
    belt.RunUntilTaken(5, 5.0);
    // Only four items exist, so the call above could not reach five; it just kept the belt running
    // for another 5 s to let both runners clear their slots.
    for (QueueArrowSlot* slot : w.slots) EXPECT_FALSE(slot->productionWorkerInThisSlot);
    EXPECT_FALSE(a.runner->currentQueuArrowSlot);
}

TEST(FoodRunnerTest, ARunnerStillWalkingToSlotOneWhenTheFrontEmptiesTakesTheFront) {
    RunnerWorld w(3);
    auto& a = w.AddStation({6.0f, 0.0f, -2.0f});
    auto& b = w.AddStation({-6.0f, 0.0f, -6.0f});
    GameObject& blocker = w.world->CreateGameObject("Blocker");
    // The blocker keeps A waiting at the front, so that B has to be given slot 1.
    w.dropOff->foodInThisSlot = blocker;
    w.PutOnTray(a, "A0");
    w.world->StepFrame();
    ASSERT_GE(w.RunUntil([&] { return a.runner->reachedSlot && a.runner->currentQueuArrowSlot == w.slots[0]; }, 10.0),
              0.0);

    w.PutOnTray(b, "B0");
    ASSERT_GE(w.RunUntil([&] { return b.runner->movingToDeliverFood; }, 5.0), 0.0);
    // B has slot 1 as its goal but has not reached it yet, which is the situation the test is
    // about.
    ASSERT_EQ(b.runner->currentQueuArrowSlot.Get(), w.slots[1]);
    bool bWasWalking = false;
    // Noted at the moment A has delivered, to prove later that B really was on its way when the
    // front became free.
    a.runner->AfterDeliveringFoodFTUE = [&] { bWasWalking = !b.runner->reachedSlot; };
    w.ClearDropOff();

    Belt belt{w, {}};
    // The second item can arrive only if B changes its goal from slot 1 to the front while
    // walking.
    ASSERT_TRUE(belt.RunUntilTaken(2, 15.0)) << "B stalls at slot 1";
    EXPECT_TRUE(bWasWalking) << "the front emptied while B was on its way";
}

TEST(FoodRunnerTest, AsleepOnlyTheHiringOfTheMachinesManagerWakesIt) {
    RunnerWorld w(2);
    auto& a = w.AddStation({6.0f, 0.0f, -2.0f});
    w.world->StepFrame();
    // The runner sleeps before the item is put on the tray, so it cannot already be on its way to
    // it.
    a.sleep->ForceSleep();
    w.PutOnTray(a, "Item");
    // Food waiting on the tray does not wake the runner: after 10 s the item is still there.
    w.world->Advance(10.0f);
    EXPECT_TRUE(a.sleep->sleeping);
    EXPECT_EQ(a.machine->producedFoods.size(), 1u);

    // The manager's level goes into the save before Hire is called, so that the record already
    // shows him as hired.
    w.save->allSaveDatas.managers.burgerManagerDatas.currentLevel = 1;
    a.managerOfMachine->Hire();
    w.world->StepFrame();
    EXPECT_FALSE(a.sleep->sleeping);
    // With a manager in place the runner is not merely awake; it may not fall asleep again.
    EXPECT_FALSE(a.sleep->canSleep);
    // Waking is not enough either: the runner has to go back to work and fetch the item that was
    // left.
    ASSERT_GE(w.RunUntil([&] { return !a.runner->foodsInHand.empty(); }, 3.0), 0.0);
}

// --- upgrades and their bad values ---------------------------------------------

struct CapacityCase {
    // The capacity level as saved, which may be zero, negative or larger than the number of hands.
    std::int32_t level;
    std::size_t trayItems;
    std::size_t carried;
    // Whether a warning about the level is expected, which is so when the level had to be clamped.
    bool warned;
};

class RunnerCapacityTest : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(RunnerCapacityTest, CarriesTheCapacityLevelClampedToOneAndTheHands) {
    const CapacityCase c = GetParam();
    // Capturing starts before the world is built, so a warning given during the setup is seen too.
    Engine::Testing::LogCapture log;
    RunnerWorld w(4, c.level);
    auto& s = w.AddStation({6.0f, 0.0f, -2.0f});
    for (std::size_t i = 0; i < c.trayItems; ++i) w.PutOnTray(s, "Item" + std::to_string(i));
    w.world->StepFrame();
    ASSERT_GE(w.RunUntil([&] { return !s.runner->foodsInHand.empty(); }, 5.0), 0.0);
    EXPECT_EQ(s.runner->foodsInHand.size(), c.carried);
    EXPECT_EQ(s.machine->producedFoods.size(), c.trayItems - c.carried);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "capacity level") > 0, c.warned);
}

// Levels 0 and -4 are lifted to 1 and level 12 is cut to the 8 hands, each with a warning. In the
// last case the tray holds 10 items, so 2 stay behind. Level 2 is used as it is.
INSTANTIATE_TEST_SUITE_P(Levels, RunnerCapacityTest,
                         ::testing::Values(CapacityCase{0, 3, 1, true}, CapacityCase{-4, 3, 1, true},
                                           CapacityCase{2, 3, 2, false}, CapacityCase{12, 10, 8, true}));

// Walk time of the speed upgrade as the agent gets it for a slot `d` away.
TEST(FoodRunnerTest, AWalkToASlotTakesAboutTheWalkTimeAtAnyLength) {
    std::vector<double> walks;
    // Both stations lie level with slot 0 at z = -2, so these numbers are the lengths of the walk.
    for (float distance : {3.0f, 12.0f}) {
        RunnerWorld w(1);
        // A full drop-off, so nothing stops the runner short of its slot.
        w.dropOff->foodInThisSlot = w.world->CreateGameObject("Blocker");
        auto& s = w.AddStation({distance, 0.0f, -2.0f});
        w.PutOnTray(s, "Item");
        w.world->StepFrame();
        ASSERT_GE(w.RunUntil([&] { return s.runner->movingToDeliverFood; }, 5.0), 0.0);
        Engine::NavAgent& agent = *s.runner->navMeshAgent;
        // Measured right after the walk was ordered, while the runner is still close to where its
        // speed was worked out.
        const float d = Engine::Vector3::Distance(s.runner->transform().position(), w.slots[0]->transform().position());
        // The speed grows with the distance: about 2.5 m/s for 3 m and 5.6 m/s for 12 m. The extra
        // 1.5 makes up for the time spent speeding up and slowing down.
        EXPECT_FLOAT_EQ(agent.speed(), d / 2.96f + 1.5f);
        EXPECT_FLOAT_EQ(agent.acceleration(), 10.0f * d / 2.96f);
        const Vector3 slot = w.slots[0]->transform().position();
        const double walk =
            w.RunUntil([&] { return Engine::Vector3::Distance(s.runner->transform().position(), slot) < 1e-3f; }, 10.0);
        walks.push_back(walk);
        // A walk that did not arrive would be -1 here and fail as well.
        EXPECT_NEAR(walk, 2.96, 0.5) << distance << " m";
    }
    EXPECT_LT(walks[1], 1.25 * walks[0]) << "four times the way in about the same time";
}

TEST(FoodRunnerTest, AWalkTimeThatIsNotPositiveIsATenthOfASecond) {
    // The step of 0.04 at level 1 is taken off each base: 0.04 comes to exactly 0, 0 and -3 fall
    // below it, and NaN stays NaN. None of them is a usable time.
    for (double base : {0.04, 0.0, -3.0, std::nan("")}) {
        Engine::Testing::LogCapture log;
        RunnerWorld w(1, 1, base, 0.04);
        auto& s = w.AddStation({6.0f, 0.0f, -2.0f});
        w.world->StepFrame();
        EXPECT_FLOAT_EQ(s.runner->WalkTime(), 0.1f) << base;
        // A second call on purpose: it must return quietly, leaving the warning count at one.
        s.runner->WalkTime();
        EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "walk time"), 1u) << "logged once";
    }
}

// --- the restaurant's runners -----------------------------------------------------------

TEST(FoodRunnerTest, EachFoodMachineOfTheRestaurantHasARunnerThatCarriesItsBatchToTheBelt) {
    Engine::Testing::LogCapture log;
    Testing::KitchenWorld k;
    // Three items in storage make a batch of three, the number waited for at the end. The state is
    // written to the prefs below, so this has to come first.
    k.state.allFoodSupplies[0].stockLeftInStorage = 3;
    // Launched with its runners, unlike the machine tests.
    k.world->prefs().SetString(SaveDatasManager::GameSaveKey, Engine::Json::ToJson(k.state));
    TestSupport::MarkOnboardingDone(k.world->prefs());
    // The scene must be registered before it can be loaded, and the saved game has to be in the
    // prefs by then.
    RestaurantScene::Register(*k.world);
    k.world->LoadScene(RestaurantScene::BuildIndex);
    k.Start();
    ProductionWorkersManager* manager = ProductionWorkersManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->queueArrowSlots.size(), 7u);
    // Just as in the small world above, only the first slot counts as the front of the queue.
    for (std::size_t i = 0; i < manager->queueArrowSlots.size(); ++i)
        EXPECT_EQ(manager->queueArrowSlots[i]->finalSeatSlot, i == 0) << i;
    ASSERT_TRUE(manager->foodDeliverySlot) << "the belt's drop-off slot";
    EXPECT_EQ(manager->productionWorkerMovers.size(), 7u);
    for (int type = 0; type < 7; ++type) {
        FoodProductionMachine& machine = k.Machine(static_cast<FoodType>(type));
        GameObject* object = machine.productionWorkerMoverOfThisMachine.Get();
        ASSERT_NE(object, nullptr) << type;
        auto* runner = object->GetComponent<ProductionWorkerMover>();
        ASSERT_NE(runner, nullptr) << type;
        EXPECT_EQ(runner->foodProductionMachine.Get(), &machine);
        EXPECT_EQ(runner->foodStackPositions.size(), 8u);
        // All seven runners exist from the start, but only the burger machine, type 0, is
        // unlocked, so the others stay hidden.
        EXPECT_EQ(object->activeInHierarchy(), type == 0) << "shown with its unlocked machine";
    }

    ProductionWorkerMover& burgerRunner =
        *k.Machine(FoodType::Burger).productionWorkerMoverOfThisMachine->GetComponent<ProductionWorkerMover>();
    // The runner begins at its machine's pick-up point and does not have to walk there for the
    // first batch.
    EXPECT_LT(Engine::Vector3::Distance(burgerRunner.transform().position(),
                                        k.Machine(FoodType::Burger).foodPickUpPoint->position()),
              1e-3f);
    k.Button(FoodType::Burger).OnTap();
    std::vector<Engine::GameObject*> landed;
    const double from = k.now();
    while (landed.size() < 3 && k.now() - from < 60.0) {
        k.world->StepFrame();
        // An item stays in the slot for several frames, so it is recorded only if its pointer is
        // not in the list yet.
        if (GameObject* item = manager->foodDeliverySlot->foodInThisSlot.Get())
            if (std::find(landed.begin(), landed.end(), item) == landed.end()) landed.push_back(item);
    }
    EXPECT_EQ(landed.size(), 3u) << "each item of the batch reaches the drop-off";
    EXPECT_EQ(TestSupport::ErrorsBesidesTheBannerLine(log), 0u);
}

}  // namespace
}  // namespace Game
