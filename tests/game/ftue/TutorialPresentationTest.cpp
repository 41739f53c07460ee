/*
 * Checks how tutorial hints are shown: a narrator box that types out its text and takes taps, a
 * hand that follows a target on the screen or in the world, and hands that point at machines left
 * waiting. Each fixture builds a small world, wires the references by hand and steps one frame
 * before its test starts. The tests then move time on by chosen amounts, call the tap and stop
 * handlers directly and read the resulting text, positions and flags. The machine hints run on a
 * repeating check, a delay and an end time, so the lengths of the advances matter there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/fx/AudioSource.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/HandAnimTarget.h"
#include "game/ftue/MachineButtonHandManager.h"
#include "game/ftue/NarratorChatBox.h"
#include "game/ftue/TypeWriter.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionManager.h"

namespace Game {
namespace {

// A narrator box with its typewriter, the click sound and the safe area it moves.
class NarratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&] {
            Engine::GameObject& core = world.CreateGameObject("Core");
            audio = &core.AddComponent<AudioManager>();
            sfx = &world.CreateGameObject("SFX").AddComponent<Engine::AudioSource>();
            // Keeps the source from sounding by itself, since the tests count its plays as tap
            // clicks.
            sfx->SetPlayOnAwake(false);
            audio->audioSourceSFX = sfx;
            audio->allUISfxClips = {"click"};
            game = &world.CreateGameObject("GameManager").AddComponent<GameManager>();
            game->allSafeAreas.push_back(world.CreateGameObject("SafeArea").AddComponent<Engine::RectTransform>());
            Engine::GameObject& boxObject = world.CreateGameObject("Narrator");
            box = &boxObject.AddComponent<NarratorChatBox>();
            Engine::GameObject& panel = world.CreateGameObject("Panel", &boxObject.transform());
            box->panel = panel.AddComponent<Engine::RectTransform>();
            panel.AddComponent<Engine::CanvasGroup>();
            box->canvasGroupDoFader = panel.AddComponent<CanvasGroupDoFader>();
            writer = &panel.AddComponent<TypeWriter>();
            writer->characterDelay = 0.05f;
            writer->textBox = world.CreateGameObject("Text", &panel.transform()).AddComponent<Engine::Text>();
            writer->continuePanelButton = world.CreateGameObject("Continue", &panel.transform()).AddComponent<Engine::Image>();
            writer->tapToContinue = world.CreateGameObject("Sign", &panel.transform());
            box->typeWriter = writer;
        });
        world.StepFrame();
    }
    const std::string& Shown() const { return writer->textBox->text(); }

    Engine::Testing::TestWorld world;
    AudioManager* audio = nullptr;
    Engine::AudioSource* sfx = nullptr;
    GameManager* game = nullptr;
    NarratorChatBox* box = nullptr;
    TypeWriter* writer = nullptr;
};

TEST_F(NarratorTest, TypesOutInCharacterDelaysAndATapCompletesThenContinues) {
    int called = 0;
    box->ShowTextInChatBox("Hello, chef!", [&] { ++called; }, false, false, false, true);
    // 0.2 s is time for about 4 of the 12 characters, so the text is still short when the tap
    // comes.
    world.Advance(0.2f);
    EXPECT_TRUE(writer->isPrinting);
    EXPECT_LT(Shown().size(), 12u);
    writer->TapToContinueClicked();
    EXPECT_EQ(Shown(), "Hello, chef!");
    EXPECT_FALSE(writer->isPrinting);
    EXPECT_TRUE(writer->tapToContinue->activeSelf());
    EXPECT_EQ(called, 0) << "the first tap only completes";
    EXPECT_TRUE(sfx->plays().empty());
    // Two taps in a row: the first runs the callback and clicks, the second finds the box done
    // with taps and does neither.
    writer->TapToContinueClicked();
    writer->TapToContinueClicked();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(sfx->plays().size(), 1u);
    EXPECT_FALSE(writer->TakesTaps());

    // Here the third flag puts the panel at its middle position, and the last one, now false,
    // leaves the tap sign hidden; called goes on counting from 1.
    box->ShowTextInChatBox("Hello, chef!", [&] { ++called; }, false, false, true, false);
    EXPECT_EQ(box->panel->anchoredPosition().y, NarratorChatBox::MiddlePosition.y);
    // The 12th character is due at 0.6 s: at 0.58 s it is still missing, and at 0.58 + 0.03 = 0.61
    // s the text is complete without a tap.
    world.Advance(0.58f);
    EXPECT_TRUE(writer->isPrinting);
    world.Advance(0.03f);
    EXPECT_FALSE(writer->isPrinting) << "12 characters at 0.05 s take 0.6 s";
    EXPECT_EQ(Shown(), "Hello, chef!");
    EXPECT_FALSE(writer->tapToContinue->activeSelf());
    writer->TapToContinueClicked();
    EXPECT_EQ(called, 2) << "without the sign the tap still continues";
    EXPECT_EQ(sfx->plays().size(), 1u) << "but makes no click";
}

TEST_F(NarratorTest, DisabledSkippingIgnoresTapsUntilTheNextText) {
    box->ShowTextInChatBox("Wait here", nullptr, false, false, false, true);
    EXPECT_TRUE(writer->TakesTaps());
    box->DisableChatSkip();
    EXPECT_FALSE(writer->TakesTaps());
    // The handler is called directly to show that the writer itself ignores the tap, beyond what
    // TakesTaps reports.
    writer->TapToContinueClicked();
    EXPECT_TRUE(writer->isPrinting) << "not even completed";
    // The block lasts for one text: showing the next one turns taps on again without a separate
    // call.
    box->ShowTextInChatBox("Now tap", nullptr, false, false, false, true);
    EXPECT_TRUE(writer->TakesTaps());
}

TEST_F(NarratorTest, ClosingAlwaysMovesThePanelsBackDown) {
    box->OpenOrClosePanel(true, true, true, false);
    EXPECT_GT(game->safeAreaAnchorMinYAfterOpeningNarratorPanel, 0.0f);
    // The same flags as for opening are passed, and still the stored height goes to zero at once.
    // The anchor of the safe area itself is read after a further 0.3 s, which leaves time for a
    // move.
    box->OpenOrClosePanel(false, true, true, false);
    EXPECT_EQ(game->safeAreaAnchorMinYAfterOpeningNarratorPanel, 0.0f);
    world.Advance(0.3f);
    EXPECT_EQ(game->allSafeAreas[0]->anchorMin().y, 0.0f);
}

TEST(TypeWriter, TypesCodePointsAndTagsWhole) {
    struct Case {
        const char* text;
        std::vector<std::string> units;
    };
    // In UTF-8 é takes two bytes and ☕ three, so the first case is 9 bytes long but 6 units. A tag
    // is one unit from < to >, a < that no > closes is an ordinary character, and a byte that is
    // not valid UTF-8 stays as a unit of its own instead of being dropped.
    const Case cases[] = {
        {"Café ☕", {"C", "a", "f", "é", " ", "☕"}},
        {"a<color=#73D936>40</color><br>b", {"a", "<color=#73D936>", "4", "0", "</color>", "<br>", "b"}},
        {"1 < 2", {"1", " ", "<", " ", "2"}},
        {"bad\xff!", {"b", "a", "d", "\xff", "!"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> units;
        for (std::string_view unit : TypeWriter::SplitUnits(c.text)) units.emplace_back(unit);
        EXPECT_EQ(units, c.units) << c.text;
    }
}

// A hand on an overlay canvas of a 1080 x 1920 screen and a camera looking at the origin.
class HandTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&] {
            Engine::GameObject& cameraObject = world.CreateGameObject("Main Camera");
            cameraObject.SetTag(Engine::Camera::kMainCameraTag);
            camera = &cameraObject.AddComponent<Engine::Camera>();
            cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
            Engine::GameObject& canvasObject = world.CreateGameObject("Canvas");
            auto& canvasRect = canvasObject.AddComponent<Engine::RectTransform>();
            auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
            canvas.FitScreen(world.GetSystem<Engine::EventSystem>().screenSize());
            Engine::GameObject& handObject = world.CreateGameObject("Hand", &canvasObject.transform());
            hand = &handObject.AddComponent<HandAnimTarget>();
            hand->canvas = canvas;
            hand->canvasRect = canvasRect;
            hand->rectTransform = handObject.AddComponent<Engine::RectTransform>();
            hand->hand = world.CreateGameObject("Picture", &handObject.transform()).transform();
            target = &world.CreateGameObject("Target", &canvasObject.transform()).AddComponent<Engine::RectTransform>();
        });
        world.StepFrame();
    }
    Engine::Testing::TestWorld world;
    Engine::Camera* camera = nullptr;
    HandAnimTarget* hand = nullptr;
    Engine::RectTransform* target = nullptr;
};

TEST_F(HandTest, OnScreenTheHandClosesInOnTheTargetPlusTheScaledOffset) {
    ASSERT_EQ(world.GetSystem<Engine::EventSystem>().screenSize(), (Engine::Vector2{1080.0f, 1920.0f}));
    hand->ui = true;
    hand->offset = {100.0f, -40.0f};
    hand->target = target->transform();
    // The offset is scaled by the screen's proportions: 100 x 1080 / 1920 = 56.25 across and -40 x
    // 1920 / 1080 = -71.111 down. With other proportions these numbers would not hold, which is
    // why the screen size is asserted first.
    const Engine::Vector3 goal = target->transform().position() + Engine::Vector3{56.25f, -71.111f, 0.0f};
    const Engine::Vector3 start = hand->transform().position();
    world.StepFrame();
    const Engine::Vector3 moved = hand->transform().position() - start;
    // One frame covers a sixth of the way that is left, so a gap of 56.25 shrinks by 9.375 in the
    // first frame.
    EXPECT_NEAR(moved.x, (goal.x - start.x) / 6.0f, 1e-3f);
    EXPECT_NEAR(moved.y, (goal.y - start.y) / 6.0f, 1e-3f);
    world.Advance(3.0f);
    EXPECT_NEAR(hand->transform().position().x, goal.x, 1e-2f);
    EXPECT_NEAR(hand->transform().position().y, goal.y, 1e-2f);
}

TEST_F(HandTest, InTheWorldTheHandSitsOnTheProjectedPointPlusTheOffsetAndFlips) {
    Engine::GameObject& point = world.CreateGameObject("WorldPoint");
    // The point the camera looks at projects to the viewport's centre, the canvas's origin.
    hand->ShowTapInWorld(point.transform(), true, {30.0f, -20.0f});
    // In the world one frame is enough: the hand is placed on the point without easing, and the
    // offset is added as it is, not scaled.
    world.StepFrame();
    EXPECT_NEAR(hand->rectTransform->anchoredPosition().x, 30.0f, 1e-3f);
    EXPECT_NEAR(hand->rectTransform->anchoredPosition().y, -20.0f, 1e-3f);
    EXPECT_EQ(hand->hand->localScale().x, -1.0f);
    // The flag is read again as frames run, so clearing it turns the picture back without another
    // ShowTapInWorld call.
    hand->flippedHand = false;
    world.StepFrame();
    EXPECT_EQ(hand->hand->localScale().x, 1.0f);
    hand->target = nullptr;
    hand->rectTransform->SetAnchoredPosition({5.0f, 5.0f});
    world.StepFrame();
    EXPECT_EQ(hand->rectTransform->anchoredPosition(), (Engine::Vector2{5.0f, 5.0f})) << "no target: it stays";
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

// Three food machines whose buttons wait for a press, the hint manager with
// its two hands, and the sequencer's flag.
class MachineHintsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.prefs().SetInt(FTUEManager::MissionFTUEDone, 1);
        world.prefs().SetInt(FTUEManager::OnBoardFTUEDone, 1);
        world.Build([&] {
            ftue = &world.CreateGameObject("Tutorials").AddComponent<FTUEManager>();
            Engine::GameObject& registry = world.CreateGameObject("Machines");
            machines = &registry.AddComponent<FoodProductionManager>();
            for (int i = 0; i < 3; ++i) {
                Engine::GameObject& object = world.CreateGameObject("Machine" + std::to_string(i));
                auto& machine = object.AddComponent<FoodProductionMachine>();
                // Types 0 to 2 follow the machine's index in the list, which is also the index of
                // its hand point.
                machine.foodMachineType = static_cast<FoodType>(i);
                machine.ordersCanvas = world.CreateGameObject("Orders", &object.transform());
                machine.hasSupply = true;
                machines->allMachines.emplace_back(machine);
                machines->availableFoodProductionMachines.push_back(static_cast<FoodType>(i));
            }
            hints = &world.CreateGameObject("Hints").AddComponent<MachineButtonHandManager>();
            // The loop runs over the addresses of the two fields, so the assignment through hand
            // fills the manager's own references. Both hands start inactive.
            for (auto* hand : {&hints->handAnimTargetFood, &hints->handAnimTargetDrink}) {
                Engine::GameObject& object = world.CreateGameObject("Hand");
                *hand = object.AddComponent<HandAnimTarget>();
                object.SetActive(false);
            }
            // Point i stands for machine i, which Pointed relies on; with three machines, points 3
            // to 9 have none.
            for (int i = 0; i < 10; ++i) hints->machineButtonPoints.emplace_back(world.CreateGameObject("Point").transform());
        });
        world.StepFrame();
    }
    bool FoodHandShown() const { return hints->handAnimTargetFood->gameObject().activeSelf(); }
    // The machine index the food hand points at, or -1.
    int Pointed() const {
        for (std::size_t i = 0; i < hints->machineButtonPoints.size(); ++i)
            if (hints->handAnimTargetFood->target.Get() == hints->machineButtonPoints[i].Get()) return static_cast<int>(i);
        return -1;
    }
    FoodProductionMachine& Machine(int i) const { return *machines->allMachines[static_cast<std::size_t>(i)]; }

    Engine::Testing::TestWorld world;
    FTUEManager* ftue = nullptr;
    FoodProductionManager* machines = nullptr;
    MachineButtonHandManager* hints = nullptr;
};

TEST_F(MachineHintsTest, AWaitingMachineIsHintedFromSevenToFifteenSecondsAfterTheCheck) {
    world.Advance(1.9f);  // the first check at 2 s starts the hint
    // The hint starts at 2 s, so the hand is due at 2 + 7 = 9 s and goes at 2 + 15 = 17 s. The
    // advances land at 8.95, 9.05, 16.85 and 17.05 s, just before and just after each limit.
    world.Advance(7.05f);
    EXPECT_FALSE(FoodHandShown());
    world.Advance(0.1f);
    ASSERT_TRUE(FoodHandShown());
    EXPECT_EQ(Pointed(), 0);
    world.Advance(7.8f);
    EXPECT_TRUE(FoodHandShown());
    world.Advance(0.2f);
    EXPECT_FALSE(FoodHandShown());
    EXPECT_FALSE(hints->foodTimerCoroutine.IsRunning()) << "a finished hint lets the next start";
}

TEST_F(MachineHintsTest, APressEndsTheHintAndALaterCheckStartsAnother) {
    world.Advance(9.2f);
    ASSERT_TRUE(FoodHandShown());
    hints->StopHandOnFoodMachine();
    EXPECT_FALSE(FoodHandShown());
    // The press comes at 9.2 s. A check within the next 2 s starts a new hint by 11.2 s at the
    // latest, its hand shows by 18.2 s, and the test looks at 19.2 s.
    world.Advance(10.0f);
    EXPECT_TRUE(FoodHandShown());
}

TEST_F(MachineHintsTest, NoHintWhileAStepShowsBeforeTheMissionsTutorialOrOnALockedMachine) {
    world.Advance(9.2f);
    ASSERT_TRUE(FoodHandShown());
    ftue->ftueIsBeingShown = true;
    world.Advance(2.0f);
    EXPECT_FALSE(FoodHandShown()) << "hidden at the next check";
    world.Advance(20.0f);
    EXPECT_FALSE(FoodHandShown());
    ftue->ftueIsBeingShown = false;

    // Machine 0 locked (hidden) and 1 idle: 1 is hinted, never 0.
    Machine(0).gameObject().SetActive(false);
    // 9.2 s covers the wait for the next check, at most 2 s, plus the 7 s before the hand shows.
    world.Advance(9.2f);
    ASSERT_TRUE(FoodHandShown());
    EXPECT_EQ(Pointed(), 1);
    hints->StopHandOnFoodMachine();

    // The key changes while the world runs and after the hand was stopped, so this part looks for
    // a new hint, not for an old one to vanish.
    world.prefs().SetInt(FTUEManager::MissionFTUEDone, 0);
    world.Advance(20.0f);
    EXPECT_FALSE(FoodHandShown());
}

}  // namespace
}  // namespace Game
