// The missions tutorial on the real restaurant for a player past the
// onboarding, followed by the autoplay's tutorial action as a player follows
// the hand.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/TutorialAutoplay.h"
#include "app/TutorialScreen.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/HandAnimTarget.h"
#include "game/ftue/NarratorChatBox.h"
#include "game/ftue/TypeWriter.h"
#include "game/ftue/steps/MissionsFTUE.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/packaging/StorageRoomManager.h"
#include "game/missions/MissionCompletedUIElementsContainer.h"
#include "game/missions/MissionUncompleteUIElementsContainer.h"
#include "game/missions/MissionsManager.h"
#include "game/scene/RestaurantScene.h"
#include "tests/support/GameAnalyticsEvents.h"
#include "tests/support/ReturningPlayer.h"

namespace Game {
namespace {

class MissionsTutorialTest : public ::testing::Test {
public:
    // A player past the onboarding who has not done the missions tutorial.
    void Launch(int storedMachineIndex = -2) {
        // This counter is static and keeps its value from one world to the next, so it is reset
        // before the scene loads.
        OrderAndPayMachineManager::totalCustomerOrdered = 0;
        world->prefs().SetInt(TutorialKeys::OnBoardFTUEDone, 1);
        // -2 means the key is left unwritten. It cannot be -1, because -1 is itself one of the
        // stored values under test.
        if (storedMachineIndex != -2) world->prefs().SetInt(MissionsFTUE::FirstMachineIndexKey, storedMachineIndex);
        TestSupport::MarkOnboardingDone(world->prefs(), TestSupport::FirstMachineSave());
        RestaurantScene::Register(*world);
        world->LoadScene(RestaurantScene::BuildIndex);
        world->StepFrame();
        // These pointers belong to the world just loaded; launching again in a new world replaces
        // both. A failed ASSERT here leaves Launch but not the calling test.
        ftue = FTUEManager::Instance();
        step = world->FindObjectOfType<MissionsFTUE>(true);
        ASSERT_NE(ftue, nullptr);
        ASSERT_NE(step, nullptr);
    }
    // Tests the condition before each frame, so one that already holds returns without stepping.
    // Otherwise a frame runs, then the autoplay acts, then eachFrame looks at the result. The
    // limit is measured on the world's clock, and the closing check still counts a condition met
    // by the last frame.
    bool Follow(const std::function<bool()>& done, float seconds, const std::function<void()>& eachFrame = {}) {
        const double end = world->time().time() + seconds;
        while (world->time().time() < end) {
            if (done()) return true;
            world->StepFrame();
            autoplay(*world);
            if (eachFrame) eachFrame();
        }
        return done();
    }
    // Keeps the order of sending and any repeats, so comparing the whole list also catches an
    // event sent twice. The rfind call with position 0 is a starts-with test.
    std::vector<std::string> MissionEvents() {
        std::vector<std::string> ids;
        for (const auto& e : ::Testing::AcceptedGameAnalyticsEvents(*world))
            if (e.eventId.rfind("ftue:p1:mission_", 0) == 0) ids.push_back(e.eventId);
        return ids;
    }
    bool Sent(const std::string& id) {
        for (const std::string& sent : MissionEvents())
            if (sent == id) return true;
        return false;
    }
    // A missing hand, a hidden one and one without a target all give null, so callers need a
    // single check.
    const Engine::Transform* HandTarget() const {
        const HandAnimTarget* hand = ftue->handAnimTarget.Get();
        return hand != nullptr && hand->gameObject().activeSelf() ? hand->target.Get() : nullptr;
    }
    bool HandOn(const std::string& name) const {
        const Engine::Transform* target = HandTarget();
        return target != nullptr && target->gameObject().name() == name;
    }
    // The text is typed out gradually, so what is on screen is matched as a beginning of the
    // intro: "Hel" would match "Hello". Empty text is ruled out first because it is a beginning of
    // any string.
    bool IntroShown() const {
        const NarratorChatBox* box = NarratorChatBox::narratorChatBox;
        return box != nullptr && box->IsOpen() && box->typeWriter && box->typeWriter->textBox &&
               !box->typeWriter->textBox->text().empty() && step->missionIntro.rfind(box->typeWriter->textBox->text(), 0) == 0;
    }
    // True as soon as one collider is on. Expecting false therefore proves that all are off, while
    // expecting true proves just that at least one is on.
    bool CollidersEnabled(const std::vector<Engine::Ref<Engine::Collider>>& colliders) const {
        bool any = false;
        for (const auto& collider : colliders) any = any || (collider && collider->enabled());
        return any;
    }
    // A key that was not written reads as 0, the same as a step not done.
    int Key(const char* key) { return world->prefs().GetInt(key, 0); }

    // Held by pointer so a test can swap in a new world for each of its cases.
    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    App::TutorialAutoplay autoplay;
    FTUEManager* ftue = nullptr;
    MissionsFTUE* step = nullptr;
};

TEST_F(MissionsTutorialTest, AReturningPlayerIsLedThroughTheFirstMissionByThePointedControls) {
    Launch();
    StorageRoomManager* storage = StorageRoomManager::Instance;
    ASSERT_NE(storage, nullptr);
    EXPECT_FALSE(storage->IsSupplySpawnedInStart) << "the packaging room comes with this tutorial's end";
    // Advances to 2.1 on the clock whatever loading has used: from 0.1 it would add 2.0. The
    // tutorial is still off there and on at 2.25, so its start lies between the two.
    world->Advance(2.1f - static_cast<float>(world->time().time()));
    EXPECT_FALSE(ftue->ftueIsBeingShown);
    world->Advance(0.15f);
    ASSERT_TRUE(IntroShown()) << App::TutorialScreen::Read(*world).Text();
    EXPECT_TRUE(ftue->ftueIsBeingShown);
    EXPECT_TRUE(ftue->missionFTUEIsBeingShown);

    EconomyManager* wallet = EconomyManager::Instance();
    // A reference, so later reads see the live save and the write below reaches the game.
    AllSaveDatas& save = SaveDatasManager::Instance()->allSaveDatas;
    ASSERT_FALSE(save.missionsProgresses.empty());
    EXPECT_EQ(save.missionsProgresses.front().missionDatas.missionID, 0);
    // Customers served so far set the first mission's cash.
    save.diningcustomersServed = 12;
    const std::int64_t gems = wallet->GemsCount();
    Engine::Button* strip = step->missionOnHudButton.Get();
    ASSERT_NE(strip, nullptr);
    FoodProductionMachine* burger = step->productionMachines.at(0).Get();
    ASSERT_NE(burger, nullptr);

    // Starts with the current scale and grows only on a change, which leaves the sequence of
    // scales without repeats.
    std::vector<float> scales{world->time().timeScale()};
    // Negative values mean not captured yet; each of these is filled once, in the frame where its
    // moment is first seen.
    std::int32_t producedAtPress = -1;
    std::int32_t producedAtCompletion = -1;
    std::int64_t reward = -1;
    double cashBefore = wallet->CashCount();
    double claimPaid = -1.0;
    bool suppliesArmedAtEnd = false;
    const auto eachFrame = [&] {
        if (world->time().timeScale() != scales.back()) scales.push_back(world->time().timeScale());
        if (producedAtPress < 0 && Sent("ftue:p1:mission_01_burger_machine_clicked")) producedAtPress = save.totalFoodProduced;
        // The reward is noted when the mission completes, before the claim is pressed, so the
        // payment can be compared with it later.
        if (producedAtCompletion < 0 && !save.missionsProgresses.empty() && save.missionsProgresses.front().missionsCompleted) {
            producedAtCompletion = save.totalFoodProduced;
            reward = MissionCompletedUIElementsContainer::CashOf(save.missionsProgresses.front());
        }
        // Compares with the cash of the frame before, so it must run before cashBefore is updated:
        // 100 then 150 in the frame the event appears gives 50. Income from earlier frames stays
        // out.
        if (claimPaid < 0.0 && Sent("ftue:p1:mission_01_cash_collect")) claimPaid = wallet->CashCount() - cashBefore;
        cashBefore = wallet->CashCount();
        // Taken in the frame where the done flag first appears, to show that the supplies tutorial
        // is armed by then and not some time later.
        if (!suppliesArmedAtEnd && Key(TutorialKeys::MissionFTUEDone) == 1)
            suppliesArmedAtEnd = ftue->At(FTUEManager::Supplies)->FtueTriggerred();
    };

    // What each stage lets the player press, checked as the stage is reached.
    struct Stage {
        const char* name;
        std::function<bool()> reached;
        std::function<void()> check;
    };
    // Listed in the order the player meets them. The lambdas capture this test's locals by
    // reference and must not outlive it.
    const Stage stages[] = {
        {"the intro", [&] { return IntroShown(); },
         [&] {
             // While the intro is up, neither the mission strip nor the produce buttons respond.
             EXPECT_FALSE(strip->interactable());
             EXPECT_FALSE(CollidersEnabled(step->machinesProduceButtonColliders));
         }},
        {"the hand on the strip", [&] { return HandOn(strip->gameObject().name()); },
         [&] { EXPECT_TRUE(strip->interactable()); }},
        {"the hand on the produce button", [&] { return HandTarget() == step->burgerProduceHandPos.at(0).Get(); },
         [&] {
             EXPECT_TRUE(CollidersEnabled(step->machinesProduceButtonColliders));
             EXPECT_FALSE(CollidersEnabled(step->produceColliders)) << "the machines' own taps do nothing";
         }},
        {"the batch", [&] { return world->time().timeScale() == MissionsFTUE::ProducingTimeScale; },
         [&] {
             // Once the batch is running, the controls that started it are locked again.
             EXPECT_FALSE(strip->interactable());
             EXPECT_FALSE(CollidersEnabled(step->machinesProduceButtonColliders));
         }},
        {"the hand on the panel's claim", [&] { return HandOn(step->claimButtonName); },
         [&] {
             // Counting the cards keeps the loop from passing on an empty result; exactly one
             // mission is complete here.
             int completed = 0;
             for (auto* card : world->FindObjectsOfType<MissionCompletedUIElementsContainer>()) {
                 ++completed;
                 EXPECT_TRUE(card->claim1xButton->gameObject().activeSelf());
                 EXPECT_FALSE(card->claim2xButton->gameObject().activeSelf()) << "only the plain claim";
                 EXPECT_FALSE(card->claim3xButton->gameObject().activeSelf()) << "only the plain claim";
             }
             EXPECT_EQ(completed, 1);
             // Cards of unfinished missions are locked as well, so the plain claim is the way
             // forward.
             for (auto* card : world->FindObjectsOfType<MissionUncompleteUIElementsContainer>()) {
                 EXPECT_FALSE(card->completeNowButton->interactable());
                 EXPECT_FALSE(card->infoButton->interactable());
             }
             // Closing is held back until the hand moves on to that button in the next stage.
             EXPECT_FALSE(step->closeButton->interactable());
             EXPECT_FALSE(CollidersEnabled(step->produceColliders));
         }},
        {"the hand on the close button", [&] { return HandTarget() == &step->closeButton->transform(); },
         [&] { EXPECT_TRUE(step->closeButton->interactable()); }},
    };
    // Each stage starts where the last one ended and has its own 60 seconds. A stage that is not
    // reached stops the test, since those after it depend on it, and the check runs before another
    // frame passes.
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.name);
        ASSERT_TRUE(Follow(stage.reached, 60.0f, eachFrame)) << App::TutorialScreen::Read(*world).Text();
        stage.check();
    }
    ASSERT_TRUE(Follow([&] { return Key(TutorialKeys::MissionFTUEDone) == 1; }, 30.0f, eachFrame))
        << App::TutorialScreen::Read(*world).Text();

    EXPECT_FALSE(ftue->ftueIsBeingShown);
    EXPECT_FALSE(ftue->missionFTUEIsBeingShown);
    EXPECT_TRUE(suppliesArmedAtEnd) << "the supplies tutorial is armed by this tutorial's end";
    EXPECT_TRUE(storage->IsSupplySpawnedInStart);
    // Comparing the full list fixes the order and the number of events, not merely their presence.
    EXPECT_EQ(MissionEvents(), (std::vector<std::string>{"ftue:p1:mission_displayed", "ftue:p1:mission_intro",
                                                         "ftue:p1:mission_01_clicked",
                                                         "ftue:p1:mission_01_burger_machine_clicked",
                                                         "ftue:p1:mission_01_claim", "ftue:p1:mission_01_cash_collect",
                                                         "ftue:p1:mission_01_close"}));
    EXPECT_EQ(scales, (std::vector<float>{1.0f, MissionsFTUE::ProducingTimeScale, 1.0f}));
    // Rules out the starting value of -1, which would make the difference below meaningless.
    ASSERT_GE(producedAtPress, 0);
    EXPECT_EQ(producedAtCompletion - producedAtPress, FoodProductionMachine::StorageCapacity) << "one batch";
    // Also rules out the starting value of -1, so the next comparison is between two captured
    // amounts.
    EXPECT_GT(reward, 0);
    EXPECT_DOUBLE_EQ(claimPaid, static_cast<double>(reward)) << "the claim pays the mission's reward, nothing more";
    EXPECT_EQ(wallet->GemsCount() - gems, 5) << "the first mission's gems";
    // A second later the hand is gone and machine taps work again, so the tutorial's locks did not
    // stay behind.
    world->Advance(1.0f);
    EXPECT_EQ(HandTarget(), nullptr);
    EXPECT_TRUE(CollidersEnabled(step->produceColliders));
    EXPECT_TRUE(CollidersEnabled(step->machinesProduceButtonColliders));
}

TEST_F(MissionsTutorialTest, AStoredFirstMachineIndexOutsideTheTaughtMachinesIsLoggedAndTheScenesUsed) {
    struct Case {
        int stored;  // -2: none stored
        bool logged;
    };
    // One value lies below the taught range and two above it. The case with nothing stored must
    // end on the same machine without the message.
    for (const Case& c : {Case{-2, false}, Case{-1, true}, Case{10, true}, Case{99, true}}) {
        SCOPED_TRACE(c.stored);
        // A new world per case keeps the stored index of one case out of the next; Launch then
        // refreshes the pointers into it.
        world = std::make_unique<Engine::Testing::TestWorld>();
        // Set up before Launch so that messages written while loading are caught, and renewed per
        // case so an earlier message cannot count.
        Engine::Testing::LogCapture log;
        Launch(c.stored);
        // Past the 2.25 seconds by which the other test sees the tutorial running.
        world->Advance(2.5f);
        ASSERT_TRUE(ftue->missionFTUEIsBeingShown);
        EXPECT_EQ(step->firstUnlockedMachineIndex, 0);
        // Compared both ways: the message has to appear for a bad index and stay away when none
        // was stored.
        EXPECT_EQ(log.Contains("is not a machine it can teach"), c.logged);
    }
}

}  // namespace
}  // namespace Game
