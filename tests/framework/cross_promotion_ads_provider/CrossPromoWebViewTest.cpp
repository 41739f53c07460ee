/*
 * Lets the tester panel drive a rewarded ad and a banner through the packaged framework, and
 * checks the screen, the panel's reports and the requests that reach the loopback server.
 * ServeCampaigns scripts the answers and rewrites the configuration, so it comes before Launch,
 * which starts the framework from it; the test body then builds the panel in a document. Click
 * works the panel's buttons and ScreenDump those of the ad page. After each of these presses Play
 * runs frames, so that events and pings are through before the results are checked.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "SourceDir.h"
#include "engine/docui/Button.h"
#include "engine/docui/Documents.h"
#include "engine/docui/Foldout.h"
#include "engine/docui/Label.h"
#include "engine/ui/ScreenDump.h"
#include "framework/modules/application_metadata/SystemLocaleProvider.h"
#include "framework/modules/cross_promotion/CrossPromoService.h"
#include "framework/modules/cross_promotion/networking/NetworkHandler.h"
#include "framework/modules/cross_promotion/rewarded/Rewarded.h"
#include "framework/modules/cross_promotion/rewarded/RewardedController.h"
#include "framework/modules/services_facade/FrameworkBoot.h"
#include "framework/modules/tester_gui/ElementFactory.h"
#include "framework/modules/tester_gui_interface/ITesterGUIFoldout.h"
#include "platform/android/WebViewStandIn.h"
#include "platform/device/UrlOpener.h"
#include "tests/framework/cross_promotion/PackagedCrossPromoFixture.h"
#include "tests/support/CrossPromoServer.h"

namespace CrossPromoWebViewTesting {

using Answer = Tests::CrossPromoServer::Answer;
using Lumora::CrossPromo::AdUnit;
using Lumora::CrossPromo::CrossPromoService;
using Engine::ScreenDump;

constexpr const char* kWebViewPlayPage = "https://play.google.com/store/apps/details?id=com.promoted&hl=en";

// The framework as the game starts it from the packaged configuration, its
// campaign source on the loopback server, the tester's panel in a document.
class CrossPromoWebViewTest : public CrossPromoTesting::PackagedCrossPromoFixture {
protected:
    void ServeCampaigns() {
        server.Creative("reward.html", {Tests::CrossPromoServer::CreativePage("Pizza Party", 5)});
        server.Creative("reward.mp4", {Tests::CrossPromoServer::Clip()});
        server.Creative("banner.html", {Tests::CrossPromoServer::HostPage()});
        server.Creative("banner.png", {Tests::CrossPromoServer::Picture()});
        server.Script("/r/click", {Answer::Redirect(302, kWebViewPlayPage)});
        // Tail shared by both entries: its last brace closes the entry object that rewarded and
        // banner open, so it has to be appended at the end. Both entries thereby name the same
        // click and impression addresses, and the hit counts add up over the two ads.
        const std::string targets =
            R"("clickTargets":{"googlePlay":{"url":"https://play.google.com/store/apps/details?id=com.promoted",)"
            R"("bundleId":"com.promoted"}},"analytics":{"onClick":[{"uri":")" + server.Url("/r/click") +
            R"("}],"onImpression":[{"uri":")" + server.Url("/t/imp") + R"("}]}})";
        const std::string rewarded =
            R"({"productName":"Pizza Party","productId":"com.promoted","creativeId":"cr-r","assets":[)"
            R"({"url":")" + server.CreativeUrl("reward.html") + R"(","adUnitFormat":"htmlRewardedFormat","assetId":"r-1"},)"
            R"({"url":")" + server.CreativeUrl("reward.mp4") + R"(","adUnitFormat":"videoRewardedFormat","assetId":"r-2","originalName":"reward.mp4"}],)" +
            targets;
        // This entry lists a picture and no page; the page for it comes from bannerHtmlContainer,
        // set below.
        const std::string banner =
            R"({"productName":"Pizza Party","productId":"com.promoted","creativeId":"cr-b","assets":[)"
            R"({"url":")" + server.CreativeUrl("banner.png") + R"(","adUnitFormat":"hdBannerFormat","assetId":"b-1"}],)" + targets;
        const std::string answer = R"({"productId":"com.restaurant.idle","waterfallId":"w-1","queues":[)"
                                   R"({"adUnit":"rewarded","queue":[)" + rewarded + R"(]},{"adUnit":"banner","queue":[)" +
                                   banner + "]}]}";
        // Both queues get the same answer, so either of them can serve both units.
        server.ScriptQueue("default", {Answer::Of(200, answer)});
        server.ScriptQueue("offline", {Answer::Of(200, answer)});

        // The loopback host is listed for tracking because the click and impression addresses in
        // the answer point at it.
        PointPackagedSourceAtServer([this](nlohmann::ordered_json& config) {
            config["CrossPromoWaterfallSourceConfigNode"]["bannerHtmlContainer"] = server.CreativeUrl("banner.html");
            config["CrossPromo"]["trackingHosts"] = {"127.0.0.1"};
        });
    }
    void Launch() {
        // With Accept the test has no consent dialog to press before it waits for ads.
        platform().SetMode(Platform::Android::ConsentPlatformSettings::Mode::Accept);
        Lumora::FrameworkBoot::AfterFirstSceneLoaded(*world, resources);
        TestSupport::SettleFrameworkStart(*world);
        ASSERT_TRUE(Core::IsInitialized());
    }
    // Simulated seconds, each frame after the plug-in's thread and the wire are idle.
    void Play(float seconds) {
        // A call with 0.1 makes about 6 frames. Creative downloads are not waited for here, which
        // is why the test first waits until both units are available.
        for (float played = 0.0f; played < seconds; played += 1.0f / 60.0f) {
            bridge().WaitUntilIdle();
            Until([] { return Lumora::CrossPromo::WaterfallSource::NetworkHandler::RequestsInFlight() == 0; });
            world->StepFrame();
        }
    }
    Platform::Android::WebViewStandIn& view() { return world->GetSystem<Platform::Android::WebViewStandIn>(); }
    // The id of the listed button or text of that canvas with that text.
    std::string Listed(const std::string& canvas, const std::string& text) {
        // The name has to be followed by a slash, and the first hit wins. An empty id stands for
        // text that is not on that canvas, which the test uses to see that a page is gone.
        for (const auto& item : ScreenDump::List(*world))
            if (item.id.rfind(canvas + "/", 0) == 0 && item.text == text) return item.id;
        return {};
    }
    void Click(const std::string& label, int nth = 0) {
        // nth counts matching buttons from 0, since nth-- is reached at a matching label and
        // nowhere else: "Show Banner" with 1 passes the first and clicks the second. The loop is
        // left at once, as the click may add a report to the children being walked.
        for (const auto& child : foldout->Children())
            if (auto* button = dynamic_cast<Engine::DocUi::Button*>(child.get()); button && button->text == label && nth-- == 0)
                return button->Click();
        ADD_FAILURE() << "no button " << label;
    }
    bool Reported(const std::string& text) const {
        // Earlier reports stay on the panel, so true means the text was reported at some point,
        // not that it came last.
        for (const auto& child : foldout->Children())
            if (auto* label = dynamic_cast<const Engine::DocUi::Label*>(child.get()); label && label->text == text) return true;
        return false;
    }

    // Null until the test builds the panel. Click and Reported dereference it, so they have to
    // come after that.
    std::shared_ptr<Engine::DocUi::Foldout> foldout;
    std::shared_ptr<Lumora::TesterGUI::ElementFactory> factory;
};

TEST_F(CrossPromoWebViewTest, TheTesterShowsARewardedPageClicksItClosesItForTheRewardAndShowsTheBanner) {
    ServeCampaigns();
    Launch();
    ASSERT_TRUE(Until([&] {
        return service()->IsAdAvailable(AdUnit::Rewarded) && service()->IsAdAvailable(AdUnit::Banner);
    }));
    auto panel = Core::Types()->CreateInstance<Lumora::TesterGUI::ITesterGUIFoldout>(
        "Lumora.Advertisements.CrossPromoProvider.CrossPromoTesterGUIFoldout");
    ASSERT_NE(panel, nullptr);
    auto root = world->GetSystem<Engine::DocUi::Documents>().CreateRoot("overlay");
    foldout = std::make_shared<Engine::DocUi::Foldout>(panel->Name());
    root->Add(foldout);
    factory = std::make_shared<Lumora::TesterGUI::ElementFactory>(foldout, panel->Name(), foldout);
    panel->FillContent(factory);

    Click("Show Rewarded");
    Play(0.1f);
    const std::string screen = ScreenDump::Text(*world);
    EXPECT_NE(screen.find("WebView Rewarded"), std::string::npos) << screen;
    EXPECT_FALSE(Listed("WebView Rewarded", "Pizza Party").empty()) << screen;
    // Both ids are read while the page is new. The one for Close is used some 6.5 simulated
    // seconds later, so it relies on the id staying the same while the page is up.
    const std::string install = Listed("WebView Rewarded", "Install");
    const std::string close = Listed("WebView Rewarded", "Close");
    ASSERT_FALSE(install.empty()) << screen;
    ASSERT_FALSE(close.empty()) << screen;
    const auto page = view().Shown(Platform::Android::WebViewStandIn::Kind::Rewarded);
    ASSERT_TRUE(page.has_value());
    // The cast is unchecked and rests on the Rewarded unit having this controller type. The ad is
    // looked up while its page is showing, and the shared pointer keeps it alive so that
    // GrantReward() can be read after the close.
    auto& controller = static_cast<Lumora::CrossPromo::RewardedController&>(service()->GetAdUnitController(AdUnit::Rewarded));
    auto ad = std::dynamic_pointer_cast<Lumora::CrossPromo::Rewarded>(controller.FindActiveAd(page->adId));
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(Reported("[CrossPromoTesterGUI] Rewarded Shown"));

    ASSERT_TRUE(ScreenDump::Press(*world, install));
    Play(0.5f);
    EXPECT_EQ(server.Hits("/r/click"), 1);
    const auto opened = world->GetSystem<Platform::UrlOpener>().Opened();
    // The hl=en part comes from the redirect and is missing in the entry's googlePlay url, so this
    // shows that the click address was followed.
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.promoted&hl=en"});
    EXPECT_TRUE(Reported("[CrossPromoTesterGUI] Rewarded Clicked"));

    // The reward text has to appear before Close is pressed, because GrantReward() is expected to
    // be true afterwards.
    Play(6.0f);
    EXPECT_FALSE(Listed("WebView Rewarded", "Reward earned").empty()) << ScreenDump::Text(*world);
    ASSERT_TRUE(ScreenDump::Press(*world, close));
    Play(0.2f);
    EXPECT_TRUE(Reported("[CrossPromoTesterGUI] Rewarded Hidden"));
    EXPECT_TRUE(ad->GrantReward());
    EXPECT_TRUE(Listed("WebView Rewarded", "Close").empty()) << "the page is gone";
    EXPECT_EQ(server.Hits("/t/imp"), 1);

    // Index 1 is the banner pair's button; index 0 would be the unit's own.
    Click("Show Banner", 1);
    Play(0.2f);
    EXPECT_FALSE(Listed("WebView Banner", "Install").empty()) << ScreenDump::Text(*world);
    EXPECT_TRUE(Reported("[CrossPromoTesterGUI] Banner Shown"));
    Click("HideBanner");
    Play(0.2f);
    EXPECT_TRUE(Listed("WebView Banner", "Install").empty());
    EXPECT_TRUE(Reported("[CrossPromoTesterGUI] Banner Hidden"));
    // 1 from the rewarded ad plus 1 from the banner, as both entries report to /t/imp.
    EXPECT_EQ(server.Hits("/t/imp"), 2) << "the banner's own impression";
    Lumora::FrameworkBoot::Quit(*world);
}

}  // namespace CrossPromoWebViewTesting
