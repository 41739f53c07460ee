/*
 * Tests the icons themselves, without any scene: how the controller hands them out, how they load
 * and show a picture, and how a click is tracked. Most tests take icons from the framework's
 * service after filling its queue, record the icon's events in one shared list and step frames
 * until an expected event arrives. The last test drives a controller of its own over a fake host,
 * where it decides which files are on the device.
 */
#include "framework/modules/cross_promotion/interactive_icons/InteractiveIcon.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/media/Texture.h"
#include "engine/testing/LogCapture.h"
#include "framework/modules/cross_promotion/interactive_icons/IconDisplay.h"
#include "framework/modules/cross_promotion/interactive_icons/InteractiveIconsController.h"
#include "tests/framework/cross_promotion/ReadyCampaigns.h"
#include "tests/support/CrossPromoWorld.h"

// A named namespace: its using-directive stays out of the other files of a unity batch.
namespace InteractiveIconsTesting {

using namespace CrossPromoTesting;
using Engine::LogType;
using Lumora::CrossPromo::InteractiveIcons::InteractiveIcon;
using Lumora::CrossPromo::InteractiveIcons::InteractiveIconsController;

// Icons from the framework's own service over campaigns whose 4 x 4 pictures are on the device.
class InteractiveIconsTest : public ::testing::Test {
protected:
    // (app, picture file) pairs; a file named "missing..." is not on the device.
    void Fill(const std::vector<std::pair<std::string, std::string>>& campaignsOf) {
        std::vector<WaterfallEntry> entries;
        for (const auto& [app, file] : campaignsOf)
            entries.push_back(campaigns.Entry(app, file, file.starts_with("missing") ? "" : Tests::CrossPromoServer::Picture().body));
        ReadyCampaigns::Fill(AdUnit::InteractiveIcon, entries);
    }
    // Gives null when no app is free, so callers check the result before using it. The caller's
    // pointer keeps the app taken: dropping it frees the app again.
    static std::shared_ptr<InteractiveIcon> NextIcon() {
        return ReadyCampaigns::Service()->GetAdAs<InteractiveIcon>(AdUnit::InteractiveIcon, "default");
    }
    // The handlers write to the fixture's one list without naming the icon, so a test that watches
    // a second icon clears the list first.
    void Watch(InteractiveIcon& icon) {
        icon.Shown().Add([this] { events.push_back("shown"); });
        icon.Hidden().Add([this] { events.push_back("hidden"); });
        icon.ShowFailed().Add([this] { events.push_back("show failed"); });
        icon.Clicked().Add([this] { events.push_back("clicked"); });
    }
    static std::string App(const InteractiveIcon& icon) { return icon.Info().promotedAppId.value_or("none"); }
    static InteractiveIconsController& Controller() {
        return static_cast<InteractiveIconsController&>(ReadyCampaigns::Service()->GetAdUnitController(AdUnit::InteractiveIcon));
    }

    Engine::Testing::LogCapture log;
    Tests::CrossPromoWorld framework;
    Tests::CrossPromoServer server;
    ReadyCampaigns campaigns{server, framework.world.temporaryRoot()};
    std::vector<std::string> events;
};

TEST_F(InteractiveIconsTest, IconsHandedOutAtOnceShowDistinctAppsUntilOneIsDestroyed) {
    // Three campaigns but only two apps, since "a" appears twice. Distinctness goes by app, which
    // is why the third request gets nothing even though a second picture of "a" is ready.
    Fill({{"a", "a1.png"}, {"b", "b.png"}, {"a", "a2.png"}});
    auto first = NextIcon();
    auto second = NextIcon();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(App(*first), App(*second));
    EXPECT_EQ((std::set<std::string>{App(*first), App(*second)}), (std::set<std::string>{"a", "b"}));
    // The usual text form of a UUID: 36 characters with the first dash at index 8.
    EXPECT_EQ(first->Id().size(), 36u);
    EXPECT_EQ(first->Id()[8], '-');
    EXPECT_NE(first->Id(), second->Id());
    EXPECT_EQ(NextIcon(), nullptr) << "both apps are on screen";
    // More slots than apps: every slot answers at once, empty.
    const auto bulk = ReadyCampaigns::Service()->GetAdsInBulk<InteractiveIcon>(AdUnit::InteractiveIcon, 4);
    ASSERT_EQ(bulk.size(), 4u);
    for (const auto& icon : bulk) EXPECT_EQ(icon, nullptr);
    EXPECT_EQ(Controller().LiveIconCount(), 2u);

    // Name and id are kept before Destroy, so that the checks afterwards do not rely on what an
    // unloaded icon still reports.
    const std::string freed = App(*first);
    const std::string id = first->Id();
    first->Destroy();
    EXPECT_TRUE(first->IsUnloaded());
    EXPECT_TRUE(log.Contains("[CP] Icon with id " + id + " has been unloaded."));
    auto again = NextIcon();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(App(*again), freed);

    // Dropped without Destroy, an icon frees its app too.
    again.reset();
    EXPECT_NE(NextIcon(), nullptr);
}

TEST_F(InteractiveIconsTest, ShowLoadsThePictureOnALaterFrameAndImpressesOnce) {
    Fill({{"a", "a.png"}, {"m", "missing.png"}});
    auto icon = NextIcon();
    ASSERT_EQ(App(*icon), "a");
    Watch(*icon);
    EXPECT_EQ(icon->Tex(), nullptr);
    EXPECT_EQ(log.CountContaining(LogType::Warning, "Texture is not available before Show."), 1u);
    icon->Hide();
    EXPECT_TRUE(events.empty()) << "not visible: nothing to hide";

    // The position is noted before Show so that it can be compared after the impression; an icon
    // on screen must not push the queue on to its next ad.
    AdQueue* queue = Controller().Queue("default");
    const int index = queue->CurrentAdIndex();
    // Show only starts the load. Until a later frame brings the picture in, IsReady is false and
    // the log holds one warning that the texture is not loaded yet.
    icon->Show();
    EXPECT_FALSE(icon->IsReady());
    EXPECT_EQ(log.CountContaining(LogType::Warning, "Texture has not been loaded yet."), 1u);
    ASSERT_TRUE(framework.RunUntil([&] { return !events.empty(); }, 1.0));
    EXPECT_EQ(events, (std::vector<std::string>{"shown"}));
    EXPECT_TRUE(icon->IsVisible());
    ASSERT_NE(icon->Tex(), nullptr);
    EXPECT_EQ(icon->Tex()->Width(), 4);
    framework.StepFrame();
    EXPECT_EQ(campaigns.Impressions("a"), 1);
    EXPECT_EQ(queue->CurrentAdIndex(), index) << "the icon's impression does not move the queue";

    // Again: a new display loads the picture again; no second impression.
    icon->Impress();
    icon->Show();
    EXPECT_FALSE(icon->IsReady()) << "loading again";
    ASSERT_TRUE(framework.RunUntil([&] { return events.size() == 2; }, 1.0));
    framework.StepFrame();
    EXPECT_EQ(campaigns.Impressions("a"), 1);

    // The second Hide finds the icon already hidden and raises nothing, so the list ends with a
    // single "hidden".
    icon->Hide();
    icon->Hide();
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "shown", "hidden"}));
    EXPECT_FALSE(icon->IsVisible());

    // A picture that is not on the device.
    auto missing = NextIcon();
    ASSERT_NE(missing, nullptr);
    ASSERT_EQ(App(*missing), "m");
    events.clear();
    Watch(*missing);
    missing->Show();
    ASSERT_TRUE(framework.RunUntil([&] { return !events.empty(); }, 1.0));
    EXPECT_EQ(events, (std::vector<std::string>{"show failed"}));
    EXPECT_FALSE(missing->IsVisible());
    EXPECT_EQ(campaigns.Impressions("m"), 0);
    log.Clear();
    missing->Destroy();  // its picture never loaded: the same warning as asking for it
    EXPECT_EQ(log.CountContaining(LogType::Warning, "Texture has not been loaded yet."), 1u);
}

TEST_F(InteractiveIconsTest, AClickTracksOnceAndThenRaisesClicked) {
    Fill({{"a", "a.png"}});
    auto icon = NextIcon();
    Watch(*icon);
    // The stall of 20 seconds is longer than the 5 second wait below, so the click can only finish
    // in time because the test releases it. That makes the moment before tracking ends observable.
    server.SetStall(std::chrono::seconds(20));
    server.Script("/t/click-a", {Tests::CrossPromoServer::Answer::Stalled(200, "")});
    icon->Click();
    EXPECT_TRUE(log.Contains("CP Interactive icon " + icon->Id() + " has been clicked."));
    EXPECT_TRUE(events.empty()) << "raised once the tracking is done";
    server.ReleaseStalls();
    ASSERT_TRUE(framework.RunUntil([&] { return !events.empty(); }, 5.0));
    EXPECT_EQ(events, (std::vector<std::string>{"clicked"}));
    EXPECT_EQ(campaigns.Clicks("a"), 1);
    EXPECT_TRUE(icon->Info().alreadyClicked);
}

TEST_F(InteractiveIconsTest, TheSearchForAnotherAppEndsWhenTheFirstAppSeenLeavesTheRotation) {
    // b's icon and a's icon live; a's ad then comes out of turn once and drops out on its next creative.
    FakeQueueHost host;
    InteractiveIconsController controller(host);
    // The last flag of a creative marks its file as already on the device. So "b" can always be
    // served, while "a" has only a1 ready and a2 and a3 still to come.
    controller.SetWaterfallsData({MakeEntry("b", "default", {{"", "https://c.example/b.png", false, true}}),
                                  MakeEntry("a", "default",
                                            {{"", "https://c.example/a1.png", false, true},
                                             {"", "https://c.example/a2.png"},
                                             {"", "https://c.example/a3.png"}})});
    auto b = std::dynamic_pointer_cast<InteractiveIcon>(controller.GetAdForPlacement("default"));
    auto a = std::dynamic_pointer_cast<InteractiveIcon>(controller.GetAdForPlacement("default"));
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(App(*a), "a");
    EXPECT_EQ(controller.GetAdForPlacement("default"), nullptr) << "a's next creative is not on the device: it waits";
    // With a2 now on the device "a" has something to offer again, but its live icon still blocks
    // it.
    ASSERT_TRUE(host.assets->Finish("https://c.example/a2.png"));
    // a comes first (out of turn), is in use, and its third creative is missing: only b is left in
    // the rotation, and b is in use too.
    EXPECT_EQ(controller.GetAdForPlacement("default"), nullptr);
    // Asked once more with "a" out of the rotation: the search must again come to an end with null
    // instead of waiting to meet "a" a second time.
    EXPECT_EQ(controller.GetAdForPlacement("default"), nullptr);
    // Frees the one app left in the rotation, so the next request succeeds with "b" although the
    // icon for "a" is still held.
    b->Destroy();
    auto again = std::dynamic_pointer_cast<InteractiveIcon>(controller.GetAdForPlacement("default"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(App(*again), "b");
}

}  // namespace InteractiveIconsTesting
