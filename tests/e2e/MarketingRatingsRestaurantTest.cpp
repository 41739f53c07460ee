// Marketing and ratings in the real restaurant: a new game's first ratings
// reach the HUD, a campaign started through the panel speeds up the walk-ins
// for its time, and the runner starts one through presses of the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "app/AutoPlayer.h"
#include "app/RestaurantAutoplay.h"
#include "engine/json/RecordJson.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/ui/ScreenDump.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/ActiveAdCampaignUIElementsContainer.h"
#include "game/customers/CustomerSpawner.h"
#include "game/customers/MarketingUIManager.h"
#include "game/customers/RatingSystemManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/scene/SceneWidgets.h"
#include "tests/support/RestaurantWorld.h"
#include "tests/support/RunRestaurant.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/ReturningPlayer.h"

namespace Game {
namespace {

// Returns a world past the onboarding, with the marketing button available and the tutorial's
// start already played out.
std::unique_ptr<Engine::Testing::TestWorld> LaunchWithMarketing() {
    auto world = std::make_unique<Engine::Testing::TestWorld>();
    world->prefs().SetInt(TutorialKeys::MarketingFTUEFinished, 1);
    TestSupport::MarkOnboardingDone(world->prefs());
    RestaurantScene::Register(*world);
    world->LoadScene(RestaurantScene::BuildIndex);
    // The missions tutorial is held between the scene load and the first frame, before the
    // sequencer has had a frame in which to begin it.
    TestSupport::HoldMissionsTutorial(*world);
    world->StepFrame();
    TestSupport::PassTutorialStart(*world);
    return world;
}

bool PressMarketingControl(Engine::World& world, const Engine::GameObject& object) {
    // The press goes by the object's screen id rather than by invoking onClick, so a control that
    // cannot be found on the screen makes this return false.
    const bool pressed = Engine::ScreenDump::Press(world, Engine::ScreenDump::IdOf(object));
    return pressed;
}

TEST(MarketingRatingsRestaurant, ANewGameShowsANumericRatingWithinTenMinutes) {
#ifdef RESTAURANT_UNDER_SANITIZERS
    GTEST_SKIP() << "ten minutes of simulated play are for the plain suite";
#endif
    auto world = LaunchWithMarketing();
    App::AutoPlayer autoplay(true);
    App::RestaurantAutoplay::AddActions(autoplay);
    RatingSystemManager* ratings = RatingSystemManager::Instance();
    ASSERT_NE(ratings, nullptr);
    ASSERT_TRUE(ratings->hudRatingText);
    EXPECT_EQ(ratings->hudRatingText->text(), "--");
    // Matched against the whole text: "4", "4.5" and "4.25" pass, while "--", "10" and "4." do
    // not.
    const std::regex number(R"(\d(\.\d{1,2})?)");
    bool shown = false;
    // 600 * 60 = 36000 frames are ten minutes at 60 frames a second; the loop ends early once a
    // rating shows.
    for (int frame = 0; frame < 600 * 60 && !shown; ++frame) {
        autoplay.BeforeFrame(*world);
        world->StepFrame();
        // The label is read on one frame in 60, which is enough for a text that stays and spares
        // running the regex on each frame.
        if (frame % 60 == 0) shown = std::regex_match(ratings->hudRatingText->text(), number);
    }
    EXPECT_TRUE(shown) << ratings->hudRatingText->text();
}

TEST(MarketingRatingsRestaurant, ACampaignFromThePanelShortensTheWalkInIntervalUntilItsTimeIsUp) {
    auto world = LaunchWithMarketing();
    CustomerSpawner* spawner = CustomerSpawner::Instance();
    MarketingUIManager* panel = MarketingUIManager::Instance();
    ASSERT_NE(spawner, nullptr);
    ASSERT_NE(panel, nullptr);
    // Enough for the first campaign; the exact cost is taken from the save below.
    EconomyManager::Instance()->SetCashCount(1000);
    // Measured before the campaign starts, as both the shortened and the restored interval are
    // checked against it.
    const float before = spawner->FlowInterval();
    // A copy, not a reference, so the expected cost, effect and time stay fixed whatever the
    // running campaign changes in the save.
    const AdCampaign campaign = SaveDatasManager::Instance()->allSaveDatas.marketing.adCampaigns.at(0);

    Engine::Button* hud = SceneWidgets::HudButton(*world, "Marketing");
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(PressMarketingControl(*world, hud->gameObject())) << "shown with its tutorial's flag";
    world->Advance(0.3f);
    // The tab is pressed before the cash button so that the campaign started is the one at index
    // 0, whose figures were copied above.
    ASSERT_TRUE(PressMarketingControl(*world, panel->tabLooks.at(0).button->gameObject()));
    world->Advance(0.1f);
    ASSERT_TRUE(PressMarketingControl(*world, panel->cashButton->gameObject()));
    world->StepFrames(2);
    ASSERT_TRUE(SaveDatasManager::Instance()->allSaveDatas.marketing.adCampaignActive);
    // An exact comparison, which holds only while no sale adds cash in between; the waits since
    // the wallet was filled are kept to well under a second.
    EXPECT_EQ(EconomyManager::Instance()->CashCount(), 1000.0 - campaign.cashCost);
    // The effect is a percentage taken off the interval: with an interval of 12 and an effect of
    // 20, 12 + 12 * (20 / -100) = 9.6.
    EXPECT_FLOAT_EQ(spawner->FlowInterval(), before + before * (campaign.effectPercent / -100.0f));
    // The expected text is built from the saved state by the panel's own functions, so this checks
    // that the label was refreshed, not how it is worded.
    EXPECT_EQ(panel->customerFlowCountText->text(),
              MarketingUIManager::CustomerFlowText(MarketingUIManager::CustomerFlowInterval(
                  SaveDatasManager::Instance()->allSaveDatas.marketing)));

    // Brackets the end of the campaign: this stops about a second short of it, and the next 1.5
    // seconds go about half a second past it.
    world->Advance(campaign.time - 1.0f);
    EXPECT_TRUE(SaveDatasManager::Instance()->allSaveDatas.marketing.adCampaignActive);
    world->Advance(1.5f);
    EXPECT_FALSE(SaveDatasManager::Instance()->allSaveDatas.marketing.adCampaignActive);
    EXPECT_FLOAT_EQ(spawner->FlowInterval(), before);
}

// A folder past the onboarding whose save has the cash for a campaign and the
// marketing tutorial's flag, as the runner's first second left it.
std::filesystem::path FolderWithCash(double cash) {
    const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-runner-marketing");
    TestSupport::MarkOnboardingDone(folder);
    // One second of real play makes the runner write a complete save, which is then edited instead
    // of being built by hand.
    int status = -1;
    const std::string out = TestSupport::RunRestaurant("--data-dir " + folder.string() + " --seconds 1", status);
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
    // returns void.
    EXPECT_EQ(status, 0);
    // After the customers and supplies lines: the flow label, this run's campaigns, the rating label.
    EXPECT_NE(out.find("supplies: delivered 0\nmarketing: flow 5/min, campaigns started 0; rating --\n"), std::string::npos) << out;
    // Opened only after the runner has ended, so the two do not write to the same file at once.
    auto store = Engine::Prefs::OpenFile(folder / "persistent" / "prefs.db");
    AllSaveDatas state;
    // The whole save is read, one field changed and the whole written back, so everything else
    // stays as the runner left it.
    EXPECT_TRUE(Engine::Json::FromJson(store->GetString(SaveDatasManager::GameSaveKey), state));
    state.economyDatas.cash = cash;
    store->SetString(SaveDatasManager::GameSaveKey, Engine::Json::ToJson(state));
    store->SetInt(TutorialKeys::MarketingFTUEFinished, 1);
    // Puts the edits on disk before the next run opens the file.
    EXPECT_TRUE(store->Flush());
    return folder;
}

TEST(MarketingRatingsRestaurant, TheRunnerStartsACampaignThroughTheScreenAndShowsItsTimer) {
    const std::filesystem::path folder = FolderWithCash(5000.0);
    // The script lies in the data folder, so the one removal at the end takes it away as well.
    const std::filesystem::path script = folder / "marketing.txt";
    // The first launch's consent panel covers the bottom of the screen: the player answers it first.
    std::ofstream(script) << "press ConsentDialog/AcceptAll\nwait 0.3\n"
                             "press HUD/SafeArea/OnScreenButtons/Marketing\nwait 0.3\n"
                             "press HUD/MarketingFrame/MarketingPanel/Tab1\nwait 0.3\n"
                             "press HUD/MarketingFrame/MarketingPanel/Idle/StartWithCash\nwait 5\nscreen\n"
                             "press HUD/MarketingFrame/MarketingPanel/Close\nwait 60\nscreen\n";
    int status = -1;
    const std::string out = TestSupport::RunRestaurant("--data-dir " + folder.string() + " --script " + script.string(), status);
    EXPECT_EQ(status, 0) << out;
    // Printed by the first screen command, about five seconds into the campaign.
    EXPECT_NE(out.find("text HUD/MarketingFrame/AdCampaignTimer/Timer \"09:54\""), std::string::npos) << out;
    // The second dump comes 60 seconds later and shows exactly a minute less, so the timer runs on
    // after the panel is closed.
    EXPECT_NE(out.find("text HUD/MarketingFrame/AdCampaignTimer/Timer \"08:54\""), std::string::npos) << "counting down";
    // Only the first dump can hold this line, as the panel is closed before the second.
    EXPECT_NE(out.find("text HUD/MarketingFrame/MarketingPanel/Running/RunningText"), std::string::npos);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Game
