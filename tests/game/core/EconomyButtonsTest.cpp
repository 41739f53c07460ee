/*
 * Holds a buy button down in a simulated world and records when each purchase happens. The button
 * press reaches HoldClickableButton, which EconomyButtons attaches in the first frame, and the
 * repeats follow the wait times set on HapticManager. Each purchase appends the world time to
 * purchaseTimes, from which the tests read both the count and the intervals.
 */
#include "game/core/EconomyButtons.h"

#include "engine/input/Input.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "game/core/HapticManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Game {
namespace {

class HoldToBuy : public ::testing::Test {
protected:
    HoldToBuy() {
        world->Build([&] {
            haptics = &world->CreateGameObject("Haptics").AddComponent<HapticManager>();
            haptics->_maxWaitTime = 0.5f;
            haptics->_minWaitTime = 0.1f;
            haptics->timeReduceMultiplier = 6.0f;  // 0.1 s shorter per repeat at 60 fps
            button = &world->CreateGameObject("Buy").AddComponent<Engine::Button>();
            buttons = &world->CreateGameObject("Row").AddComponent<EconomyButtons>();
            buttons->buyButton = button;
            buttons->OnBuyButtonClick.AddPersistent([this] {
                purchaseTimes.push_back(world->time().time());
                // The button is switched off from inside the purchase itself, as when the money
                // runs out, so the hold has to notice the change between two repeats.
                if (static_cast<int>(purchaseTimes.size()) == affordable) button->SetInteractable(false);
            });
        });
        world->StepFrame();  // EconomyButtons attaches the hold component
        hold = button->gameObject().GetComponent<HoldClickableButton>();
    }
    ~HoldToBuy() override {
        // The world is destroyed by hand, before the members go, so that the singleton can be
        // checked after its object has been torn down.
        world.reset();
        EXPECT_EQ(HapticManager::Instance(), nullptr);
    }

    void Press() {
        // The mouse button must already read as down when the press arrives, because a hold ends
        // on a frame in which it reads as up.
        world->GetSystem<Engine::Input>().InjectMouseButton(0, true);
        world->StepFrame();
        hold->OnPointerDown({});
    }
    void Release() {
        world->GetSystem<Engine::Input>().InjectMouseButton(0, false);
        // This frame already ends the hold through the input state, so the pointer-up that follows
        // meets a hold that has stopped.
        world->StepFrame();
        hold->OnPointerUp({});
    }

    Engine::Testing::LogCapture log;
    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    HapticManager* haptics = nullptr;
    Engine::Button* button = nullptr;
    EconomyButtons* buttons = nullptr;
    HoldClickableButton* hold = nullptr;
    std::vector<double> purchaseTimes;
    int affordable = 1000;
};

TEST_F(HoldToBuy, RepeatsFasterAndFasterWhileHeldAndStopsOnRelease) {
    ASSERT_NE(hold, nullptr);
    EXPECT_EQ(hold->button, button);
    Press();
    ASSERT_EQ(purchaseTimes.size(), 1u);  // the press itself buys
    // The sixth purchase is due after 0.4 + 0.3 + 0.2 + 0.1 + 0.1 = 1.1 s, which leaves 0.4 s to
    // spare.
    world->Advance(1.5f);
    // Intervals 0.4, 0.3, 0.2, then 0.1 s each.
    ASSERT_GE(purchaseTimes.size(), 6u);
    EXPECT_NEAR(purchaseTimes[1] - purchaseTimes[0], 0.4, 0.02);
    EXPECT_NEAR(purchaseTimes[2] - purchaseTimes[1], 0.3, 0.02);
    EXPECT_NEAR(purchaseTimes[4] - purchaseTimes[3], 0.1, 0.02);
    EXPECT_NEAR(purchaseTimes[5] - purchaseTimes[4], 0.1, 0.02);

    Release();
    const std::size_t bought = purchaseTimes.size();
    world->Advance(1.0f);
    EXPECT_EQ(purchaseTimes.size(), bought);
    EXPECT_FALSE(haptics->IsHoldLoopRunning());
    EXPECT_FALSE(hold->_isHoldingButton);
    // The wait is back at its maximum, so the next hold begins slowly again.
    EXPECT_FLOAT_EQ(haptics->seconds, haptics->_maxWaitTime);
    EXPECT_TRUE(log.Contains("Hold Click Stop"));
}

TEST_F(HoldToBuy, StopsTheFrameAfterThePurchaseThatMadeTheButtonNonInteractable) {
    // The press buys once and the repeats follow at 0.4 s and 0.7 s, so the third purchase falls
    // well inside the two seconds and a fourth would show.
    affordable = 3;
    Press();
    world->Advance(2.0f);
    EXPECT_EQ(purchaseTimes.size(), 3u);
    EXPECT_FALSE(hold->_isHoldingButton);
    EXPECT_FALSE(haptics->IsHoldLoopRunning());

    // Pressing a non-interactable button does nothing.
    Release();
    Press();
    world->Advance(1.0f);
    EXPECT_EQ(purchaseTimes.size(), 3u);
}

TEST_F(HoldToBuy, LiftingTheFingerElsewhereEndsTheHoldOnTheNextFrame) {
    Press();
    world->GetSystem<Engine::Input>().InjectMouseButton(0, false);  // no pointer-up reaches the button
    world->StepFrame();
    EXPECT_FALSE(hold->_isHoldingButton);
    // The first repeat would have come after 0.4 s, so one second is enough to reveal a hold that
    // went on.
    world->Advance(1.0f);
    EXPECT_EQ(purchaseTimes.size(), 1u);
}

}  // namespace
}  // namespace Game
