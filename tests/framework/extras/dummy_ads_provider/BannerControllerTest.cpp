/*
 * Runs the banner controller over two simulated banners and reads the outcome from the GUI's draw
 * calls. In each round the controller selects a ready provider, shows its banner, hides the other
 * and waits 25 s before the next round. The tests count rounds by the selector's log line and
 * interrupt the cycle with fullscreen events, an explicit hide and focus changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/imgui/Gui.h"
#include "framework/modules/advertisements/controllers/BannerController.h"
#include "tests/framework/extras/dummy_ads_provider/DummyAdsTestSupport.h"

namespace DummyAdsTests {
namespace {

using BannerResultPtr = std::shared_ptr<Ads::IBannerAdResult>;

// Both simulated banners behind the banner controller; the box is read from the GUI pass.
class BannerControllerTest : public DummyAdsFramework {
protected:
    // The extra text is appended to the ads configuration, so it must bring its own leading comma,
    // as the focus test does.
    void StartBanner(const std::string& adsExtra = {}) {
        StartDummy({}, adsExtra);
        // The tests need the concrete controller; the cast gives null for another type and the
        // assertion then stops the setup.
        banner = std::dynamic_pointer_cast<Ads::Banners::BannerController>(Controller<Ads::IBannerAdResult>());
        ASSERT_NE(banner, nullptr);
        subscriptions.push_back(banner->Finished().Subscribe([this](const BannerResultPtr&) { ++finished; }));
    }
    // The header of the banner box on screen, or empty.
    std::string BoxOnScreen() const {
        // Returns at the first label drawn, so with two banners up it names only one; Boxes tells
        // how many there are. A label without a line break is returned whole.
        for (const auto& call : world->GetSystem<Engine::Gui>().DrawCalls())
            if (call.control == Engine::GuiControl::Label) return call.text.substr(0, call.text.find('\n'));
        return {};
    }
    std::size_t Boxes() const {
        std::size_t boxes = 0;
        for (const auto& call : world->GetSystem<Engine::Gui>().DrawCalls()) boxes += call.control == Engine::GuiControl::Box;
        return boxes;
    }
    // The selector logs once per round, so this number is the count of rounds begun.
    std::size_t Selections() const { return Count("[Advertisements:ShowBannerAsync] Selector FirstReadySelector returned"); }

    std::shared_ptr<Ads::Banners::BannerController> banner;
    int finished = 0;
};

TEST_F(BannerControllerTest, OneBannerIsShownTheOtherHiddenAndEveryPeriodEndsWithAFinish) {
    StartBanner();
    auto mediation = Provider<Dummy::DummyMediationBannerProvider, Ads::IBannerAdResult>();
    auto crossPromo = Provider<Dummy::DummyCrossPromoBannerProvider, Ads::IBannerAdResult>();
    ASSERT_NE(mediation, nullptr);
    ASSERT_NE(crossPromo, nullptr);
    // The order decides the outcome: the selector takes the first ready provider, so the leading
    // mediation banner wins while both are ready.
    EXPECT_EQ(banner->Providers().front(), std::static_pointer_cast<Ads::IAdUnitProvider<Ads::IBannerAdResult>>(mediation))
        << "the mediation banner leads its format";

    banner->Show();
    world->Advance(1.0f, 0.1f);
    EXPECT_EQ(BoxOnScreen(), "Mediation Banner");
    EXPECT_EQ(Boxes(), 1u) << "the other banner is hidden";
    // Shown past the controller, so a second box appears without a new selection and stays until
    // the next round hides it.
    crossPromo->Show("menu");
    world->Advance(0.5f, 0.1f);
    EXPECT_EQ(Boxes(), 2u);
    EXPECT_EQ(Selections(), 1u);
    EXPECT_EQ(finished, 1) << "the first round reports its finish at once";

    // The total is now 1.0 + 0.5 + 25 = 26.5 s, past the round at 25 s but short of the one at 50
    // s. The next 25 s lead to 51.5 s and so to the third round.
    world->Advance(25.0f, 0.1f);
    EXPECT_EQ(Boxes(), 1u) << "the next round hides the other banner again";
    EXPECT_EQ(Selections(), 2u);
    EXPECT_EQ(finished, 2);
    world->Advance(25.0f, 0.1f);
    EXPECT_EQ(Selections(), 3u);
    EXPECT_EQ(finished, 3);
    EXPECT_EQ(BoxOnScreen(), "Mediation Banner");
    EXPECT_EQ(Count("[Advertisements:BannerController] SwapTimer Starting delay of 25000 ms"), 3u);
}

TEST_F(BannerControllerTest, AFullscreenAdPutsTheBannerAsideUntilItEnds) {
    StartBanner();
    banner->Show();
    world->Advance(1.0f, 0.1f);
    ASSERT_EQ(BoxOnScreen(), "Mediation Banner");

    // The events are raised by hand; the controller reacts to them alone and no fullscreen ad is
    // played.
    Service()->RaiseEvent<Ads::Events::FullscreenAdShownEvent>();
    world->Advance(0.5f, 0.1f);
    EXPECT_EQ(BoxOnScreen(), "");
    EXPECT_TRUE(banner->WasBannerShown()) << "a hide for a fullscreen ad keeps the banner for later";

    // A show request in this state is refused with a log line, and the banner waits for the hidden
    // event.
    banner->Show();
    world->Advance(0.5f, 0.1f);
    EXPECT_EQ(Count("[Advertisements:BannerController:ShowInternal] Not showing banner because isFullscreenAdShown is true"),
              1u);
    EXPECT_EQ(BoxOnScreen(), "");

    Service()->RaiseEvent<Ads::Events::FullscreenAdHiddenEvent>();
    world->Advance(0.5f, 0.1f);
    EXPECT_EQ(BoxOnScreen(), "Mediation Banner");
}

TEST_F(BannerControllerTest, AFailedRewardedShowBringsTheBannerBack) {
    StartBanner();
    banner->Show();
    world->Advance(1.0f, 0.1f);
    auto rewarded = Provider<Dummy::DummyMediationRewardedProvider, Ads::IRewardedAdResult>();
    ASSERT_NE(rewarded, nullptr);
    // Both rewarded providers are made to fail, because one working provider could still serve the
    // show.
    rewarded->SetShowWillFail(true);
    auto cross = Provider<Dummy::DummyCrossPromoRewardedProvider, Ads::IRewardedAdResult>();
    cross->SetShowWillFail(true);
    bool ended = false;
    Rewarded()->Show([&](const std::shared_ptr<Ads::IRewardedAdResult>& result) {
        ended = true;
        // A failed show may report a null result or an unsuccessful one; both are accepted.
        EXPECT_FALSE(result && result->WasSuccess());
    });
    // A single frame, to see the gap: the banner is already aside here and is back after the
    // failure is reported.
    world->Advance(0.1f, 0.1f);
    EXPECT_EQ(BoxOnScreen(), "") << "the rewarded show's WillShow puts the banner aside";
    world->Advance(1.0f, 0.1f);
    EXPECT_TRUE(ended);
    EXPECT_EQ(BoxOnScreen(), "Mediation Banner");
}

TEST_F(BannerControllerTest, AnExplicitHideWithdrawsTheBanner) {
    StartBanner();
    banner->Show();
    world->Advance(1.0f, 0.1f);
    banner->Hide();
    world->Advance(0.2f, 0.1f);
    EXPECT_EQ(BoxOnScreen(), "");
    EXPECT_FALSE(banner->WasBannerShown());

    // Longer than the 25 s wait, so a timer still in force would have started a second round.
    world->Advance(30.0f, 0.1f);
    EXPECT_EQ(Selections(), 1u) << "the pending wait runs out, but no show follows";
    EXPECT_EQ(Count("[Advertisements:BannerController] SwapTimer Swap timer cancelled"), 1u);

    // The same pair of events restores a banner that was only put aside. After an explicit hide it
    // must bring nothing back.
    Service()->RaiseEvent<Ads::Events::FullscreenAdShownEvent>();
    Service()->RaiseEvent<Ads::Events::FullscreenAdHiddenEvent>();
    world->Advance(1.0f, 0.1f);
    EXPECT_EQ(BoxOnScreen(), "");
    EXPECT_EQ(Selections(), 1u);
}

TEST_F(BannerControllerTest, FocusHidesAndBringsBackTheBannerWhenConfigured) {
    struct FocusCase {
        bool destroyOnFocusLost;
        const char* whileUnfocused;
    };
    // With the option on, losing focus clears the screen; with it off, the banner stays up
    // throughout.
    for (const FocusCase c : {FocusCase{true, ""}, FocusCase{false, "Mediation Banner"}}) {
        SCOPED_TRACE(c.destroyOnFocusLost);
        NextRow();
        StartBanner(c.destroyOnFocusLost ? R"(,"destroyBannersOnFocusLost":true)" : "");
        banner->Show();
        world->Advance(1.0f, 0.1f);
        world->SetApplicationFocus(false);
        world->Advance(0.5f, 0.1f);
        EXPECT_EQ(BoxOnScreen(), c.whileUnfocused);
        world->SetApplicationFocus(true);
        world->Advance(0.5f, 0.1f);
        EXPECT_EQ(BoxOnScreen(), "Mediation Banner");
        // Counted after focus is back, since the return may itself select a banner. The 26 s that
        // follow hold exactly one end of the 25 s wait.
        const std::size_t before = Selections();
        world->Advance(26.0f, 0.1f);
        EXPECT_EQ(Selections(), before + 1) << "the banner refreshes again";
        // Only a banner that was taken down is shown again, so the log line is expected in this
        // case alone.
        if (c.destroyOnFocusLost) {
            EXPECT_EQ(Count("[Advertisements:BannerController] Showing banner again"), 1u);
        }
    }
}

}  // namespace
}  // namespace DummyAdsTests
