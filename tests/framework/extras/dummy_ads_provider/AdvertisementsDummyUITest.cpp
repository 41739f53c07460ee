/*
 * Plays simulated rewarded ads through the real controller and checks what the dummy display
 * shows, frame by frame. StartRewarded builds the configuration and attaches the recorders, Show
 * sets the zero point of all times, and Play advances 0.1 s frames and keeps a snapshot of each.
 * Tests then compare snapshots, provider states and the result by tenths of a second since the
 * show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/extras/dummy_ads_provider/AdvertisementsDummyUI.h"
#include "tests/framework/extras/dummy_ads_provider/DummyAdsTestSupport.h"

namespace DummyAdsTests {
namespace {

using RewardedResultPtr = std::shared_ptr<Ads::IRewardedAdResult>;

// What the display shows in one frame.
struct DummyUIFrame {
    // These defaults are also the picture of a display that does not exist yet, so early frames
    // read as inactive.
    bool active = false;
    float bar = 0.0f;
    bool closeButton = false;
    std::string content;
};

// A rewarded show through the controller, watched frame by frame (0.1 s frames).
class AdvertisementsDummyUITest : public DummyAdsFramework {
protected:
    // Joins the two optional parts into one JSON object, for example
    // {"rewardedConfiguration":{"mediation":M},EXTRA}. With both parts empty the node stays empty
    // and the defaults apply.
    void StartRewarded(const std::string& rewardedMediation = {}, const std::string& nodeExtra = {}) {
        std::string node;
        if (!rewardedMediation.empty() || !nodeExtra.empty()) {
            node = "{";
            if (!rewardedMediation.empty()) node += R"("rewardedConfiguration":{"mediation":)" + rewardedMediation + "}";
            // The comma is needed only when the mediation part stands before the extra one.
            if (!nodeExtra.empty()) node += (rewardedMediation.empty() ? "" : ",") + nodeExtra;
            node += "}";
        }
        StartDummy(node);
        controller = Controller<Ads::IRewardedAdResult>();
        provider = Provider<Dummy::DummyMediationRewardedProvider, Ads::IRewardedAdResult>();
        ASSERT_NE(provider, nullptr);
        // Entries have the form "tenths:State" in world time; ProviderStatesSince turns them into
        // times since the show.
        Record(*provider, providerStates);
        subscriptions.push_back(controller->Ready().Subscribe([this] { controllerReady.push_back(Relative()); }));
    }
    void Show() {
        // Taken before the controller is called, because states already change inside Show and are
        // measured from this moment.
        showAt = world->time().time();
        controller->Show([this](const RewardedResultPtr& r) {
            result = r;
            finishedAt = Relative();
        }, "shop");
    }
    // Tenths of a second since the show.
    int Relative() const { return static_cast<int>((world->time().time() - showAt) * 10.0 + 0.5); }
    // Returns null before the provider exists, while it has no display handler, or when the
    // handler is of another type; callers must check.
    Dummy::AdvertisementsDummyUI* Display() const {
        return provider ? dynamic_cast<Dummy::AdvertisementsDummyUI*>(provider->DisplayHandler().get()) : nullptr;
    }
    DummyUIFrame Snapshot() const {
        DummyUIFrame frame;
        auto* display = Display();
        if (display == nullptr) return frame;
        // The display's state includes its parents, but the close button below reports only its
        // own flag. The button can therefore read true on a hidden display, so a visible button
        // needs both fields.
        frame.active = display->gameObject().activeInHierarchy();
        if (display->progressSlider) frame.bar = display->progressSlider->value();
        if (display->closeButton) frame.closeButton = display->closeButton->gameObject().activeSelf();
        if (display->contentText) frame.content = display->contentText->text();
        return frame;
    }
    // Plays `seconds` in 0.1 s frames, keeping each frame's picture by its time since the show.
    void Play(float seconds) {
        // Rounds the frame count, so 5.0 s gives exactly 50 frames even if the product falls
        // slightly short.
        for (int i = 0, n = static_cast<int>(seconds * 10.0f + 0.5f); i < n; ++i) {
            world->Advance(0.1f, 0.1f);
            // Stored after the frame has run. Reading a tenth that was never played creates a
            // default, inactive frame instead of failing.
            frames[Relative()] = Snapshot();
        }
    }
    std::string ProviderStatesSince(int tenths) const {
        std::string joined;
        for (const auto& s : providerStates) {
            // With a show at 5.5 s, an entry "57:Showing" becomes 57 - 55 = 2 and is joined as
            // "2:Showing ". Each entry ends with a space, which the expected texts must include.
            const int at = std::stoi(s.substr(0, s.find(':'))) - static_cast<int>(showAt * 10.0 + 0.5);
            if (at >= tenths) joined += std::to_string(at) + s.substr(s.find(':')) + " ";
        }
        return joined;
    }

    std::shared_ptr<Ads::IAdUnitController<Ads::IRewardedAdResult>> controller;
    std::shared_ptr<Dummy::DummyMediationRewardedProvider> provider;
    std::vector<std::string> providerStates;
    std::vector<int> controllerReady;
    std::map<int, DummyUIFrame> frames;
    RewardedResultPtr result;
    int finishedAt = -1;
    double showAt = 0.0;
};

TEST_F(AdvertisementsDummyUITest, ADefaultRewardedShowRunsItsBarCountsDownAndRewards) {
    StartRewarded();
    EXPECT_TRUE(controller->IsReady()) << "ready in the start-up prepare's frame";
    Show();
    EXPECT_EQ(ProviderStatesSince(0), "0:Preparing 0:Ready ") << "the show prepares again at once";
    Play(5.0f);
    ASSERT_NE(Display(), nullptr);
    EXPECT_EQ(Display()->gameObject().name(), "Canvas Dummy Ad IRewardedAdResult");
    EXPECT_FALSE(frames[1].active);
    EXPECT_TRUE(frames[2].active) << "shown 0.2 s after the show";
    EXPECT_FALSE(frames[2].closeButton);
    EXPECT_TRUE(frames[3].closeButton) << "with no wait, the close button from the first frame after the start";
    // The display opens at tenth 2 and the bar is half full 15 tenths later, so a full run takes 3
    // s and ends at tenth 32.
    EXPECT_NEAR(frames[17].bar, 0.5f, 1e-4f);
    EXPECT_EQ(frames[2].content, "Placement:'shop' Display count: 1");
    EXPECT_EQ(frames[32].content, "Placement:'shop' Display count: 1");
    // The countdown text appears one frame after the bar's end and still shows the full second.
    // The close comes 1 s after the bar's end, at tenth 32 + 10 = 42.
    EXPECT_EQ(frames[33].content, "Auto close in 1.00s");
    EXPECT_EQ(frames[34].content, "Auto close in 0.90s");
    EXPECT_TRUE(frames[41].active);
    EXPECT_FALSE(frames[42].active) << "closed at 4.2 s";
    EXPECT_EQ(finishedAt, 42);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->WasSuccess());
    EXPECT_TRUE(result->WasRewarded());
    EXPECT_EQ(result->Placement(), "shop");
    // Starting at 1 leaves out the two states of the show call itself. The pair at 4 is the next
    // ad being prepared while this one is still up.
    EXPECT_EQ(ProviderStatesSince(1), "2:Showing 4:Preparing 4:Ready 42:Finished ");
    // The provider is ready at tenth 4, but the controller holds its own ready event back until
    // the show has finished at 42.
    EXPECT_EQ(std::count(controllerReady.begin(), controllerReady.end(), 4), 0) << "not while the ad is up";
    EXPECT_EQ(std::count(controllerReady.begin(), controllerReady.end(), 43), 1)
        << "the ready handling waits one turn after the finish";
}

TEST_F(AdvertisementsDummyUITest, KnobsAndSettingsChangeTheShow) {
    struct KnobCase {
        const char* name;
        std::string mediation;
        std::string nodeExtra;
        float play;
        bool activeAtEnd;
        int closeButtonFrom;  // tenths since the show; -1: never
        // Compared only in rows whose show has ended, since an open show has no result yet.
        bool rewarded;
    };
    // The button appears one frame after its wait, counted from the opening at tenth 2: no wait
    // gives 3, and 2 s gives 2 + 20 + 1 = 23. By default a show closes at 4.2 s, so 5 s of play
    // ends the last row, while 10 s leaves the first one open.
    const KnobCase cases[] = {
        {"no auto close", R"({"autoCloseAfterSeconds":0})", "", 10.0f, true, 3, true},
        {"close button after 2 s", R"({"closeButtonAfterSeconds":2})", "", 3.0f, true, 23, true},
        {"rewards not granted", "", R"("rewardsGranted":false)", 5.0f, false, 3, false},
    };
    for (const KnobCase& c : cases) {
        SCOPED_TRACE(c.name);
        NextRow();
        // Frames and result live in the fixture; leftovers from the previous row could satisfy
        // this row's checks.
        frames.clear();
        result = nullptr;
        StartRewarded(c.mediation, c.nodeExtra);
        Show();
        Play(c.play);
        EXPECT_EQ(Snapshot().active, c.activeAtEnd);
        int firstClose = -1;
        // The map runs in ascending time, so the first match is the earliest visible button.
        for (const auto& [at, frame] : frames)
            if (frame.closeButton && frame.active && firstClose < 0) firstClose = at;
        EXPECT_EQ(firstClose, c.closeButtonFrom);
        if (!c.activeAtEnd) {
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(result->WasRewarded(), c.rewarded);
        }
    }
}

TEST_F(AdvertisementsDummyUITest, TheCloseButtonEndsAnOpenShowWithTheReward) {
    // Without auto close only the click can end this show. The 5 s wait starts at the opening at
    // 0.2 s, so the button is still hidden at 5.0 s and there by 6.0 s.
    StartRewarded(R"({"autoCloseAfterSeconds":0,"duration":5,"closeButtonAfterSeconds":5})");
    Show();
    Play(5.0f);
    EXPECT_FALSE(Snapshot().closeButton) << "not before the video's end";
    Play(1.0f);
    ASSERT_TRUE(Snapshot().closeButton);
    Display()->closeButton->onClick.Invoke();
    // Gives the click two frames to close the display and bring the result to the callback.
    world->StepFrames(2);
    EXPECT_TRUE(log.Contains("close clicked"));
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->WasRewarded());
    EXPECT_FALSE(Snapshot().active);
}

TEST_F(AdvertisementsDummyUITest, TimeScaleZeroStallsTheDisplay) {
    StartRewarded();
    Show();
    Play(0.5f);
    // Read after the opening at 0.2 s, so the bar is already moving when time is frozen.
    const float bar = Snapshot().bar;
    world->time().SetTimeScale(0.0f);
    // Ten seconds of frames are far more than the 4.2 s a default show takes, so a display running
    // on real time would have closed.
    Play(10.0f);
    EXPECT_FLOAT_EQ(Snapshot().bar, bar);
    EXPECT_TRUE(Snapshot().active);
    EXPECT_EQ(result, nullptr);
}

TEST_F(AdvertisementsDummyUITest, HalfScaleShrinksTheFirstChild) {
    // The unscaled row is the control: its 1.0 shows that the 0.5 comes from the setting and not
    // from the layout.
    for (const bool half : {false, true}) {
        SCOPED_TRACE(half);
        NextRow();
        StartRewarded({}, half ? R"("runFullscreenAdsHalfScale":true)" : "");
        Show();
        Play(0.5f);
        ASSERT_NE(Display(), nullptr);
        EXPECT_FLOAT_EQ(Display()->transform().GetChild(0).localScale().x, half ? 0.5f : 1.0f);
    }
}

TEST_F(AdvertisementsDummyUITest, ATapOnTheDisplayIsAClick) {
    StartRewarded();
    int clicked = 0;
    subscriptions.push_back(controller->Clicked().Subscribe([&] { ++clicked; }));
    Show();
    Play(0.5f);
    ASSERT_NE(Display(), nullptr);
    Display()->OnPointerClick({});
    EXPECT_EQ(clicked, 1);
    EXPECT_TRUE(log.Contains("Ad clicked IRewardedAdResult!"));
    // The tap does not end the show. Four more seconds reach 4.5 s, past the automatic close at
    // 4.2 s, and the finished result still carries the click.
    Play(4.0f);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->WasClicked());
}

}  // namespace
}  // namespace DummyAdsTests
