// The not-enough popup's video top-ups on the real restaurant scene.
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "game/core/ButtonStateType.h"
#include "game/core/EconomyManager.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/core/effects/UIParticleEffectsManager.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/scene/RestaurantScene.h"
#include "game/upgrades/AlternateButtonHandler.h"
#include "tests/game/kitchen/KitchenWorld.h"
#include "tests/support/GameAnalyticsEvents.h"
#include "tests/support/ReturningPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Game {
namespace {

// Fixture that loads the restaurant for a player past the onboarding. A test opens the popup
// through OpenFor, then calls the returned handler, so the top-up path runs without an ad being
// played.
class TopUpOffersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Written before the scene loads, so whatever reads the prefs at start-up already finds
        // the onboarding done.
        TestSupport::MarkOnboardingDone(world->prefs());
        RestaurantScene::Register(*world);
        world->LoadScene(RestaurantScene::BuildIndex);
        Testing::KitchenWorld::HoldRunnersOff(*FoodProductionManager::Instance());
        world->StepFrames(2);
        world->Advance(2.5f);
        popup = NotEnoughMoneyPopUpManager::Instance();
        wallet = EconomyManager::Instance();
        // A fatal failure in SetUp makes gtest skip the test body, so the helpers below can
        // dereference popup and its canvas without checking again.
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->notEnoughPopupCanvas);
    }
    // The popup opened for cash or gems, and its pack's video handler.
    AlternateButtonHandler& OpenFor(bool gems) {
        popup->ShowPopUp(gems ? ButtonStateType::GEMS : ButtonStateType::CASH, {});
        world->Advance(0.5f);
        Engine::GameObject& pack = gems ? *popup->gemsPack : *popup->cashPack;
        AlternateButtonHandler* handler = pack.GetComponentInChildren<AlternateButtonHandler>(true);
        EXPECT_NE(handler, nullptr);
        EXPECT_EQ(handler->isGemsOption, gems);
        return *handler;
    }
    bool PopupShown() const { return popup->notEnoughPopupCanvas->gameObject().activeInHierarchy(); }
    // Counts exact id matches over the world's whole run, not since the last call, so a test that
    // earns the same reward twice expects 2.
    int Events(const std::string& id) {
        int n = 0;
        for (const auto& e : ::Testing::AcceptedGameAnalyticsEvents(*world)) n += e.eventId == id;
        return n;
    }
    // Joins the active texts with a bar after each, so a search cannot match across two
    // neighbouring labels.
    std::string RewardTexts() {
        std::string all;
        for (Engine::Text* text : world->FindObjectsOfType<Engine::Text>())
            if (text->gameObject().activeInHierarchy()) all += text->text() + "|";
        return all;
    }

    // Declared before world and therefore destroyed after it, which keeps the capture in place
    // while the world is torn down.
    Engine::Testing::LogCapture log;
    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    NotEnoughMoneyPopUpManager* popup = nullptr;
    EconomyManager* wallet = nullptr;
};

TEST_F(TopUpOffersTest, AWatchedVideoAddsTwentyGemsAndFadesThePopupOut) {
    AlternateButtonHandler& gems = OpenFor(true);
    ASSERT_TRUE(PopupShown());
    const std::int64_t before = wallet->GemsCount();
    // Reports the watched video straight to the handler; ADClicked would go through the ad bridge
    // first.
    gems.OnAdSuccessfullyWatched(true);
    EXPECT_EQ(wallet->GemsCount(), before + 20);
    EXPECT_EQ(Events("rv:gems_pack_1"), 1);
    world->Advance(1.0f);
    EXPECT_FALSE(PopupShown());
}

TEST_F(TopUpOffersTest, TheCashPackGrantsAThousandDoubledUnderDoubleEarningWithTheTextUnchanged) {
    struct CashCase {
        bool doubleEarning;
        double granted;
    };
    // Both passes share one world and one wallet, so each has to leave the popup closed for the
    // next.
    for (const CashCase& c : {CashCase{false, 1000.0}, CashCase{true, 2000.0}}) {
        SCOPED_TRACE(c.doubleEarning ? "double earning" : "plain");
        // The lambda holds its own copy of the case, so the hook stays valid after the loop has
        // ended.
        wallet->twoXEarningActive = [c] { return c.doubleEarning; };
        AlternateButtonHandler& cash = OpenFor(false);
        const double before = wallet->CashCount();
        cash.OnAdSuccessfullyWatched(true);
        EXPECT_EQ(wallet->CashCount(), before + c.granted);
        world->StepFrames(2);
        EXPECT_NE(RewardTexts().find(UIParticleEffectsManager::RewardText(1000, 0, 0)), std::string::npos) << RewardTexts();
        // In the doubled pass the wallet gains 2000 while the text still reads 1000, so a text for
        // 2000 must not appear in either pass.
        EXPECT_EQ(RewardTexts().find(UIParticleEffectsManager::RewardText(2000, 0, 0)), std::string::npos);
        world->Advance(3.0f);
        EXPECT_FALSE(PopupShown());
    }
    // One event from each pass of the loop.
    EXPECT_EQ(Events("rv:cash_pack_1"), 2);
}

TEST_F(TopUpOffersTest, WithNoVideoReadyThePopupStaysAndTheNoticeShows) {
    AlternateButtonHandler& cash = OpenFor(false);
    const double before = wallet->CashCount();
    // The scene's ad bridge has no SDK behind it: no video is ready.
    cash.ADClicked();
    world->Advance(0.5f);
    EXPECT_EQ(wallet->CashCount(), before);
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(popup->notEnoughMoneyText->text(), "AD Not Available!");
    EXPECT_EQ(Events("rv:cash_pack_1"), 0);
}

}  // namespace
}  // namespace Game
