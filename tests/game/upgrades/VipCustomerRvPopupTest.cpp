/*
 * Follows a VIP customer's offer popup from the tap that opens it to each way it can end: patience
 * running out, a watched video, gems, the tutorial's free button, or the customer disappearing.
 * SetUp leaves the popup open and the ads under manual control, so a test can let time pass or
 * destroy the customer between asking for a video and its answer. The outcome is read from the
 * customer's accepted flag, and the way it was paid for from the analytics events and the gem
 * count.
 */
#include "game/upgrades/rv/VipCustomerRvPopup.h"

#include <gtest/gtest.h>

#include <string>

#include "game/customers/Customer.h"
#include "game/ftue/FTUEManager.h"
#include "game/upgrades/rv/RvManager.h"
#include "tests/game/seats/SeatsFixture.h"
#include "tests/game/upgrades/RvAds.h"
#include "tests/support/GameAnalyticsEvents.h"

namespace Game::Testing {
namespace {

// A seated VIP in the real restaurant, tapped: its offer popup.
class VipCustomerRvPopupTest : public SeatsFixture {
protected:
    void SetUp() override {
        RvManager::Instance()->StopAllRoutines();
        // In manual mode a requested video stays unanswered until the test calls Watch.
        ads = std::make_unique<RvAds>(*world, RvAds::Mode::Manual);
        vip = &Seated({}, true);
        vip->OnTap();
        popup = RvManager::Instance()->vipCustomerRvPopup->GetComponent<VipCustomerRvPopup>();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->gameObject().activeSelf());
        world->StepFrame();
    }
    // The label for a seated time, read as the popup counts.
    std::string CountdownAt(float seated) {
        // The seated time is overwritten and Update called directly, so no frame time slips in
        // between and the label depends on this value alone.
        vip->elapsedSittingTime = seated;
        popup->Update();
        return popup->timerText->text();
    }
    int Events(const std::string& id) {
        int count = 0;
        for (const auto& e : ::Testing::AcceptedGameAnalyticsEvents(*world)) count += e.eventId == id;
        return count;
    }

    std::unique_ptr<RvAds> ads;
    Customer* vip = nullptr;
    VipCustomerRvPopup* popup = nullptr;
};

TEST_F(VipCustomerRvPopupTest, TheCountdownIsTheVipsPatienceLeftAndEndsThePopup) {
    // Customer and popup each have their own constant for the limit, and they must agree or the
    // countdown would not match the VIP's patience.
    EXPECT_FLOAT_EQ(Customer::VipAcceptSeconds, VipCustomerRvPopup::vipAcceptTime);
    ASSERT_TRUE(popup->counting);
    EXPECT_TRUE(popup->timerText->gameObject().activeSelf());
    const struct {
        float seated;
        const char* shown;
    } cases[] = {{0.0f, "03:00"}, {55.0f, "02:05"}, {121.0f, "00:59"}, {179.5f, "00:00"}};
    // The label is 180 minus the seated time with fractions dropped: 55 leaves 125 s, shown as
    // 02:05, and 179.5 leaves half a second, shown as 00:00.
    for (const auto& c : cases) EXPECT_EQ(CountdownAt(c.seated), c.shown) << c.seated;
    // 3725.9 s is 3600 + 120 + 5.9, so an hours part appears that shorter times do not have.
    EXPECT_EQ(VipCustomerRvPopup::FormatTime(3725.9), "01:02:05");

    // A video asked now and answered after the VIP gave up accepts nothing.
    popup->videoButton->onClick.Invoke();
    vip->elapsedSittingTime = 180.0f;
    // Leaves time for the popup to notice the limit and fade out before its object is checked.
    world->Advance(0.3f);
    EXPECT_FALSE(popup->counting);
    EXPECT_FALSE(popup->gameObject().activeSelf()) << "faded out at 180 s";
    ASSERT_TRUE(ads->Watch());
    world->Advance(0.5f);
    EXPECT_FALSE(vip->IsOrderAccepted);
    EXPECT_EQ(Events("rv:vip_customer"), 1) << "the video was watched all the same";
}

TEST_F(VipCustomerRvPopupTest, AWatchedVideoAcceptsTheWaitingVip) {
    popup->videoButton->onClick.Invoke();
    world->Advance(0.5f);
    EXPECT_FALSE(vip->IsOrderAccepted);
    ASSERT_TRUE(ads->Watch());
    world->Advance(0.5f);
    EXPECT_TRUE(vip->IsOrderAccepted);
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(VipCustomerRvPopupTest, AVipThatIsGoneEndsThePopupAndIsNotAccepted) {
    popup->videoButton->onClick.Invoke();
    world->Destroy(vip->gameObject());
    world->Advance(0.3f);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    ASSERT_TRUE(ads->Watch());  // the late answer finds no customer
    world->Advance(0.5f);
    EXPECT_FALSE(popup->customer);
}

TEST_F(VipCustomerRvPopupTest, GemsNeedFiveAndNoTutorialStep) {
    EconomyManager& wallet = *EconomyManager::Instance();
    wallet.SetGemsCount(4);
    EXPECT_FALSE(popup->gemsButton->interactable());
    // The flag changes before the gem count both times, so each check follows a wallet change made
    // under the new flag. The counts differ each time, so every call is a real change.
    FTUEManager::Instance()->ftueIsBeingShown = true;
    wallet.SetGemsCount(5);
    EXPECT_FALSE(popup->gemsButton->interactable()) << "a tutorial step shows";
    FTUEManager::Instance()->ftueIsBeingShown = false;
    wallet.SetGemsCount(6);
    ASSERT_TRUE(popup->gemsButton->interactable());
    popup->gemsButton->onClick.Invoke();
    // The offer costs 5, so 6 gems leave 1.
    EXPECT_EQ(wallet.GemsCount(), 1);
    EXPECT_TRUE(vip->IsOrderAccepted);
    EXPECT_EQ(Events("gems:vip_customer"), 1);
}

TEST_F(VipCustomerRvPopupTest, TheTutorialsFreeButtonAcceptsAndRunsItsHookOnce) {
    int hooked = 0;
    VipCustomerRvPopup::AfterAcceptingVipOrderFTUE = [&] { ++hooked; };
    popup->FreeButtonClicked();
    // A second click on an order already accepted must not run the hook again.
    popup->FreeButtonClicked();
    EXPECT_TRUE(vip->IsOrderAccepted);
    EXPECT_EQ(hooked, 1);
    EXPECT_EQ(Events("rv:vip_customer") + Events("gems:vip_customer"), 0);
}

}  // namespace
}  // namespace Game::Testing
