// The running campaign's time: the timer element on the HUD, and the
// marketing manager's own end check, which also ends a campaign whose time
// ran out while the game was closed or whose record cannot run on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/text/DateTimeFormat.h"
#include "game/customers/MarketingManager.h"
#include "tests/game/customers/MarketingWorld.h"

namespace Game {
namespace {

// Only the duration, the last value, differs between these tests; the rest is filler that they
// don't check.
AdCampaign TimedCampaign(float seconds) { return {"Social Media Ads", 2000, 10, 0, 3, 20.0f, seconds}; }

// A save manager and the marketing manager alone: no panel, no timer element.
struct BareMarketing {
    // The campaign record is complete before the save manager is created, because the manager
    // receives it on creation. That imitates a game loaded with a campaign already running, not
    // one started in play.
    explicit BareMarketing(std::vector<AdCampaign> campaigns, std::int32_t index, std::string started) {
        AllSaveDatas state;
        state.marketing.adCampaigns = std::move(campaigns);
        state.marketing.adCampaignActive = true;
        state.marketing.activeAdCampaignIndex = index;
        state.marketing.activatedDateTime = std::move(started);
        world.Build([&] {
            save = &world.CreateGameObject("Save").AddComponent<SaveDatasManager>(world.prefs(), state);
            manager = &world.CreateGameObject("Marketing").AddComponent<MarketingManager>();
        });
    }
    // Returns the save manager's live record, so a check after a step sees what the marketing
    // manager changed. The local `state` of the constructor is gone by then.
    Marketing& marketing() const { return save->allSaveDatas.marketing; }

    Engine::Testing::TestWorld world;
    SaveDatasManager* save = nullptr;
    MarketingManager* manager = nullptr;
};

// The start text is needed before the world under test exists, so a throwaway world supplies the
// clock. This relies on both worlds starting at about the same time. A negative argument puts the
// start in the future.
std::string CampaignStartedAgo(double seconds) {
    Engine::Testing::TestWorld probe;
    return Engine::TextFormat::FormatRoundTrip(probe.clock().Now().AddSeconds(-seconds));
}

TEST(CampaignTimer, FormatTimeShowsHoursMinutesOrSeconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Fractions are cut off, not rounded, so 45.9 still shows 45, and negative times show 0. Hours
    // and minutes appear only once they are reached: 3725 = 1 * 3600 + 2 * 60 + 5. Below a minute
    // the seconds stand alone without a leading zero.
    for (const Case& c : std::vector<Case>{{3725.0f, "01:02:05"}, {125.0f, "02:05"}, {45.0f, "45"}, {45.9f, "45"},
                                            {60.0f, "01:00"}, {3600.0f, "01:00:00"}, {0.0f, "0"}, {-2.0f, "0"}})
        EXPECT_EQ(ActiveAdCampaignUIElementsContainer::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST(CampaignTimer, ACampaignThatRanOutWhileClosedEndsAtTheNextStartWithoutItsTimer) {
    // 700 s have passed of a 600 s campaign, so a single frame must be enough to end it.
    BareMarketing bare({TimedCampaign(600.0f)}, 0, CampaignStartedAgo(700.0));
    bare.world.StepFrame();
    EXPECT_FALSE(bare.marketing().adCampaignActive);
    // Looks into the stored text, not the record in memory, since an end that was not written
    // would bring the campaign back at the next load.
    EXPECT_NE(bare.world.prefs().GetString(SaveDatasManager::GameSaveKey).find(R"("adCampaignActive":false)"), std::string::npos)
        << "the end is saved";
}

TEST(CampaignTimer, ACampaignWithTimeLeftRunsOnAndEndsOnTimeWithoutItsTimer) {
    BareMarketing bare({TimedCampaign(600.0f)}, 0, CampaignStartedAgo(500.0));
    bare.world.StepFrame();
    EXPECT_TRUE(bare.marketing().adCampaignActive);
    // 500 + 99 = 599 s is still inside the 600 s, and the further 1.5 s takes it past the end.
    bare.world.Advance(99.0f);
    EXPECT_TRUE(bare.marketing().adCampaignActive);
    bare.world.Advance(1.5f);
    EXPECT_FALSE(bare.marketing().adCampaignActive);
}

// Three kinds of record end at the first frame: an index outside the list on either side, a start
// time that cannot be parsed, and a duration of zero or less.
TEST(CampaignTimer, RecordsThatCannotRunOnEndAtOnceWithALogLine) {
    struct Case {
        std::int32_t index;
        std::string started;
        float time;
        const char* log;  // nullptr: no warning
    };
    const std::vector<Case> cases = {
        {9, CampaignStartedAgo(10.0), 600.0f, "is not in the campaign list"},
        {-1, CampaignStartedAgo(10.0), 600.0f, "is not in the campaign list"},
        {0, "yesterday", 600.0f, "does not read"},
        {0, "", 600.0f, "does not read"},
        {0, CampaignStartedAgo(10.0), 0.0f, nullptr},
        {0, CampaignStartedAgo(10.0), -5.0f, nullptr},
    };
    for (const Case& c : cases) {
        // Created before the world, so that it also catches warnings logged while the managers
        // start.
        Engine::Testing::LogCapture log;
        BareMarketing bare({TimedCampaign(c.time)}, c.index, c.started);
        bare.world.StepFrame();
        EXPECT_FALSE(bare.marketing().adCampaignActive) << c.index << " " << c.started;
        if (c.log != nullptr) {
            // Exactly one match is required, so a warning logged again in the first frame would
            // fail here.
            EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, c.log), 1u) << c.started;
        }
    }
}

TEST(CampaignTimer, AClockMovedBackCountsNoTime) {
    // Minus 3600 places the stored start an hour ahead of the clock. The elapsed time is held at 0
    // instead of going negative, and the campaign keeps running.
    BareMarketing bare({TimedCampaign(600.0f)}, 0, CampaignStartedAgo(-3600.0));
    bare.world.StepFrame();
    EXPECT_EQ(bare.manager->ClockElapsedSeconds(), 0.0f);
    EXPECT_TRUE(bare.marketing().adCampaignActive);
}

class CampaignTimerTest : public ::testing::Test {
protected:
    Testing::MarketingWorld scene;
};

TEST_F(CampaignTimerTest, TheTimerCountsDownFromTheStoredStartAndEndsTheCampaign) {
    const std::string started = CampaignStartedAgo(100.0);
    // Launch is a helper whose fatal assertions would only return from the helper itself. This
    // wrapper ends the test too, before the null pointers left behind are used.
    ASSERT_NO_FATAL_FAILURE(scene.Launch([&](AllSaveDatas& state) {
        state.marketing.adCampaignActive = true;
        state.marketing.activeAdCampaignIndex = 0;  // 300 s
        state.marketing.activatedDateTime = started;
    }));
    ActiveAdCampaignUIElementsContainer* timer = scene.Timer();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->gameObject().activeInHierarchy()) << "shown while a campaign runs";
    const float elapsed = scene.marketing().elapsedTime;
    EXPECT_NEAR(elapsed, 100.0f, 0.2f) << "the time spent closed counts";
    // A little over 100 of the 300 s are gone after the launch frames, leaving 199 and a fraction:
    // 3 * 60 + 19. A further 150 s leaves 49 and a fraction, which is shown without minutes.
    EXPECT_EQ(timer->timerText->text(), "03:19");
    // The bar shows the share of time left, about 0.667 here, and not the share used.
    EXPECT_NEAR(timer->fillBar->fillAmount(), 1.0f - elapsed / 300.0f, 1e-4f);
    scene.world->Advance(150.0f);
    EXPECT_EQ(timer->timerText->text(), "49");
    EXPECT_TRUE(scene.marketing().adCampaignActive);
    // 100 + 150 + 50.5 = 300.5 s, just past the end; the timer object must be hidden together with
    // it.
    scene.world->Advance(50.5f);
    EXPECT_FALSE(scene.marketing().adCampaignActive);
    EXPECT_FALSE(timer->gameObject().activeInHierarchy());
    EXPECT_EQ(scene.FlowText(), "5/min") << "the label without the campaign";
}

TEST_F(CampaignTimerTest, AStartedCampaignShowsItsTimer) {
    ASSERT_NO_FATAL_FAILURE(scene.Launch());
    ActiveAdCampaignUIElementsContainer* timer = scene.Timer();
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->gameObject().activeInHierarchy());
    scene.OpenPanel();
    scene.ShowTab(0);
    scene.wallet->SetCashCount(1000);
    scene.ui->CashActivateButtonClicked();
    scene.world->StepFrames(2);
    EXPECT_TRUE(timer->gameObject().activeInHierarchy());
    // Two frames have already run off the 300 s, and cutting the fraction turns 299 and a bit into
    // 04:59.
    EXPECT_EQ(timer->timerText->text(), "04:59");
}

}  // namespace
}  // namespace Game
