// The marketing panel over the scene data's campaigns: the flow label, the
// three ways to start a campaign, and the tabs while one runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fx/AudioSource.h"
#include "engine/testing/LogCapture.h"
#include "engine/text/DateTimeFormat.h"
#include "game/core/AudioManager.h"
#include "game/core/effects/UIParticleEffectsManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/core/camera/CameraMover.h"
#include "game/customers/MarketingBuyButton.h"
#include "game/ftue/FTUEManager.h"
#include "game/scene/SceneWidgets.h"
#include "tests/game/customers/MarketingWorld.h"
#include "tests/support/CountingMission.h"
#include "tests/support/FloatingMessages.h"

namespace Game {
namespace {

// Each test gets its own launched scene. A fatal failure while launching also ends SetUp fatally,
// so the test body is not run on a half-built scene.
class MarketingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(scene.Launch()); }

    // Counts the recorded plays whose clip matches the unlock entry of the sound table. The total
    // runs from the start of the record, so later checks in a test expect a growing number.
    int UnlockSounds() const {
        int count = 0;
        for (const auto& play : AudioManager::Instance()->audioSourceSFX->plays())
            if (play.clip == AudioManager::Instance()->allUISfxClips.at(static_cast<std::size_t>(UISFXClips::unlock))) ++count;
        return count;
    }

    Testing::MarketingWorld scene;
};

// Needs no scene, since the interval and its text are computed from a plain Marketing value. The
// interval is base less step times level, shortened by the running campaign's percentage: 12 - 1 *
// 2 = 10 s, and 25 % off gives 7.5 s, or 8 customers a minute.
TEST(MarketingFlowText, CustomersPerMinuteFromTheFlowAndTheRunningCampaign) {
    struct Case {
        double base, step;
        std::int32_t level;
        float percent;  // 0: no campaign
        float interval;
        const char* text;
    };
    const std::vector<Case> cases = {
        {12.0, 1.0, 2, 0.0f, 10.0f, "6/min"},
        {12.0, 1.0, 2, 25.0f, 7.5f, "8/min"},
        {12.0, 0.07, 0, 0.0f, 12.0f, "5/min"},
        // 60 / 11 = 5.4545...: two decimals.
        {12.0, 1.0, 1, 0.0f, 11.0f, "5.45/min"},
        {12.0, 1.0, 12, 0.0f, 0.0f, "--/min"},
        {12.0, 1.0, 15, 0.0f, -3.0f, "--/min"},
    };
    // The campaign is added in every case and only the active flag differs, so a campaign that is
    // not running must have no effect. Levels 12 and 15 bring the interval to 0 and -3, where a
    // rate has no meaning and dashes are shown.
    for (const Case& c : cases) {
        Marketing marketing;
        marketing.customerFlowUpgrade.baseValue = c.base;
        marketing.customerFlowUpgrade.toIncreaseValue = c.step;
        marketing.customerFlowUpgrade.level = c.level;
        marketing.adCampaigns.push_back({"Online Ads", 500, 5, 0, 2, c.percent, 600.0f});
        marketing.adCampaignActive = c.percent != 0.0f;
        const float interval = MarketingUIManager::CustomerFlowInterval(marketing);
        EXPECT_FLOAT_EQ(interval, c.interval) << c.text;
        EXPECT_EQ(MarketingUIManager::CustomerFlowText(interval), c.text);
    }
    // Halves go to the even neighbour: 60 / 9.6 = 6.25 exactly, 6.25 stays; 60/ 32 = 1.875 -> 1.88.
    EXPECT_EQ(MarketingUIManager::CustomerFlowText(9.6f), "6.25/min");
    EXPECT_EQ(MarketingUIManager::CustomerFlowText(32.0f), "1.88/min");
}

TEST_F(MarketingTest, TheLabelFollowsTheDataAndAnUpgrade) {
    EXPECT_EQ(scene.FlowText(), "5/min");
    auto& flow = scene.marketing().customerFlowUpgrade;
    // The label starts at 5/min, an interval of 12 s. Two levels of 1 s make it 10 s, and the
    // label changes when UpgradedCustomerFlow is called.
    flow.toIncreaseValue = 1.0;
    flow.level = 2;
    Engine::Testing::LogCapture log;
    scene.manager->UpgradedCustomerFlow();
    EXPECT_EQ(scene.FlowText(), "6/min");
    // Twelve levels use up the whole 12 s. The upgrade is reported twice on purpose, to show that
    // the warning is not repeated.
    flow.level = 12;
    scene.manager->UpgradedCustomerFlow();
    scene.manager->UpgradedCustomerFlow();
    EXPECT_EQ(scene.FlowText(), "--/min");
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "Customer flow interval"), 1u) << "logged once";
}

TEST_F(MarketingTest, AFlowUpgradeCountsItsMissionsAndFiresTheTutorialOnceAboveFour) {
    auto& mission = scene.world->CreateGameObject("Mission").AddComponent<TestSupport::CountingMission>();
    scene.manager->customerFlowUpgradeMissions.emplace_back(static_cast<IMissions*>(&mission));
    auto& effect = scene.world->CreateGameObject("UpgradeEffect").AddComponent<Engine::ParticleSystem>();
    scene.manager->upgradeEffect = effect;
    int tutorial = 0;
    scene.manager->AfterUpgradingCustomerFlowToFiveFTUE = [&] { ++tutorial; };
    auto& flow = scene.marketing().customerFlowUpgrade;
    // Each of the six upgrades advances the mission. Levels 5 and 6 are both above four, so a
    // tutorial count of 1 shows that the callback does not fire again.
    for (std::int32_t level = 1; level <= 6; ++level) {
        flow.level = level;
        scene.manager->UpgradedCustomerFlow();
    }
    EXPECT_EQ(mission.progress, 6);
    EXPECT_EQ(tutorial, 1);
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_EQ(effect.transform().position(), scene.manager->effectTransform->position());
}

TEST_F(MarketingTest, CashStartsACampaignOnlyWhenThePriceIsMet) {
    scene.OpenPanel();
    scene.ShowTab(0);
    ASSERT_EQ(scene.campaign(0).cashCost, 500);
    scene.wallet->SetCashCount(499);
    scene.world->StepFrame();
    EXPECT_FALSE(scene.ui->cashButton->IsInteractable());
    // The handler is called directly, past the disabled button, so it has to check the price
    // itself. At 499 against 500 nothing is taken and nothing starts.
    scene.ui->CashActivateButtonClicked();
    EXPECT_FALSE(scene.marketing().adCampaignActive);
    EXPECT_EQ(scene.wallet->CashCount(), 499.0);
    EXPECT_EQ(UnlockSounds(), 1) << "the sound plays all the same";

    // Exactly the price is enough. The button is checked without stepping a frame, so it has to
    // react to the wallet change itself.
    scene.wallet->SetCashCount(500);
    EXPECT_TRUE(scene.ui->cashButton->IsInteractable()) << "the open panel follows the wallet";
    auto& mission = scene.world->CreateGameObject("Mission").AddComponent<TestSupport::CountingMission>();
    scene.manager->OnlineADMissions.emplace_back(static_cast<IMissions*>(&mission));
    int tutorial = 0;
    scene.ui->OnCampaignActivatedFTUE = [&] { ++tutorial; };
    scene.ui->CashActivateButtonClicked();
    EXPECT_TRUE(scene.marketing().adCampaignActive);
    EXPECT_EQ(scene.marketing().activeAdCampaignIndex, 0);
    Engine::DateTime started;
    // The start time is stored as text and must parse back, since it is the saved record of when
    // the campaign began.
    EXPECT_TRUE(Engine::TextFormat::TryParseRoundTrip(scene.marketing().activatedDateTime, started));
    EXPECT_EQ(scene.wallet->CashCount(), 0.0);
    EXPECT_EQ(UnlockSounds(), 2);
    EXPECT_EQ(mission.progress, 1);
    EXPECT_EQ(tutorial, 1);
    // 12 s less 10 % is 10.8 s, and 60 / 10.8 = 5.555..., shown with two decimals.
    EXPECT_EQ(scene.FlowText(), "5.56/min") << "12 s shortened by 10 %";
    EXPECT_EQ(scene.ui->campaignsStarted, 1);

    // The wallet is filled well above the price, so a lack of cash cannot be the reason that the
    // second start is refused.
    scene.wallet->SetCashCount(5000);
    scene.ui->CashActivateButtonClicked();
    EXPECT_EQ(scene.wallet->CashCount(), 5000.0) << "one campaign at a time: a second start takes nothing";
    EXPECT_EQ(scene.ui->campaignsStarted, 1);
}

TEST_F(MarketingTest, GemsStartACampaignAndSendTheirEvent) {
    scene.OpenPanel();
    scene.ShowTab(0);
    // One gem short must neither start the campaign nor send an event. Event names count from one,
    // so campaign(0) reports as ad_campaign_1.
    scene.wallet->SetGemsCount(scene.campaign(0).gemsCost - 1);
    scene.ui->GemsActivateButtonClicked();
    EXPECT_FALSE(scene.marketing().adCampaignActive);
    EXPECT_EQ(scene.DesignEvents("gems:ad_campaign_1"), 0);
    scene.wallet->SetGemsCount(scene.campaign(0).gemsCost);
    scene.ui->GemsActivateButtonClicked();
    EXPECT_TRUE(scene.marketing().adCampaignActive);
    EXPECT_EQ(scene.wallet->GemsCount(), 0);
    EXPECT_EQ(scene.DesignEvents("gems:ad_campaign_1"), 1);
}

TEST_F(MarketingTest, AThreeVideoCampaignStartsAtTheThirdVideo) {
    scene.OpenPanel();
    scene.ShowTab(1);
    ASSERT_EQ(scene.campaign(1).maxADNeedToBeWatched, 3);
    auto* effects = UIParticleEffectsManager::Instance();
    ASSERT_NE(effects, nullptr);
    // The first two videos raise the counter, update the text to 1/3 and 2/3 and put the confetti
    // at the panel's point, but start nothing.
    for (int video = 1; video <= 2; ++video) {
        scene.ui->AdActivateButtonClicked();
        EXPECT_EQ(scene.campaign(1).adWatchedCount, video);
        EXPECT_EQ(scene.ui->adWatchedCountText->text(), std::to_string(video) + "/3");
        EXPECT_FALSE(scene.marketing().adCampaignActive);
        EXPECT_EQ(effects->confettiBurst->transform().position(), scene.ui->confettiPoint->position());
    }
    scene.ui->AdActivateButtonClicked();
    EXPECT_TRUE(scene.marketing().adCampaignActive);
    EXPECT_EQ(scene.marketing().activeAdCampaignIndex, 1);
    EXPECT_EQ(scene.campaign(1).adWatchedCount, 0) << "progress restarts once it starts the campaign";
    // Events and sounds go with each video, not with the campaign start, so both come to three.
    EXPECT_EQ(scene.DesignEvents("rv:ad_campaign_2"), 3);
    EXPECT_EQ(UnlockSounds(), 3);
}

TEST_F(MarketingTest, NoVideoShowsThePopupAndCountsNothing) {
    scene.OpenPanel();
    scene.ShowTab(1);
    TestSupport::FloatingMessages messages(*scene.world);
    // The video request is answered with no. It is still made once, but the watch count and the
    // event must stay at zero, or a player would gain progress without a video.
    scene.videoAnswer = false;
    scene.ui->AdActivateButtonClicked();
    EXPECT_EQ(scene.videosAsked, 1);
    EXPECT_EQ(scene.campaign(1).adWatchedCount, 0);
    EXPECT_EQ(scene.DesignEvents("rv:ad_campaign_2"), 0);
    EXPECT_EQ(messages.Shown(), "AD Not Available!");
}

TEST_F(MarketingTest, TheTabShowsItsCampaign) {
    scene.OpenPanel();
    scene.ShowTab(1);
    const AdCampaign& c = scene.campaign(1);
    EXPECT_EQ(scene.ui->hoardingTitleText->text(),
              c.campaignName + "<br><size=35><color=#009013>Customer Flow 20%");
    // Expected prices go through the same formatter as the panel, so this checks which value is
    // shown and not how it is written.
    EXPECT_EQ(scene.ui->cashCostText->text(), ValuesCalculator::GetFormattedEconomyValue(c.cashCost, true));
    EXPECT_EQ(scene.ui->gemsCostText->text(), ValuesCalculator::GetFormattedEconomyValue(c.gemsCost, true));
    EXPECT_EQ(scene.ui->effectTimeText->text(), "10 mins");
    EXPECT_EQ(scene.ui->adWatchedCountText->text(), "0/3");
    EXPECT_TRUE(scene.ui->gemsButton->gameObject().activeSelf());
    EXPECT_TRUE(scene.ui->rvButton->gameObject().activeSelf());
}

TEST_F(MarketingTest, ACampaignWithoutAGemPriceHidesTheGemOption) {
    // The price is cleared before the panel opens, so the tab is built from the changed data.
    // Going on to tab 3 shows that the hidden button comes back for a campaign that has a gem
    // price.
    scene.campaign(2).gemsCost = 0;
    scene.OpenPanel();
    scene.ShowTab(2);
    EXPECT_FALSE(scene.ui->gemsButton->gameObject().activeSelf());
    scene.ShowTab(3);
    EXPECT_TRUE(scene.ui->gemsButton->gameObject().activeSelf());
}

TEST_F(MarketingTest, ATutorialStepHidesTheGemAndVideoOptions) {
    // Set before the panel opens, since the options are chosen when it is shown. Cash remains as
    // the one way to start a campaign during a tutorial step.
    FTUEManager::Instance()->ftueIsBeingShown = true;
    scene.OpenPanel();
    scene.ShowTab(0);
    EXPECT_FALSE(scene.ui->gemsButton->gameObject().activeSelf());
    EXPECT_FALSE(scene.ui->rvButton->gameObject().activeSelf());
    EXPECT_TRUE(scene.ui->cashButton->gameObject().activeSelf());
}

TEST_F(MarketingTest, ARunningCampaignGreysTheOtherTabsAndShowsItsOwn) {
    scene.OpenPanel();
    scene.ShowTab(2);
    scene.wallet->SetCashCount(100000);
    scene.ui->CashActivateButtonClicked();
    ASSERT_TRUE(scene.marketing().adCampaignActive);
    scene.ShowTab(0);
    EXPECT_EQ(scene.ui->currentActiveTabIndex, 0) << "a switch by code still goes through";
    // Closing takes time, so 0.3 s pass before the panel is opened again. Reopening with a
    // campaign running is what selects the activated view and greys the tabs.
    scene.ui->OpenOrCloseMissionPanel(false);
    scene.world->Advance(0.3f);
    scene.OpenPanel();
    EXPECT_TRUE(scene.ui->activated->activeSelf());
    EXPECT_FALSE(scene.ui->notActivated->activeSelf());
    for (std::size_t i = 0; i < scene.ui->tabLooks.size(); ++i) {
        const auto& tab = scene.ui->tabLooks[i];
        // Only the running campaign's tab, index 2, keeps full brightness and stays clickable.
        const float expected = i == 2 ? 1.0f : MarketingUIManager::GreyedTab;
        EXPECT_FLOAT_EQ(tab.background->color().r, expected) << i;
        EXPECT_FLOAT_EQ(tab.icon->color().g, expected) << i;
        EXPECT_EQ(tab.button->IsInteractable(), i == 2) << i;
    }
    // The switch to the running tab is delayed: after 0.1 s it has not happened, and at 0.25 s the
    // 0.2 s have passed.
    scene.world->Advance(0.1f);
    EXPECT_NE(scene.ui->currentActiveTabIndex, 2) << "the running tab comes after 0.2 s";
    scene.world->Advance(0.15f);
    EXPECT_EQ(scene.ui->currentActiveTabIndex, 2);

    // Ending the campaign must undo all of it while the panel is open: the normal view returns and
    // every tab is bright and clickable again.
    scene.ui->CampaignFinished();
    EXPECT_FALSE(scene.ui->activated->activeSelf());
    EXPECT_TRUE(scene.ui->notActivated->activeSelf());
    for (const auto& tab : scene.ui->tabLooks) {
        EXPECT_FLOAT_EQ(tab.background->color().b, 1.0f);
        EXPECT_TRUE(tab.button->IsInteractable());
    }
}

TEST_F(MarketingTest, ClosingThePanelStopsFollowingTheWallet) {
    scene.OpenPanel();
    scene.ShowTab(0);
    scene.wallet->SetCashCount(0);
    EXPECT_FALSE(scene.ui->cashButton->IsInteractable());
    scene.ui->OpenOrCloseMissionPanel(false);
    scene.world->Advance(0.3f);
    EXPECT_FALSE(scene.ui->PanelOpen());
    // 1000 would cover this campaign's price of 500, so the button staying disabled shows that the
    // closed panel no longer reacts to the wallet.
    scene.wallet->SetCashCount(1000);
    EXPECT_FALSE(scene.ui->cashButton->IsInteractable());
}

TEST_F(MarketingTest, TheHudButtonOpensThePanel) {
    Engine::Button* hud = SceneWidgets::HudButton(*scene.world, "Marketing");
    ASSERT_NE(hud, nullptr);
    // Goes through the button's click event and not the panel's own methods, so the wiring in the
    // scene is tested too. The panel opens on the first tab, whose campaign needs two videos.
    hud->onClick.Invoke();
    scene.world->Advance(0.2f);
    EXPECT_TRUE(scene.ui->PanelOpen());
    EXPECT_EQ(scene.ui->currentActiveTabIndex, 0);
    EXPECT_EQ(scene.ui->adWatchedCountText->text(), "0/2");
}

TEST_F(MarketingTest, AnAreaSignSellsOnATapWithEnoughCash) {
    auto& sign = scene.world->CreateGameObject("MarketingSign").AddComponent<MarketingBuyButton>();
    sign.costOfThisArea = 100;
    CameraMover* camera = CameraMover::Instance();
    ASSERT_NE(camera, nullptr);
    struct Case {
        double cash;
        float moveDelta;
        bool sold;
    };
    // The cases are one unit short of cash, a touch that moved the camera too far, and a good tap.
    // A movement equal to the threshold still counts as a tap. The sale comes last because it
    // deactivates the sign, which the refused cases must leave active with the cash untouched.
    for (const Case& c : std::vector<Case>{{99.0, 0.0f, false}, {100.0, camera->moveDeltaTapDetectThreshold + 0.05f, false},
                                            {100.0, camera->moveDeltaTapDetectThreshold, true}}) {
        scene.wallet->SetCashCount(c.cash);
        camera->moveDelta = c.moveDelta;
        sign.BuyButtonClicked();
        EXPECT_EQ(sign.gameObject().activeSelf(), !c.sold) << c.cash << " " << c.moveDelta;
        EXPECT_EQ(scene.wallet->CashCount(), c.sold ? 0.0 : c.cash);
    }
}

}  // namespace
}  // namespace Game
