/*
 * Runs a single cleaner through its trips frame by frame and checks what each stage changes: the
 * seat is freed and the pay arrives at pick-up, the pieces go into the bin later, and the cleaner
 * returns to its stand. Trash is laid through the world helper, which queues the stack with the
 * manager, and the cleaner takes it from there. The tests then step until a flag on the cleaner
 * flips or a weak reference to the stack goes empty. Speed, pay and sleep are driven through the
 * save data and the manager's character, so those values must be set before the trash is laid.
 */
#include "engine/testing/LogCapture.h"
#include "engine/tween/Tweens.h"
#include "game/customers/Customer.h"
#include "game/kitchen/rest/CharacterSleepManager.h"
#include "tests/game/cleaners/CleanersWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Game::Testing {
namespace {

using Engine::Vector3;

const Vector3 Stand{0.0f, 0.0f, 0.0f};
const Vector3 Drop{0.0f, 0.0f, -4.0f};
const Vector3 Bin{0.0f, 0.6f, -5.5f};

// The usual setup: one place whose stand, drop point and bin lie on a line along negative z. Seats
// in the tests have a positive z, so a trip to a seat leads away from the bin and the two ends are
// easy to tell apart.
struct OneCleaner : CleanersWorld {
    OneCleaner() {
        Places({{Stand, Drop, Bin}});
        Build();
    }
    CleanerWorkerMover& cleaner() { return Cleaner(0); }
    // Compares with the mover's own reach, because an agent that has arrived need not be exactly
    // on the point.
    bool AtStand() { return Vector3::Distance(cleaner().transform().position(), Stand) <= CleanerWorkerMover::StandReach; }
};

TEST(CleanerWorker, PicksTheStackUpFreesTheSeatAndPaysATenthOfItsFoodCostBeforeReachingTheBin) {
    OneCleaner room;
    Seat& seat = room.MakeSeat({0.0f, 0.0f, 6.0f});
    Engine::GameObject& customer = room.world->CreateGameObject("Customer");
    // Gives the seat a customer so that the pick-up has something to clear; otherwise the check on
    // this field would pass from the start.
    seat.customerInThisSeat = customer.AddComponent<Customer>();
    TrashStack& stack = room.LeaveTrash(seat, 2, 50.0f);
    // Turns false once the stack is destroyed, which lets the test watch for its end without
    // touching a dead object through the plain reference.
    Engine::Ref<TrashStack> stackRef(stack);
    Engine::GameObject& marker = seat.trashCollectButton->gameObject();
    EXPECT_TRUE(marker.activeSelf()) << "the marker shows while the stack waits";
    const double cash = room.Cash();

    // Until the stack lands in the hand the seat stays blocked and nothing is paid.
    ASSERT_TRUE(room.AdvanceUntil([&] { return room.cleaner().pickedUpTrash; }, 10.0f));
    EXPECT_FALSE(seat.trashStack);
    EXPECT_FALSE(seat.customerInThisSeat);
    EXPECT_TRUE(seat.trashInThisSeat.empty());
    // A tenth of the food cost of 50.
    EXPECT_DOUBLE_EQ(room.Cash() - cash, 5.0);
    EXPECT_FALSE(marker.activeSelf());
    // The drop point is at z = -4 and the seat at z = 6, about 10 apart, so a distance above 3
    // rules out a payment made on arrival at the bin.
    EXPECT_GT(Vector3::Distance(room.cleaner().transform().position(), Drop), 3.0f) << "paid at the seat, not at the bin";
    ASSERT_TRUE(stackRef);
    EXPECT_EQ(&stack.transform().parent()->gameObject(), &room.cleaner().trashPositionInHand->gameObject());

    // Thrown away: pieces and stack gone, the cleaner back at its stand, paid once.
    ASSERT_TRUE(room.AdvanceUntil([&] { return !stackRef; }, 10.0f));
    ASSERT_TRUE(room.AdvanceUntil([&] { return room.AtStand(); }, 10.0f));
    // Compared with the same starting cash as before: a second payment at the bin would make this
    // 10.
    EXPECT_DOUBLE_EQ(room.Cash() - cash, 5.0);
    EXPECT_FALSE(room.cleaner().detectedTrash);
    EXPECT_FALSE(room.cleaner().animator->GetBool("TrashInHand"));
}

TEST(CleanerWorker, PiecesFlyIntoTheBinAFifthOfASecondApartAndTheStackGoesAtTheLastLanding) {
    OneCleaner room;
    Seat& seat = room.MakeSeat({0.0f, 0.0f, 6.0f});
    TrashStack& stack = room.LeaveTrash(seat, 3, 30.0f);
    Engine::Ref<TrashStack> stackRef(stack);
    // Copied before the trip starts, since the stack and its own list are gone by the time the
    // pieces are checked.
    std::vector<Engine::Ref<Engine::GameObject>> pieces(stack.trashInThisStack.begin(), stack.trashInThisStack.end());
    Engine::Transform* bin = room.cleaner().dustBin.Get();

    // When each piece leaves for the bin, top piece first.
    std::vector<double> thrownAt(pieces.size(), -1.0);
    double goneAt = -1.0;
    for (float t = 0.0f; t < 20.0f && goneAt < 0.0; t += CleanersWorld::Frame) {
        room.world->StepFrame();
        const double now = room.world->time().time();
        // The first frame in which a piece has the bin as its parent counts as its throw. The
        // piece is tested for life first, because it may already have landed and been destroyed.
        for (std::size_t i = 0; i < pieces.size(); ++i)
            if (thrownAt[i] < 0.0 && pieces[i] && pieces[i]->transform().parent() == bin) thrownAt[i] = now;
        if (!stackRef) goneAt = now;
    }
    ASSERT_GT(goneAt, 0.0);
    // Times are read once per frame, so each can be late by up to one frame; the extra half leaves
    // room for rounding.
    const double tolerance = 1.5 * CleanersWorld::Frame;
    EXPECT_GT(thrownAt[2], 0.0);
    EXPECT_NEAR(thrownAt[1] - thrownAt[2], 0.2, tolerance) << "the top piece goes first";
    EXPECT_NEAR(thrownAt[0] - thrownAt[1], 0.2, tolerance);
    // The last piece thrown is the bottom one, and the stack disappears one jump later, when that
    // piece lands.
    EXPECT_NEAR(goneAt - thrownAt[0], CleanerWorkerMover::BinJumpSeconds, tolerance);
    for (const auto& piece : pieces) EXPECT_FALSE(piece);
}

TEST(CleanerWorker, TakesTheOldestStackFirstAndGoesBackToItsStandInBetween) {
    OneCleaner room;
    Seat& near = room.MakeSeat({2.0f, 0.0f, 3.0f});
    Seat& far = room.MakeSeat({-4.0f, 0.0f, 8.0f});
    // The far seat's stack is laid first. It is about 8.9 from the stand and the near one about
    // 3.6, so a cleaner that chose by distance would produce the wrong order.
    Engine::Ref<TrashStack> first(room.LeaveTrash(far, 1, 10.0f));
    Engine::Ref<TrashStack> second(room.LeaveTrash(near, 1, 10.0f));

    std::vector<std::string> steps;
    // Records a step only when it differs from the last one, which turns hundreds of frames into a
    // short list of stages.
    auto note = [&](const std::string& step) {
        if (steps.empty() || steps.back() != step) steps.push_back(step);
    };
    for (float t = 0.0f; t < 30.0f && (second || !room.AtStand()); t += CleanersWorld::Frame) {
        room.world->StepFrame();
        const TrashStack* target = room.cleaner().targetTrashStack.Get();
        // The null test matters: once a stack is destroyed its reference gives null too, and an
        // idle cleaner without a target would otherwise match it.
        if (target && target == first.Get()) note("first");
        else if (target && target == second.Get()) note("second");
        else if (room.AtStand()) note("stand");
    }
    EXPECT_FALSE(second);
    EXPECT_EQ(steps, (std::vector<std::string>{"stand", "first", "stand", "second", "stand"}));
}

// A stack can vanish on the way (its seat's area rebuilt, a reload); the
// cleaner then ends the trip unpaid and serves the next stack.
struct VanishCase {
    const char* moment;
    bool (*reached)(CleanerWorkerMover&);
};

// Runs the same body for two moments of the trip, before and during the pick-up, as both come
// before the pay.
class StackVanishes : public testing::TestWithParam<VanishCase> {};

TEST_P(StackVanishes, EndsTheTripUnpaidAndServesTheNext) {
    OneCleaner room;
    Seat& seat = room.MakeSeat({0.0f, 0.0f, 6.0f});
    Seat& other = room.MakeSeat({3.0f, 0.0f, 6.0f});
    TrashStack& doomed = room.LeaveTrash(seat, 2, 80.0f);
    // Taken before the stack vanishes. Had the doomed stack paid, it would add 8 to the 2 that the
    // next one brings.
    const double cash = room.Cash();
    ASSERT_TRUE(room.AdvanceUntil([&] { return GetParam().reached(room.cleaner()); }, 10.0f));
    room.world->Destroy(doomed.gameObject());
    // Lets the destruction take effect and the cleaner react to it before another stack is queued.
    room.world->StepFrame();
    Engine::Ref<TrashStack> next(room.LeaveTrash(other, 1, 20.0f));

    ASSERT_TRUE(room.AdvanceUntil([&] { return !next; }, 20.0f)) << "stuck after the stack vanished";
    EXPECT_DOUBLE_EQ(room.Cash() - cash, 2.0) << "only the next stack pays";
}

INSTANTIATE_TEST_SUITE_P(
    Moments, StackVanishes,
    testing::Values(
        VanishCase{"walking to the seat", [](CleanerWorkerMover& c) { return c.detectedTrash && c.canCheckForReachedDestination; }},
        VanishCase{"jumping into the hand",
                   [](CleanerWorkerMover& c) { return c.animator->GetBool("TrashInHand") && !c.pickedUpTrash; }}),
    [](const testing::TestParamInfo<VanishCase>& info) {
        // Test names may hold only letters, digits and underscores, so the spaces of the readable
        // moment are replaced.
        std::string name = info.param.moment;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// Walk time is base minus step times level, with 0.1 used when that is not above zero. The cases
// give 3 - 0.04 = 2.96, then 3 - 0.5 * 6 = 0 and plain 0, and the last two fall back with a
// warning.
TEST(CleanerWorker, WalksAtDistanceOverWalkTimePlusExtraSpeed) {
    struct Case {
        double base, step;
        int level;
        float walkTime;
        bool logged;
    };
    for (const Case& c : {Case{3.0, 0.04, 1, 2.96f, false}, Case{3.0, 0.5, 6, 0.1f, true}, Case{0.0, 0.0, 0, 0.1f, true}}) {
        SCOPED_TRACE(c.level);
        Engine::Testing::LogCapture logs;
        OneCleaner room;
        // The upgrade values are changed in the live save before any trash exists, so the first
        // walk already uses them.
        auto& speed = room.save->allSaveDatas.cleanerWorkerDatas.speedUpgradeDatas;
        speed.baseValue = c.base;
        speed.toIncreaseValue = c.step;
        speed.level = c.level;
        room.LeaveTrash(room.MakeSeat({0.0f, 0.0f, 6.0f}), 1, 10.0f);
        ASSERT_TRUE(room.AdvanceUntil([&] { return room.cleaner().detectedTrash; }, 2.0f));
        // Measured from the stand to the destination just chosen, which is the distance the speed
        // is based on. For a distance of 6 and a walk time of 2.96 the speed is about 2.03 + 1.5 =
        // 3.53 and the acceleration about 20.3.
        const float d = Vector3::Distance(Stand, *room.cleaner().destination);
        const float t = static_cast<float>(c.base) - static_cast<float>(c.step) * static_cast<float>(c.level);
        EXPECT_FLOAT_EQ(room.cleaner().WalkTime(), c.logged ? 0.1f : t);
        EXPECT_FLOAT_EQ(room.cleaner().navMeshAgent->speed(), d / c.walkTime + 1.5f);
        EXPECT_FLOAT_EQ(room.cleaner().navMeshAgent->acceleration(), 10.0f * d / c.walkTime);
        EXPECT_EQ(logs.CountContaining(Engine::LogType::Warning, "walk time") > 0, c.logged);
    }
}

TEST(CleanerWorker, PayIsATenthOfTheFoodCostTimesTheHiredManagersMultiplier) {
    struct Case {
        int managerLevel;
        float pay;
        bool logged;
    };
    // The data file's cleaner manager multiplies by 1.5, 2, 2.5, 3, 4.
    for (const Case& c : {Case{0, 5.0f, false}, Case{1, 7.5f, false}, Case{5, 20.0f, false}, Case{9, 5.0f, true}}) {
        SCOPED_TRACE(c.managerLevel);
        Engine::Testing::LogCapture logs;
        OneCleaner room;
        room.save->allSaveDatas.managers.cleanerManagerDatas.currentLevel = c.managerLevel;
        // Hired is shown, as the managers' registry shows a saved one.
        room.manager->managerCharacter->managerObject().SetActive(c.managerLevel > 0);
        const double cash = room.Cash();
        Engine::Ref<TrashStack> stack(room.LeaveTrash(room.MakeSeat({0.0f, 0.0f, 6.0f}), 1, 50.0f));
        ASSERT_TRUE(room.AdvanceUntil([&] { return !stack; }, 20.0f));
        EXPECT_FLOAT_EQ(static_cast<float>(room.Cash() - cash), c.pay);
        EXPECT_EQ(logs.CountContaining(Engine::LogType::Warning, "multiplier") > 0, c.logged);
    }
}

TEST(CleanerWorker, AnAsleepCleanerWaitsUntilTheManagerIsHired) {
    OneCleaner room;
    room.cleaner().characterSleepManager->ForceSleep();
    Engine::Ref<TrashStack> stack(room.LeaveTrash(room.MakeSeat({0.0f, 0.0f, 6.0f}), 1, 10.0f));
    // Long enough for an awake cleaner to notice the stack and leave, so still being at the stand
    // shows that sleep held it back.
    room.world->Advance(5.0f);
    EXPECT_TRUE(room.AtStand());
    EXPECT_EQ(room.manager->trashStacks.size(), 1u) << "a sleeping cleaner takes nothing";

    // Hiring takes both steps here: the level in the save and the manager's object being shown.
    // The stack queued earlier is then collected without being laid again.
    room.save->allSaveDatas.managers.cleanerManagerDatas.currentLevel = 1;
    room.manager->managerCharacter->managerObject().SetActive(true);
    ASSERT_TRUE(room.AdvanceUntil([&] { return !stack; }, 20.0f));
    EXPECT_FALSE(room.cleaner().characterSleepManager->sleeping);
}

TEST(TrashCollectButton, QueuesOnlyAStackWithPiecesAndAnEmptyOneNoLongerBlocksTheSeat) {
    OneCleaner room;
    // Switches the cleaner off so that nothing takes stacks from the queue and its size reflects
    // the marker alone.
    room.cleaner().gameObject().SetActive(false);
    Seat& seat = room.MakeSeat({0.0f, 0.0f, 6.0f});
    Seat& empty = room.MakeSeat({3.0f, 0.0f, 6.0f});
    TrashCollectButton& marker = *seat.trashCollectButton;
    EXPECT_FALSE(marker.gameObject().activeSelf()) << "hidden until a stack waits";

    marker.TriggerCollectTrash();
    EXPECT_TRUE(room.manager->trashStacks.empty()) << "a seat without a stack queues nothing";

    TrashStack& stack = room.LeaveTrash(seat, 1, 10.0f);
    EXPECT_EQ(room.manager->trashStacks.size(), 1u);
    EXPECT_EQ(stack.trashCollectButton.Get(), &marker);
    EXPECT_EQ(marker.trashStack.Get(), &stack.gameObject());

    // A stack with no pieces. The helper triggers the marker for it as well, yet the queue stays
    // at one, and after a frame both the seat's link and the stack itself are gone, so the seat
    // isn't held by trash nobody can collect.
    Engine::Ref<TrashStack> none(room.LeaveTrash(empty, 0, 10.0f));
    room.world->StepFrame();
    EXPECT_EQ(room.manager->trashStacks.size(), 1u);
    EXPECT_FALSE(empty.trashStack);
    EXPECT_FALSE(none);
}

}  // namespace
}  // namespace Game::Testing
