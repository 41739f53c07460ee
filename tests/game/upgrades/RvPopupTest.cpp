/*
 * Tests the double kiosk speed offer twice over: as a popup assembled by hand from a canvas group,
 * a fader and three buttons, and as the scene's own popup opened by tapping the sign in the
 * restaurant. The hand-built one gives control over fades, wallet and buttons, while the scene one
 * proves that sign, manager and popup are wired together. In both, showing the popup means
 * activating its object, and hiding through a fade deactivates it only when the fade ends.
 */
#include "game/upgrades/rv/RvPopup.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/EconomyManager.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"
#include "game/upgrades/rv/RvManager.h"
#include "game/upgrades/rv/RvWorldOfferTap.h"
#include "game/upgrades/rv/TwoxOrderMachineSpeedRv.h"
#include "tests/game/kitchen/KitchenWorld.h"
#include "tests/support/FloatingMessages.h"
#include "tests/support/GameAnalyticsEvents.h"

namespace Game {
namespace {

// The double kiosk speed popup in the real kitchen; the runner's bridge has
// no video ready.
class RvPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        k.Launch();
        Engine::GameObject& object = k.world->CreateGameObject("TwoxOrderMachineSpeedRv");
        // Kept inactive while it is put together, so the popup is not shown before its fader,
        // group and buttons are set. Each test activates it when ready.
        object.SetActive(false);
        group = &object.AddComponent<Engine::CanvasGroup>();
        auto& fader = object.AddComponent<CanvasGroupDoFader>();
        fader.canvasGroup = *group;
        popup = &object.AddComponent<TwoxOrderMachineSpeedRv>();
        popup->canvasGroupDoFader = fader;
        popup->canvasGroup = *group;
        popup->videoButton = AddButton(object, "VideoButton");
        popup->gemsButton = AddButton(object, "GemsButton");
        popup->closeButton = AddButton(object, "CloseButton");
        // Starting from an empty wallet makes the gem button's first state predictable: disabled.
        k.wallet->SetGemsCount(0);
    }
    // Gives each button its own child object under the popup, so the three do not share one
    // object.
    Engine::Button& AddButton(Engine::GameObject& parent, const char* name) {
        return k.world->CreateGameObject(name, &parent.transform()).AddComponent<Engine::Button>();
    }
    int Events(const std::string& id) {
        int count = 0;
        for (const auto& e : ::Testing::AcceptedGameAnalyticsEvents(*k.world)) count += e.eventId == id;
        return count;
    }

    Testing::KitchenWorld k;
    // Both pointers refer to components inside the world and are valid only as long as `k` lives.
    TwoxOrderMachineSpeedRv* popup = nullptr;
    Engine::CanvasGroup* group = nullptr;
};

TEST_F(RvPopupTest, TheGemButtonFollowsTheWalletWhileShownAndBuysTheBoost) {
    popup->gameObject().SetActive(true);
    // Checked before any time passes: activation must set the group to transparent itself, and the
    // fade then reaches full alpha within 0.2 seconds.
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(popup->gemsButton->interactable());
    k.world->Advance(0.2f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << "faded in";
    // Raises the click event directly although the button is disabled, so the purchase itself has
    // to refuse, not just the button's look.
    popup->gemsButton->onClick.Invoke();
    EXPECT_FALSE(OrderAndPayMachineManager::Instance()->TwoXSpeedRvActive) << "no gems, no boost";

    k.wallet->IncreaseGems(15);
    EXPECT_TRUE(popup->gemsButton->interactable());
    popup->gemsButton->onClick.Invoke();
    EXPECT_EQ(k.wallet->GemsCount(), 0);
    EXPECT_TRUE(OrderAndPayMachineManager::Instance()->TwoXSpeedRvActive);
    EXPECT_EQ(Events("gems:2x_selfordering_machine_speed"), 1);
    k.world->Advance(0.2f);
    EXPECT_FALSE(popup->gameObject().activeSelf()) << "the fade-out's end hides it";
    // The wallet is back at the full price of 15, which enabled the button earlier. It stays
    // disabled because the hidden popup has stopped listening.
    k.wallet->IncreaseGems(15);
    EXPECT_FALSE(popup->gemsButton->interactable()) << "no longer following the wallet";
}

TEST_F(RvPopupTest, NoVideoShowsTheNoticeAndTheCloseButtonFadesOut) {
    TestSupport::FloatingMessages messages(*k.world);
    popup->gameObject().SetActive(true);
    k.world->Advance(0.2f);
    popup->videoButton->onClick.Invoke();
    EXPECT_EQ(messages.Shown(), "AD Not Available!");
    // No time has passed since the press, so this offer hides at once without a fade. With the
    // close button below, the object is still active right after the press and goes only when the
    // fade is over.
    EXPECT_FALSE(popup->gameObject().activeSelf()) << "this offer hides after any answer";
    EXPECT_FALSE(OrderAndPayMachineManager::Instance()->TwoXSpeedRvActive);
    EXPECT_EQ(Events("rv:2x_selfordering_machine_speed"), 0);

    popup->gameObject().SetActive(true);
    // Pressed straight after showing, while the fade-in has barely begun; the popup must still end
    // up hidden.
    popup->closeButton->onClick.Invoke();
    EXPECT_TRUE(popup->gameObject().activeSelf());
    k.world->Advance(0.2f);
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

// Needs no fixture, since the popup comes from the scene. The gems are in the wallet before the
// tap, so the button is usable from the start, and the purchase must reach the same kiosk flag as
// the hand-built popup does.
TEST(RvWorldOfferTest, ATapOnTheKioskSignOpensTheScenesPopupAndItsGemsBuyTheBoost) {
    Testing::KitchenWorld k;
    k.Launch();
    auto* kiosks = OrderAndPayMachineManager::Instance();
    ASSERT_TRUE(kiosks->RvWorldButton);
    kiosks->RvWorldButton->SetActive(true);
    auto* tap = kiosks->RvWorldButton->GetComponent<RvWorldOfferTap>();
    ASSERT_NE(tap, nullptr);
    k.wallet->SetGemsCount(15);
    tap->OnTap();
    auto* popup = RvManager::Instance()->TwoxOrderMachineSpeedRvPopup->GetComponent<TwoxOrderMachineSpeedRv>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    k.world->Advance(0.2f);
    EXPECT_TRUE(popup->gemsButton->interactable());
    popup->gemsButton->onClick.Invoke();
    EXPECT_EQ(k.wallet->GemsCount(), 0);
    EXPECT_TRUE(kiosks->TwoXSpeedRvActive);
    k.world->Advance(0.2f);
    EXPECT_FALSE(popup->gameObject().activeSelf());

    // The packing sign opens its own popup, but not while a tutorial step shows.
    auto* packingTap = PackingAreaDataManager::Instance()->RvWorldButton->GetComponent<RvWorldOfferTap>();
    ASSERT_NE(packingTap, nullptr);
    // The same tap is made twice with only this flag changed between, so the refusal can come from
    // nothing but the tutorial.
    FTUEManager::Instance()->ftueIsBeingShown = true;
    packingTap->OnTap();
    EXPECT_FALSE(RvManager::Instance()->TwoxPackagingWorkerSpeedRvPopup->activeSelf());
    FTUEManager::Instance()->ftueIsBeingShown = false;
    packingTap->OnTap();
    EXPECT_TRUE(RvManager::Instance()->TwoxPackagingWorkerSpeedRvPopup->activeSelf());
}

}  // namespace
}  // namespace Game
