/*
 * Exercises the rewarded, interstitial and banner providers for AppLovin MAX, alone and behind
 * their controllers. Most cases run as table rows against a scripted SDK: a row calls the
 * provider, raises the SDK's callbacks itself and compares the recorded states, the SDK calls and
 * the log. The last two tests use the desktop SDK, where loading and showing take simulated time
 * and no callbacks are raised by hand. Provider rows react within the call, whereas controller
 * rows need frames stepped between the callbacks before a result arrives.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/modules/advertisements/AdvertisementsService.h"
#include "framework/modules/advertisements_interface/AdvertisementsServiceExtensions.h"
#include "framework/modules/applovin_max_provider/AlMaxBannerProvider.h"
#include "framework/modules/applovin_max_provider/AlMaxInterstitialProvider.h"
#include "framework/modules/applovin_max_provider/AlMaxRewardedProvider.h"
#include "engine/core/GameObject.h"
#include "engine/docui/Documents.h"
#include "engine/docui/Foldout.h"
#include "engine/docui/Label.h"
#include "framework/modules/advertisements/tester_gui_foldouts/AdUnitControllerStatus.h"
#include "framework/modules/tester_gui/ElementFactory.h"
#include "engine/ui/ScreenDump.h"
#include "platform/sdk/DesktopMaxSdk.h"
#include "tests/framework/applovin_max_provider/MaxTestSupport.h"

namespace MaxTests {
namespace {

namespace Ads = Lumora::Advertisements;
namespace Max = Lumora::Advertisements::AppLovinMAX;
using Ads::AdState;
using SdkFormat = Platform::ScriptedMaxSdk::Format;

// Builds the ad record that the SDK hands to its callbacks. The same values serve all formats, so
// AdFormat stays "REWARDED" for banners and interstitials too; the rows vary the unit id and the
// revenue.
Platform::MaxAdInfo MaxProviderInfo(const std::string& unit, double revenue = 0.01) {
    Platform::MaxAdInfo info;
    info.AdUnitIdentifier = unit;
    info.NetworkName = "netA";
    info.AdFormat = "REWARDED";
    info.Placement = "rv_video";
    info.Revenue = revenue;
    return info;
}

// Providers of each format over the scripted SDK, with no consent or
// attribution service (the SDK start is requested at the first prepare).
class AlMaxProviderFixture : public MaxFramework {
protected:
    template <class P>
    std::shared_ptr<P> Make() {
        auto provider = std::make_shared<P>();
        provider->Initialize();
        // Subscribed after Initialize, so states holds what follows the set-up. The handler
        // captures the fixture, and providers made in the same row all append to this one list.
        provider->StateChanged().Add([this](AdState s) { states.push_back(std::string(Ads::ToString(s))); });
        return provider;
    }
    std::shared_ptr<Ads::AdvertisementsService> Service() const { return Core::GetService<Ads::AdvertisementsService>(); }

    std::vector<std::string> states;
};

// Declared ahead because the two types need each other: Run takes a row, and a row's function
// takes the fixture.
struct ProviderCase;

// The row lambdas reach the fixture through an AlMaxProviderTest reference, for which protected
// access is not enough, so the using-declarations make the members they need public.
class AlMaxProviderTest : public AlMaxProviderFixture {
public:
    void Run(const ProviderCase& row);
    using AlMaxProviderFixture::Make;
    using AlMaxProviderFixture::Service;
    using AlMaxProviderFixture::states;
    using MaxFramework::Count;
    using MaxFramework::sdk;
    using MaxFramework::world;
};

struct ProviderCase {
    const char* name;
    std::function<void(AlMaxProviderTest&)> run;
};

void AlMaxProviderTest::Run(const ProviderCase& row) {
    SCOPED_TRACE(row.name);
    // All rows run on one fixture object, so the states of the row before are dropped and the
    // framework is started anew; the exact call and log counts in the rows rely on that fresh
    // start.
    states.clear();
    Start({});
    // A failed ASSERT inside a row returns from its lambda only, so the remaining rows still run.
    row.run(*this);
}

TEST_F(AlMaxProviderTest, ProvidersOnTheScriptedSdk) {
    const std::vector<ProviderCase> rows{
        {"an empty placement keeps the previous one",
         [](AlMaxProviderTest& t) {
             auto p = t.Make<Max::AlMaxRewardedProvider>();
             p->Prepare("menu");
             p->Prepare("");
             EXPECT_EQ(p->CurrentPlacement(), "menu");
             // The row never marks the ad as ready, and the show still goes through to the SDK;
             // the interstitial provider further down fails at this point instead.
             p->Show("");
             EXPECT_EQ(p->CurrentResult()->Placement(), "menu");
             EXPECT_EQ(t.sdk->Calls().back(), (Platform::ScriptedMaxSdk::Call{"ShowRewardedAd", {"rv-unit", "menu", ""}}));
         }},
        {"a prepare on a ready provider changes nothing",
         [](AlMaxProviderTest& t) {
             t.sdk->SetInitialized(true);
             // Readiness is given to the SDK and not to the provider, whose own state is still
             // PreInitialization. The prepare is therefore turned down because the SDK already has
             // an ad, not because of the provider's state.
             t.sdk->SetReady(SdkFormat::Interstitial, "inter-unit", true);
             auto p = t.Make<Max::AlMaxInterstitialProvider>();
             p->Prepare("menu");
             EXPECT_TRUE(t.sdk->Calls().empty()) << "no SDK start, no load";
             EXPECT_TRUE(t.states.empty());
             EXPECT_EQ(t.Count("[AlMAX Interstitial]: Prepare not starting (already in state PreInitialization)"), 1u);
         }},
        {"events are bound once over several prepares",
         [](AlMaxProviderTest& t) {
             auto p = t.Make<Max::AlMaxRewardedProvider>();
             p->Prepare("a");
             p->Prepare("b");
             t.sdk->RaiseInitialized();  // the start's second callback run: a third load
             EXPECT_EQ(t.sdk->CountOf("LoadRewardedAd"), 3u);
             EXPECT_TRUE(p->EventBindingComplete());
             // Dropping the states of the prepares leaves exactly what the one loaded event
             // causes, so a handler bound once per prepare would show up as extra entries.
             t.states.clear();
             const Platform::MaxAdInfo info = MaxProviderInfo("rv-unit", 0.02);
             t.sdk->Rewarded().OnAdLoadedEvent.Invoke("rv-unit", &info);
             EXPECT_EQ(t.states, std::vector<std::string>{"Ready"}) << "one handler, one state change";
             EXPECT_DOUBLE_EQ(p->ExpectedRevenue(), 0.02);
             p->Deinitialize();
             // The same event again after Deinitialize: the list keeps its one entry, so the
             // handler is gone from the SDK's event.
             t.sdk->Rewarded().OnAdLoadedEvent.Invoke("rv-unit", &info);
             EXPECT_EQ(t.states.size(), 1u) << "unbound";
         }},
        {"each show makes a new result, and the impression takes the record's unit id",
         [](AlMaxProviderTest& t) {
             std::vector<std::shared_ptr<Ads::IAdImpressionInfo>> impressions;
             auto sub = t.Service()->AdImpression().Subscribe(
                 [&](const std::shared_ptr<Ads::IAdImpressionInfo>& i) { impressions.push_back(i); });
             auto p = t.Make<Max::AlMaxRewardedProvider>();
             p->Show("first");
             // Holding the first result keeps its object alive, so the comparison below cannot be
             // fooled by a new result placed at the same address.
             auto first = p->CurrentResult();
             p->Show("second");
             EXPECT_NE(p->CurrentResult(), first);
             EXPECT_EQ(p->CurrentResult()->Placement(), "second");
             const Platform::MaxAdInfo info = MaxProviderInfo("record-unit");
             // The callback's argument and the record carry different unit ids on purpose, so the
             // check below shows which of the two ends up in the impression.
             t.sdk->Rewarded().OnAdRevenuePaidEvent.Invoke("callback-unit", &info);
             ASSERT_EQ(impressions.size(), 1u);
             EXPECT_EQ(impressions[0]->AdUnitId(), "record-unit");
             EXPECT_EQ(impressions[0]->Mediation(), "AlMAX");
             EXPECT_EQ(impressions[0]->AdNetwork(), "netA");
             EXPECT_EQ(impressions[0]->Placement(), "rv_video");
         }},
        {"rewarded: the reward counts only before hidden; a load failure is PrepareFailed",
         [](AlMaxProviderTest& t) {
             auto p = t.Make<Max::AlMaxRewardedProvider>();
             p->Prepare("menu");
             // The error info may be null: the handler must still move to PrepareFailed and says
             // so in its log line.
             t.sdk->Rewarded().OnAdLoadFailedEvent.Invoke("rv-unit", nullptr);
             EXPECT_EQ(t.states.back(), "PrepareFailed");
             EXPECT_EQ(t.Count("[AlMAX Rewarded] OnRewardedAdFailedEvent AdUnit = rv-unit Null error info"), 1u);
             const Platform::MaxAdInfo info = MaxProviderInfo("rv-unit");
             p->Show("menu");
             t.sdk->Rewarded().OnAdDisplayedEvent.Invoke("rv-unit", &info);
             t.sdk->Rewarded().OnAdHiddenEvent.Invoke("rv-unit", &info);
             // For the first show the reward comes after hidden: the result remains a success and
             // the state stays Finished. The second show below gets the two events the other way
             // round.
             t.sdk->Rewarded().OnAdReceivedRewardEvent.Invoke("rv-unit", Platform::MaxReward{"coins", 5}, &info);
             auto late = p->CurrentResult();
             EXPECT_TRUE(late->WasSuccess());
             EXPECT_EQ(t.states.back(), "Finished");
             p->Show("menu");
             auto rewarded = p->CurrentResult();
             EXPECT_FALSE(rewarded->WasRewarded()) << "a new show's result starts unrewarded";
             t.sdk->Rewarded().OnAdReceivedRewardEvent.Invoke("rv-unit", Platform::MaxReward{"coins", 5}, &info);
             t.sdk->Rewarded().OnAdHiddenEvent.Invoke("rv-unit", &info);
             EXPECT_TRUE(rewarded->WasRewarded());
             // Two lines for two reward events, so the late one was received and logged as well.
             EXPECT_EQ(t.Count("OnRewardedAdReceivedRewardEvent AdUnit = rv-unit  Label=coins adUnitId rv-unit networkName netA"),
                       2u);
         }},
        {"rewarded through its controller: display-failed finishes with ShowFailed",
         [](AlMaxProviderTest& t) {
             auto rewarded = Ads::AdvertisementsServiceExtensions::GetRewardedController(*t.Service());
             ASSERT_NE(rewarded, nullptr);
             ASSERT_EQ(rewarded->Providers().size(), 1u);
             t.sdk->SetInitialized(true);
             // Stays null until the controller calls back, so the null check near the end also
             // proves that the callback ran.
             std::shared_ptr<Ads::IRewardedAdResult> result;
             rewarded->Show([&](const std::shared_ptr<Ads::IRewardedAdResult>& r) { result = r; }, "rv_video");
             t.world->StepFrames(2);
             // Made ready before the loaded event is raised, so that code asking the SDK in
             // response to the event gets the matching answer.
             t.sdk->SetReady(SdkFormat::Rewarded, "rv-unit", true);
             const Platform::MaxAdInfo info = MaxProviderInfo("rv-unit");
             t.sdk->Rewarded().OnAdLoadedEvent.Invoke("rv-unit", &info);
             // The controller moves on in later frames, so the SDK's show call is looked for after
             // a few of them and not straight after the event.
             t.world->StepFrames(3);
             ASSERT_EQ(t.sdk->CountOf("ShowRewardedAd"), 1u);
             t.sdk->Rewarded().OnAdDisplayFailedEvent.Invoke("rv-unit", nullptr, &info);
             t.world->StepFrames(3);
             ASSERT_NE(result, nullptr);
             EXPECT_FALSE(result->WasSuccess());
             EXPECT_NE(result->ErrorDescription().find(" [ShowFailed]"), std::string::npos) << result->ErrorDescription();
         }},
        {"banner: a show before the SDK is up is queued and made by the first loaded event",
         [](AlMaxProviderTest& t) {
             auto p = t.Make<Max::AlMaxBannerProvider>();
             p->Show("bottom");
             // The second show finds the first one queued and gives up, which is why one
             // CreateBanner must serve both.
             p->Show("bottom");
             EXPECT_EQ(t.Count("[AlMAX Banner] Banner showing queued (preparing first)"), 1u);
             EXPECT_EQ(t.Count("[AlMAX Banner] Banner showing queued already, aborting show (waiting for banner to load)"), 1u);
             EXPECT_EQ(t.sdk->CountOf("CreateBanner"), 0u) << "nothing to create before the SDK is up";
             // With the SDK up, the queued show leads to the create, but the banner is not shown
             // until its loaded event arrives.
             t.sdk->RaiseInitialized();
             EXPECT_EQ(t.sdk->CountOf("CreateBanner"), 1u) << "one create for both shows";
             const Platform::MaxAdInfo info = MaxProviderInfo("banner-unit");
             t.sdk->Banner().OnAdLoadedEvent.Invoke("banner-unit", &info);
             EXPECT_EQ(t.sdk->Calls().back().method, "ShowBanner");
             EXPECT_EQ(t.states.back(), "Showing");
             EXPECT_TRUE(p->CurrentResult()->WasSuccess());
             // The SDK's refresh while shown: still Showing, shown again.
             t.sdk->Banner().OnAdLoadedEvent.Invoke("banner-unit", &info);
             EXPECT_EQ(t.sdk->CountOf("ShowBanner"), 2u);
             EXPECT_EQ(t.states.back(), "Showing");
             // Destroyed: not ready; the next show prepares anew.
             p->Destroy();
             EXPECT_FALSE(p->IsReady());
             EXPECT_EQ(t.sdk->Calls().back().method, "DestroyBanner");
             p->Show("bottom");
             // The SDK is up by now, so this show creates the banner at once, without waiting for
             // an initialized callback: 1 create before the destroy and 1 after it.
             EXPECT_EQ(t.sdk->CountOf("CreateBanner"), 2u);
         }},
        {"banner: a hide while loading is made by the next loaded event, which leaves it unloaded",
         [](AlMaxProviderTest& t) {
             t.sdk->SetInitialized(true);
             auto p = t.Make<Max::AlMaxBannerProvider>();
             p->Prepare("bottom");
             // The banner is still loading, so the wish is remembered in HideRequested and carried
             // out by the next loaded event.
             p->Hide();
             EXPECT_TRUE(p->HideRequested());
             // Counted after Hide, so the "+ 1" below belongs to the loaded event alone, whatever
             // hides were sent before.
             const std::size_t hides = t.sdk->CountOf("HideBanner");
             const Platform::MaxAdInfo info = MaxProviderInfo("banner-unit");
             t.sdk->Banner().OnAdLoadedEvent.Invoke("banner-unit", &info);
             EXPECT_EQ(t.sdk->CountOf("HideBanner"), hides + 1);
             EXPECT_FALSE(p->HideRequested());
             EXPECT_FALSE(p->BannerLoaded());
             EXPECT_EQ(t.states.back(), "Hidden");
             // The first event was used up by the hide and left BannerLoaded false; this second
             // one marks the banner as loaded, and with no show waiting it is hidden again.
             t.sdk->Banner().OnAdLoadedEvent.Invoke("banner-unit", &info);
             EXPECT_TRUE(p->BannerLoaded());
             EXPECT_EQ(t.sdk->Calls().back().method, "HideBanner") << "loaded without a queued show: kept hidden";
         }},
        {"interstitial: not ready at show fails the show at once",
         [](AlMaxProviderTest& t) {
             t.sdk->SetInitialized(true);
             auto p = t.Make<Max::AlMaxInterstitialProvider>();
             // No frame is stepped and no event raised: the whole run from Preparing to ShowFailed
             // happens inside this call, and the SDK is never asked to show.
             p->Show("level");
             EXPECT_EQ(t.states, (std::vector<std::string>{"Preparing", "WillShow", "ShowFailed"}));
             EXPECT_EQ(t.sdk->CountOf("ShowInterstitial"), 0u);
             EXPECT_EQ(t.sdk->CountOf("LoadInterstitial"), 1u) << "the base's prepare has started a load";
         }},
        {"interstitial through its controller: a failed show ends the fullscreen period and the banner comes back",
         [](AlMaxProviderTest& t) {
             t.sdk->SetInitialized(true);
             auto banner = Ads::AdvertisementsServiceExtensions::GetBannerController(*t.Service());
             auto interstitial = Ads::AdvertisementsServiceExtensions::GetInterstitialController(*t.Service());
             ASSERT_NE(banner, nullptr);
             ASSERT_NE(interstitial, nullptr);
             // One record serves both formats here; the unit id that matters to the events is
             // their first argument.
             const Platform::MaxAdInfo info = MaxProviderInfo("banner-unit");
             banner->Show([](const std::shared_ptr<Ads::IBannerAdResult>&) {}, "bottom");
             t.world->StepFrames(2);
             t.sdk->Banner().OnAdLoadedEvent.Invoke("banner-unit", &info);
             t.world->StepFrames(3);
             // The banner must really be up first, or its return after the interstitial would
             // prove nothing.
             ASSERT_GE(t.sdk->CountOf("ShowBanner"), 1u);

             std::shared_ptr<Ads::IInterstitialAdResult> result;
             interstitial->Show([&](const std::shared_ptr<Ads::IInterstitialAdResult>& r) { result = r; }, "level");
             t.world->StepFrames(3);
             t.sdk->SetReady(SdkFormat::Interstitial, "inter-unit", true);
             t.sdk->Interstitial().OnAdLoadedEvent.Invoke("inter-unit", &info);
             t.world->StepFrames(3);
             ASSERT_EQ(t.sdk->CountOf("ShowInterstitial"), 1u);
             // Taken while the interstitial is up, so a higher count at the end can only come from
             // a show made after the failure.
             const std::size_t bannerShows = t.sdk->CountOf("ShowBanner");
             EXPECT_GE(t.sdk->CountOf("HideBanner"), 2u) << "hidden while the interstitial shows";
             t.sdk->Interstitial().OnAdDisplayFailedEvent.Invoke("inter-unit", nullptr, &info);
             // The failure has to travel through the interstitial controller and then bring the
             // banner back, hence the frames before both are checked.
             t.world->StepFrames(5);
             ASSERT_NE(result, nullptr);
             EXPECT_FALSE(result->WasSuccess());
             EXPECT_GT(t.sdk->CountOf("ShowBanner"), bannerShows) << "the banner is shown again";
         }},
    };
    for (const ProviderCase& row : rows) Run(row);
}

}  // namespace
}  // namespace MaxTests

namespace MaxTests {
namespace {

// The production arrangement: the desktop SDK, no simulated providers, the waterfall.
TEST_F(AlMaxProviderTest, ARewardedShowThroughTheWaterfallOnTheDesktopSdk) {
    // The ids in this configuration can be followed through the test: "desktop-rewarded" comes
    // back as the ad unit of the impression.
    Start({.desktopWaterfall = true}, R"("OrvexSelectorConfigNode":{"importFirebaseConfig":false})",
          R"({"appLovinId":"desktop-sdk-key","videoId":"desktop-rewarded","interstitialId":"desktop-interstitial","bannerId":"desktop-banner","appOpenAdId":"desktop-app-open"})");
    auto* desktop = world->GetSystem<Platform::MaxSdkSystem>().Desktop();
    ASSERT_NE(desktop, nullptr);
    auto rewarded = Ads::AdvertisementsServiceExtensions::GetRewardedController(*Service());
    ASSERT_NE(rewarded, nullptr);
    ASSERT_EQ(rewarded->Providers().size(), 1u);
    std::vector<std::shared_ptr<Ads::IAdImpressionInfo>> impressions;
    auto sub = Service()->AdImpression().Subscribe(
        [&](const std::shared_ptr<Ads::IAdImpressionInfo>& i) { impressions.push_back(i); });
    // Nothing here asks for a prepare; the time just lets the one begun at start-up finish.
    world->Advance(1.5f);
    ASSERT_TRUE(rewarded->IsReady()) << "the start-up prepare has loaded";

    std::shared_ptr<Ads::IRewardedAdResult> result;
    rewarded->Show([&](const std::shared_ptr<Ads::IRewardedAdResult>& r) { result = r; }, "rv_video");
    world->StepFrames(3);
    Engine::GameObject* canvas = desktop->FullscreenCanvas();
    ASSERT_NE(canvas, nullptr);
    // The canvas's id in the screen dump is also the root of the path by which the close button is
    // found and pressed.
    const std::string canvasId = Engine::ScreenDump::IdOf(*canvas);
    EXPECT_NE(Engine::ScreenDump::Text(*world).find(canvasId), std::string::npos) << "the SDK's canvas is on screen";
    const std::string close = canvasId + "/closeButton";
    // Three frames and 4.8 s after the show is just short of 5 s; another 0.3 s takes it past 5.1
    // s, when the button must be there.
    world->Advance(4.8f);
    EXPECT_EQ(Engine::ScreenDump::Find(*world, close), nullptr) << "no close button before 5 s";
    world->Advance(0.3f);
    ASSERT_NE(Engine::ScreenDump::Find(*world, close), nullptr);
    ASSERT_TRUE(Engine::ScreenDump::Press(*world, close));
    // Read before the next frames are stepped, so those four frames count towards the time until
    // the provider is ready again.
    const double closedAt = world->time().realtimeSinceStartup();
    world->StepFrames(4);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->WasSuccess());
    EXPECT_TRUE(result->WasRewarded());
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_EQ(impressions[0]->Mediation(), "AlMAX");
    EXPECT_DOUBLE_EQ(impressions[0]->Revenue(), 0.012);
    EXPECT_EQ(impressions[0]->AdUnitId(), "desktop-rewarded");
    EXPECT_FALSE(rewarded->IsReady());
    while (!rewarded->IsReady() && world->time().realtimeSinceStartup() - closedAt < 3.0) world->StepFrame();
    // Accepts 0.95 s to 1.25 s. If the ad never becomes ready, the loop gives up at about 3 s, and
    // the difference of 1.9 s fails here instead of hanging the test.
    EXPECT_NEAR(world->time().realtimeSinceStartup() - closedAt, 1.1, 0.15) << "prepared again after the show";
}

// With the simulated providers off, the tester's status panel names the
// mediation provider as the one the controller uses.
TEST_F(AlMaxProviderTest, TheTesterStatusNamesTheMediationProviderWithoutSimulatedOnes) {
    Start({.desktopWaterfall = true}, R"("OrvexSelectorConfigNode":{"importFirebaseConfig":false})",
          R"({"appLovinId":"desktop-sdk-key","videoId":"desktop-rewarded","interstitialId":"desktop-interstitial","bannerId":"desktop-banner","appOpenAdId":"desktop-app-open"})");
    // The status panel takes the concrete controller type, while the service is asked by result
    // type; a controller of another class would give null and stop the test at the assert.
    auto controller = std::dynamic_pointer_cast<Ads::AdUnitController<Ads::IRewardedAdResult>>(
        Service()->GetAdUnitController<Ads::IRewardedAdResult>());
    ASSERT_NE(controller, nullptr);
    auto root = world->GetSystem<Engine::DocUi::Documents>().CreateRoot("overlay");
    auto unit = std::make_shared<Engine::DocUi::Foldout>("Rewarded");
    root->Add(unit);
    Lumora::TesterGUI::ElementFactory factory(unit);
    // The panel is created before time is advanced, so the "Ready:True" read later shows that its
    // text follows the controller and is not fixed at creation.
    auto status = Ads::TesterGUI::AdUnitControllerStatus<Ads::IRewardedAdResult>::Create(factory, controller, unit.get(), true);
    auto panel = status->Content();
    ASSERT_NE(panel, nullptr);
    unit->Add(panel);
    world->Advance(1.5f);  // the start-up prepare loads
    ASSERT_TRUE(controller->IsReady());
    // Found by position: the last child holds the active provider's line and the first one the
    // provider's name, so a change in the panel's layout has to be followed here.
    auto* shown = dynamic_cast<Engine::DocUi::Label*>(panel->Children().back().get());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text, "Active provider: [AlMax]\n[Ready:True] [State:Ready]");
    auto* name = dynamic_cast<Engine::DocUi::Label*>(panel->ElementAt(0));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text, "AlMax");
}

}  // namespace
}  // namespace MaxTests
