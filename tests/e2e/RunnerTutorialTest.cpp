// A tutorial step on the real restaurant as the runner shows it: the narrator
// box, the hand and the highlight on the "Parking" HUD button; a person follows
// it with press and tap, the autoplay by itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "app/AutoPlayer.h"
#include "app/RestaurantAutoplay.h"
#include "app/RunnerSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Subscription.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenDump.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/HandAnimTarget.h"
#include "game/ftue/NarratorChatBox.h"
#include "game/ftue/TypeWriter.h"
#include "game/scene/RestaurantScene.h"
#include "game/scene/SceneWidgets.h"
#include "tests/support/RunRestaurant.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TutorialEventTimes.h"
#include "tests/support/ReturningPlayer.h"

namespace {

constexpr float TutorialFrame = Engine::Testing::TestWorld::FrameSeconds;
constexpr const char* StepText = "Tap the car park";

// Points at the car park button and ends when it is pressed.
class ParkingStep : public Engine::Component {
public:
    // Must be set before Execute, which dereferences it.
    Engine::Button* button = nullptr;
    int boxTaps = 0;
    int buttonPresses = 0;

    // Raises the tutorial flag, opens the narrator box, points the hand and the highlight at the
    // button and listens for its click. The box's callback just counts, so tapping the box does
    // not end the step; the click handler does that.
    void Execute() {
        Game::FTUEManager& ftue = *Game::FTUEManager::Instance();
        ftue.ftueIsBeingShown = true;
        Game::NarratorChatBox::narratorChatBox->ShowTextInChatBox(StepText, [this] { ++boxTaps; }, true, false, false, true);
        auto& rect = *button->GetComponent<Engine::RectTransform>();
        ftue.ShowHandTapInUI(rect, false, ftue.handOffsetForHudButton);
        ftue.ShowHighlightMaskPanel(rect);
        // The subscription goes into a member so that it lasts beyond this call, as long as the
        // component does.
        pressed_ = button->onClick.AddListener([this] { Pressed(); });
    }
    // Takes back what Execute put up: hand, highlight, box and flag. The listener is not removed
    // here, so a second press would raise the counter again and fail the tests' check for exactly
    // one.
    void Pressed() {
        ++buttonPresses;
        Game::FTUEManager& ftue = *Game::FTUEManager::Instance();
        ftue.handAnimTarget->gameObject().SetActive(false);
        ftue.OpenOrClosePanelHighlightPanel(false);
        Game::NarratorChatBox::narratorChatBox->OpenOrClosePanel(false, true, false, false);
        ftue.ftueIsBeingShown = false;
    }

private:
    Engine::Subscription pressed_;
};

// Loads the restaurant into a test world and starts the parking step on it. The raw pointers refer
// to objects inside world, so they are good only while the world lives.
class RunnerTutorialTest : public ::testing::Test {
protected:
    // The preferences are set before the scene loads, so it starts with the tutorials already
    // marked as done. The buttons are looked up after 2.5 s of play. A failed ASSERT here keeps
    // the test body from running.
    void SetUp() override {
        // Past the missions tutorial, whose end opens the HUD.
        world->prefs().SetInt(Game::FTUEManager::MissionFTUEDone, 1);
        TestSupport::MarkOnboardingDone(world->prefs());
        Game::RestaurantScene::Register(*world);
        world->LoadScene(Game::RestaurantScene::BuildIndex);
        world->StepFrame();
        world->Advance(2.5f);
        parking = Game::SceneWidgets::HudButton(*world, "Parking");
        other = Game::SceneWidgets::HudButton(*world, "DiningArea");
        ASSERT_NE(parking, nullptr);
        ASSERT_NE(other, nullptr);
        step = &world->CreateGameObject("ParkingStep").AddComponent<ParkingStep>();
        step->button = parking;
        step->Execute();
    }
    // Makes a new session for each line, so the returned text holds the answer to that line alone.
    // What carries over between lines lives in the shared world and autoplay.
    std::string Run(const std::string& line) {
        std::ostringstream out;
        App::RunnerSession session(*world, TutorialFrame, autoplay, out);
        session.Execute(line);
        return out.str();
    }
    // Averages corners 0 and 2 as opposite ones and cuts the result to whole numbers for the tap
    // command: corners (100, 200) and (301, 260) give 200.5 and 230, so "200 230".
    std::string CentreOf(const Engine::Button& button) const {
        const auto corners = world->GetSystem<Engine::EventSystem>().ScreenCorners(*button.GetComponent<Engine::RectTransform>());
        const Engine::Vector2 centre = ((*corners)[0] + (*corners)[2]) * 0.5f;
        return std::to_string(static_cast<int>(centre.x)) + " " + std::to_string(static_cast<int>(centre.y));
    }

    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    // Built with false for the tests that give commands by hand; the autoplay test makes its own
    // player with true.
    App::AutoPlayer autoplay{false};
    Engine::Button* parking = nullptr;
    Engine::Button* other = nullptr;
    ParkingStep* step = nullptr;
};

// Follows the step through its stages: text being typed, text typed out and waiting for a tap on
// the box, waiting for the button, and gone. Each stage is read from the screen command's answer.
TEST_F(RunnerTutorialTest, ScreenShowsTheStepAndAPressOfThePointedButtonFollowsIt) {
    const std::string id = Engine::ScreenDump::IdOf(parking->gameObject());
    EXPECT_NE(Run("screen").find("tutorial narrator \""), std::string::npos);
    EXPECT_NE(Run("screen").find("\" typing\n"), std::string::npos);
    // One second is enough for the short text to be typed out, which moves the narrator line from
    // "typing" to "tap to continue".
    world->Advance(1.0f);
    const std::string screen = Run("screen");
    const std::string box =
        Engine::ScreenDump::IdOf(Game::NarratorChatBox::narratorChatBox->typeWriter->continuePanelButton->gameObject());
    EXPECT_NE(screen.find(std::string("tutorial narrator \"") + StepText + "\" tap to continue (press " + box + ") typed out at "),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("tutorial hand " + id + " tap "), std::string::npos) << screen;
    EXPECT_NE(screen.find("tutorial highlight " + id + "\n"), std::string::npos) << screen;

    // Under the dim another HUD button takes no tap.
    Run("tap " + CentreOf(*other));
    // Tries the other button by name as well as by screen position. The counter belongs to the
    // parking button, so 0 means that neither command ended the step.
    Run("press " + Engine::ScreenDump::IdOf(other->gameObject()));
    EXPECT_EQ(step->buttonPresses, 0);

    Run("press " + box);
    EXPECT_EQ(step->boxTaps, 1);
    // With the box tapped, the narrator line names the pointed button as the thing to press, no
    // longer the box.
    EXPECT_NE(Run("screen").find("\" waits (press " + id + ")\n"), std::string::npos);
    EXPECT_NE(Run("press " + id).find("pressed"), std::string::npos);
    EXPECT_EQ(step->buttonPresses, 1);
    const std::string after = Run("screen");
    EXPECT_EQ(after.find("tutorial narrator"), std::string::npos) << after;
    EXPECT_EQ(after.find("tutorial highlight"), std::string::npos) << after;
    // The hand is looked for with this button's id, so a hand pointing at something else would not
    // fail the check.
    EXPECT_EQ(after.find("tutorial hand " + id), std::string::npos) << after;
}

// Nobody gives commands here: the player has to tap the box and press the button by itself, once
// each.
TEST_F(RunnerTutorialTest, TheAutoplayReadsTheBoxThenPressesThePointedButton) {
    App::AutoPlayer player(true);
    App::RestaurantAutoplay::AddActions(player);
    std::ostringstream out;
    App::RunnerSession session(*world, TutorialFrame, player, out);
    double boxTappedAt = -1.0;
    // Plays frame by frame, so the box tap can be timed to the frame. The limit is on the world
    // clock, which SetUp has already moved on by 2.5 s; it ends the loop when the autoplay never
    // presses, and the checks below then fail.
    while (world->time().time() < 10.0 && step->buttonPresses == 0) {
        session.Play(TutorialFrame);
        if (boxTappedAt < 0.0 && step->boxTaps > 0) boxTappedAt = world->time().time();
    }
    EXPECT_EQ(step->boxTaps, 1);
    EXPECT_EQ(step->buttonPresses, 1);
    // The time starts at -1 and is set in the loop, so this fails if no box tap was seen by the
    // frame of the button press.
    EXPECT_GE(boxTappedAt, 0.0);
}

// A new game on the runner: the autoplay follows the onboarding's hand through
// it by the sixth simulated minute and the missions tutorial by the eighth,
// and the batch report lists every tutorial key after the customers. A later
// run on the folder is a returning player's.
TEST(RunnerTutorialKeys, AFreshFolderIsOnboardedBySixMinutesAndPastTheMissionsTutorialByEight) {
#ifdef RESTAURANT_UNDER_SANITIZERS
    GTEST_SKIP() << "minutes of simulated play are for the plain suite";
#endif
    // The customers part cannot run past its line end, so the tutorials line must follow directly,
    // with its keys in this order. Only OnBoardFTUEDone is fixed at 1; the others may be 0 or 1,
    // because how far they get depends on the length of the run.
    static const std::regex keys(
        "customers: [^\n]*\ntutorials: OnBoardFTUEDone=1 MissionFTUEDone=[01] AllFTUEDone=[01] CanStartRV=[01] "
        "SuppliesFTUEFinished=[01] MechanicFTUEFinished=[01] MechanicRepairFTUETriggeredOnBurgerMachine=[01] "
        "MarketingFTUEFinished=[01] DriveThruFTUEFinished=[01] DroneDeliveryFTUEFinished=[01] ResearchFTUEFinished=[01] "
        "ManagersFTUEFinished=[01] VIPCustomersFTUEFinished=[01] SleepingWorkerFTUE=[01] AutoProductionFinished=[01]\n");
    // 360 s are the six minutes and 480 s the eight. Each case starts from an empty folder, so the
    // longer one plays the onboarding again from the beginning.
    const struct {
        const char* seconds;
        const char* done;
    } cases[] = {{"360", "OnBoardFTUEDone=1"}, {"480", "MissionFTUEDone=1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-runner-tutorials");
        const std::string data = "--data-dir " + folder.string();
        int status = -1;
        // Start time and seed are fixed, so the minute in which a tutorial ends does not vary from
        // one test run to the next.
        const std::string out = TestSupport::RunRestaurant(
            data + " --start-time 2026-12-27T09:00:00.0000000+00:00 --autoplay --seed 1 --seconds " + c.seconds, status);
        EXPECT_EQ(status, 0) << out;
        EXPECT_TRUE(std::regex_search(out, keys)) << out;
        EXPECT_NE(out.find(c.done), std::string::npos) << out;
        // Starts one hour after the first run's start, which is 54 minutes after the end of the
        // 360 s run and 52 after the 480 s one.
        const std::string again =
            TestSupport::RunRestaurant(data + " --start-time 2026-12-27T10:00:00.0000000+00:00 --seconds 5", status);
        EXPECT_EQ(status, 0) << again;
        const TestSupport::TutorialEventTimes events = TestSupport::ReadTutorialEvents(folder);
        // Read after both runs on the folder, so a count of 1 means that the later run did not
        // start the intro again. The key is looked up first because at() throws when it is absent;
        // a missing event counts as 0 and fails the check.
        EXPECT_EQ(events.count.count("ftue:p1:intro_start") ? events.count.at("ftue:p1:intro_start") : 0, 1)
            << "no second onboarding";
        std::filesystem::remove_all(folder);
    }
}

}  // namespace
