/*
 * Drives the hold-to-buy loop in a simulated world, where a press buys at once and the hold then
 * repeats the purchase at shrinking intervals. Each buy row stores the world time of its
 * purchases, so the tests read counts and pacing from the same vectors. A press is delivered
 * straight to the hold component with the mouse button already injected as down, and the frames
 * stepped afterwards run the repeats. The last test uses no fixture and looks only at the loop's
 * wait limits.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/fx/AudioSource.h"
#include "engine/fx/Haptics.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "game/core/AudioManager.h"
#include "game/core/EconomyButtons.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/HapticManager.h"
#include "game/core/HoldClickableButton.h"
#include "game/core/IHoldEffects.h"
#include "game/scene/GameCoreSceneData.h"
#include "game/scene/RestaurantScene.h"
#include "game/scene/SceneDataFile.h"

namespace Game {
namespace {

class EffectsDouble : public Engine::Component, public IHoldEffects {
public:
    std::vector<Engine::Vector3> burstAt;
    int played = 0;
    int stopped = 0;
    void MoveCashBurstTo(Engine::Vector3 position) override { burstAt.push_back(position); }
    void PlayProgressBarAndCashEffect() override { ++played; }
    void StopProgressBarAndCashEffect() override { ++stopped; }
};

// Two buy rows, the audio and haptics players and the registry, tuned from
// the scene data's hold loop.
class HoldPass : public ::testing::Test {
protected:
    HoldPass() {
        auto file = SceneDataFile::Load(RestaurantScene::SceneFile(*world));
        // A constructor cannot use the ASSERT macros because they return, so a failed load is only
        // recorded and the build goes on with whatever tuning holds.
        EXPECT_TRUE(file && file->ReadSection("holdLoop", tuning));
        world->Build([&] {
            Engine::GameObject& core = world->CreateGameObject("Core");
            registry = &core.AddComponent<GlobalVariablesContainer>();
            registry->buttonHoldClickDuration = 0.35f;
            haptics = &core.AddComponent<HapticManager>();
            // The wait limits have to be set inside the Build callback: the last test shows them
            // already checked and swapped by the time Build returns.
            haptics->_minWaitTime = tuning.minWaitTime;
            haptics->_maxWaitTime = tuning.maxWaitTime;
            haptics->timeReduceMultiplier = tuning.timeReduceMultiplier;
            audio = &core.AddComponent<AudioManager>();
            audio->allUISfxClips = {"click", "close", "upgrade", "unlock", "cash"};
            sfx = &world->CreateGameObject("SFX").AddComponent<Engine::AudioSource>();
            sfx->SetPlayOnAwake(false);
            audio->audioSourceSFX = sfx;
            effects = &core.AddComponent<EffectsDouble>();
            manager = &world->CreateGameObject("GameManager").AddComponent<GameManager>();
            for (int i = 0; i < 2; ++i) {
                Engine::Button& button = world->CreateGameObject(i == 0 ? "BuyA" : "BuyB").AddComponent<Engine::Button>();
                // Row 0 sits at x = 10 and row 1 at x = 20, so the burst position tells which
                // button was held.
                button.transform().SetPosition({10.0f * static_cast<float>(i + 1), 5.0f, 0.0f});
                auto& row = world->CreateGameObject("Row").AddComponent<EconomyButtons>();
                row.buyButton = button;
                // The index is captured by value, which gives each row its own vector; differences
                // between neighbouring entries are the intervals.
                row.OnBuyButtonClick.AddPersistent([this, i] { bought[i].push_back(world->time().time()); });
                buttons[i] = &button;
            }
        });
        world->StepFrame();  // the rows attach their hold components
        world->StepFrame();  // which register with the game manager at their start
        for (int i = 0; i < 2; ++i) holds[i] = buttons[i]->gameObject().GetComponent<HoldClickableButton>();
    }

    // The frame between the injection and the pointer call lets the input system see the button as
    // held before the hold begins. No frame runs after the call.
    void PressDown(int i) {
        world->GetSystem<Engine::Input>().InjectMouseButton(0, true);
        world->StepFrame();
        holds[i]->OnPointerDown({});
    }

    // Declared before the world, so it is constructed first and destroyed last and also covers
    // messages logged while the world is torn down.
    Engine::Testing::LogCapture log;
    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    HoldLoopData tuning;
    GlobalVariablesContainer* registry = nullptr;
    HapticManager* haptics = nullptr;
    AudioManager* audio = nullptr;
    Engine::AudioSource* sfx = nullptr;
    EffectsDouble* effects = nullptr;
    GameManager* manager = nullptr;
    Engine::Button* buttons[2] = {};
    HoldClickableButton* holds[2] = {};
    std::vector<double> bought[2];
};

TEST_F(HoldPass, TheSceneTuningGivesAPurchaseOnPressThenIntervalsShrinkingByMultiplierTimesFrameToTheMinimum) {
    ASSERT_GT(tuning.maxWaitTime, tuning.minWaitTime);
    ASSERT_NE(holds[0], nullptr);
    EXPECT_FLOAT_EQ(holds[0]->holdClickDuration, 0.35f);  // handed over; the pace is the loop's
    ASSERT_EQ(manager->holdClickableButtons.size(), 2u);

    PressDown(0);
    // No frame has run since the pointer call, so this purchase comes from the press itself and
    // not from a finished wait.
    ASSERT_EQ(bought[0].size(), 1u);
    world->Advance(3.0f);
    const float frame = Engine::Testing::TestWorld::FrameSeconds;
    const float step = tuning.timeReduceMultiplier * frame;
    // The step is taken off before the first comparison, so the first gap is already one step
    // under the maximum. With a maximum of 0.5, a minimum of 0.1 and a step of 0.02, the expected
    // gaps would be 0.48, 0.46 and so on down to 0.1.
    float expected = tuning.maxWaitTime;
    ASSERT_GE(bought[0].size(), 8u);
    for (std::size_t k = 1; k < bought[0].size(); ++k) {
        expected = std::max(tuning.minWaitTime, expected - step);
        // A wait ends on a frame boundary: at most one frame late.
        EXPECT_NEAR(bought[0][k] - bought[0][k - 1], expected, frame * 1.01) << "repeat " << k;
    }
    EXPECT_FLOAT_EQ(haptics->seconds, tuning.minWaitTime);
}

TEST_F(HoldPass, EachPassVibratesWhenHapticsAreOnPlaysTheUpgradeClipAndTheEffect) {
    auto& played = world->GetSystem<Engine::Haptics>();
    PressDown(0);
    world->Advance(0.5f);
    // Comparing with the purchases counted here, not with a fixed number, keeps the test valid
    // when the scene's tuning changes.
    const std::size_t passes = bought[0].size();
    ASSERT_GE(passes, 2u);
    // The light preset per pass; the upgrade clip brings no haptic of its own.
    EXPECT_EQ(played.played(), std::vector<Engine::HapticPreset>(passes, Engine::HapticPreset::LightImpact));
    EXPECT_EQ(sfx->plays().size(), passes);
    EXPECT_EQ(sfx->clip(), "upgrade");
    EXPECT_EQ(effects->played, static_cast<int>(passes));
    // The burst is placed once per hold, while the effect plays once per pass.
    ASSERT_EQ(effects->burstAt.size(), 1u);
    EXPECT_FLOAT_EQ(effects->burstAt[0].x, 10.0f);

    manager->ForceStopAllHoldClickButtons();
    EXPECT_FALSE(haptics->IsHoldLoopRunning());
    EXPECT_FALSE(holds[0]->_isHoldingButton);
    EXPECT_GE(effects->stopped, 1);

    // Haptics off: the purchase and the clip go on, without vibration.
    world->prefs().SetInt("haptic", 1);
    // A stored 1 switches vibration off, not on. Clearing the record limits the final check to the
    // second hold.
    played.ClearRecord();
    world->GetSystem<Engine::Input>().InjectMouseButton(0, false);
    world->StepFrame();
    PressDown(0);
    world->Advance(0.5f);
    // The second press alone would give passes + 1, so only a larger count proves a repeat.
    EXPECT_GT(bought[0].size(), passes + 1);
    EXPECT_TRUE(played.played().empty());
}

TEST_F(HoldPass, AHoldOnASecondButtonRepeatsOnlyTheSecondButtonsAction) {
    PressDown(0);
    world->Advance(0.2f);
    // The first button gets no release; the second pointer call alone has to end its repeats,
    // hence the exact comparison below.
    const std::size_t first = bought[0].size();
    holds[1]->OnPointerDown({});
    world->Advance(1.0f);
    EXPECT_EQ(bought[0].size(), first);
    EXPECT_GE(bought[1].size(), 3u);
}

TEST_F(HoldPass, RepeatsRunTheSubscribersOfThePressAndStopTheFrameAfterTheButtonTurnsNonInteractable) {
    int late = 0;
    PressDown(0);
    // Subscribed after the press, so a count of zero after a second of repeats shows that the hold
    // works with the subscribers it found at the press.
    auto subscription = holds[0]->OnHoldClicked.Subscribe([&] { ++late; });
    world->Advance(1.0f);
    EXPECT_EQ(late, 0);

    buttons[0]->SetInteractable(false);
    const std::size_t bought0 = bought[0].size();
    world->StepFrame();
    EXPECT_FALSE(holds[0]->_isHoldingButton);
    EXPECT_FALSE(haptics->IsHoldLoopRunning());
    world->Advance(1.0f);
    // One extra purchase is allowed for a wait that ends in the very frame that notices the
    // change.
    EXPECT_LE(bought[0].size(), bought0 + 1);
}

TEST(HoldLoopTuning, AMinimumAboveTheMaximumIsReportedAndSwapped) {
    Engine::Testing::LogCapture log;
    Engine::Testing::TestWorld world;
    HapticManager* haptics = nullptr;
    world.Build([&] {
        haptics = &world.CreateGameObject("Haptics").AddComponent<HapticManager>();
        haptics->_minWaitTime = 0.4f;
        haptics->_maxWaitTime = 0.1f;
    });
    EXPECT_FLOAT_EQ(haptics->_minWaitTime, 0.1f);
    EXPECT_FLOAT_EQ(haptics->_maxWaitTime, 0.4f);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "swapped"), 1u);
}

}  // namespace
}  // namespace Game
