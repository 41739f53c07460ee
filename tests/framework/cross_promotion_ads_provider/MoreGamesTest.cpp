#include "framework/modules/cross_promotion/more_games/MoreGamesController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/docui/Button.h"
#include "engine/docui/DocumentLayout.h"
#include "engine/docui/PanelSettings.h"
#include "engine/docui/UiDocument.h"
#include "engine/ui/ScreenDump.h"
#include "framework/garnisher/cross_promotion_waterfall_source/MoreGamesWaterfallSource.h"
#include "framework/modules/advertisements/AdvertisementsService.h"
#include "framework/modules/assets/AssetsUtility.h"
#include "framework/modules/assets/Cache.h"
#include "framework/modules/cross_promotion/more_games/FullScreenHideMoreGamesMock.h"
#include "framework/modules/cross_promotion/more_games/MoreGames.h"
#include "framework/modules/cross_promotion/queue_data/DisplayedAdInfo.h"
#include "framework/modules/cross_promotion_interface/ad/IAdInfo.h"
#include "framework/modules/cross_promotion_interface/click/IClickTarget.h"
#include "framework/modules/cross_promotion_ads_provider/more_games/MoreGamesAdvertisementServiceExtensions.h"
#include "framework/modules/foundation/FileUtility.h"
#include "platform/android/InstalledPackages.h"
#include "tests/support/WebViewAdsWorld.h"

namespace MoreGamesTesting {

using Lumora::CrossPromo::AdUnit;
using Lumora::CrossPromo::DisplayedAdInfo;
using Lumora::CrossPromo::MoreGames;
using Lumora::CrossPromo::WaterfallSource::MoreGamesWaterfallSource;
using Server = Tests::CrossPromoServer;
using Kind = Platform::Android::WebViewStandIn::Kind;
constexpr const char* MoreGamesRoute = Server::MoreGamesRoute;

// The page's address is plain http and is fetched as https: that copy sits
// in the set-up's asset cache already (the loopback server speaks no TLS).
void CacheMoreGamesPage(const Server& server) {
    const std::string url = "https://127.0.0.1:" + std::to_string(server.Port()) + "/c/moregames.html";
    const std::string base = Lumora::Assets::AssetsUtility::GetTemporaryCacheBasePathForUrl(url);
    // The page and its meta record share one base path, and the extension in the meta has to match
    // the one written here. Otherwise the lookup would not find the page and would turn to the
    // network.
    Lumora::Utility::FileUtility::WriteTextFile(base + ".html", Server::MoreGamesPage(),
                                                Lumora::Assets::Cache::CacheTargetDirectory);
    Lumora::Assets::Cache::WriteFileMeta(base, {1, "text/html", ".html"});
}

// A click target whose tracking has ended by the time the call returns.
class EndedAtOnceClickTarget : public Lumora::CrossPromo::IClickTarget {
public:
    int Priority() const override { return 0; }
    void Initialize() override {}
    void Deinitialize() override {}
    Engine::Task<bool> ExecuteClick(AdUnit, std::shared_ptr<Lumora::CrossPromo::IAdInfo>) override { co_return true; }
    Engine::Task<bool> ExecuteClick(AdUnit, std::shared_ptr<Lumora::CrossPromo::IAdInfo>, std::string,
                                    std::vector<std::string>) override {
        co_return true;
    }
};

// Each case its own framework set-up (the answer is kept per set-up).
class MoreGamesSourceTest : public ::testing::Test {};

// The framework on the loopback server, the More Games page's data read.
class MoreGamesTest : public ::testing::Test {
protected:
    // Members are built before the constructor body runs, so the server in ads already has its
    // port here, although ads is declared at the end of the class.
    MoreGamesTest() { CacheMoreGamesPage(ads.server); }
    std::string PageUrl() const { return ads.server.Url("/c/moregames.html"); }
    Lumora::CrossPromo::MoreGamesController& controller() { return ads.service().MoreGamesController(); }
    // The source's answer read and the page in place.
    bool Query(MoreGamesWaterfallSource& source) {
        // The answer must have been scripted with ServeAnswer before this call. The result is
        // false when the controller has not become available within 2.0 seconds, so callers assert
        // on it instead of going on with an empty controller.
        source.QueryForMoreGames("com.restaurant.idle", "idfa-1", "");
        return ads.framework.RunUntil([&] { return controller().IsAvailable(); }, 2.0);
    }
    // One answer is queued for the More Games route, and it names the page by its plain http
    // address. The https copy of that page is what the constructor has put in the cache.
    void ServeAnswer() { ads.server.ScriptQueue("", {Server::Answer::Of(200, ads.server.MoreGamesAnswer(PageUrl()))}, MoreGamesRoute); }
    std::shared_ptr<MoreGames> OpenPage() {
        // The service hands out a general ad, so the cast gives null both for no ad and for one of
        // another type. Callers must check for null before using the page.
        auto page = std::dynamic_pointer_cast<MoreGames>(ads.service().GetAd(AdUnit::MoreGames));
        if (!page) return nullptr;
        page->Show();
        // Show only sets things going. The delivery lets the page's own events arrive, so that the
        // caller finds an open page.
        ads.Deliver();
        return page;
    }
    std::size_t Errors(const std::string& part) const { return ads.log.CountContaining(Engine::LogType::Error, part); }

    Tests::WebViewAdsWorld ads{R"("trackingHosts":["127.0.0.1"])", true};
};

// Attaching and answering can happen in either order, so both are played through. Each round
// builds a new world, since a kept answer would otherwise let the second round pass without a
// request of its own.
TEST_F(MoreGamesSourceTest, TheSourceKeepsItsFirstAnswerAndHandsItToTheControllerBeforeOrAfterAttaching) {
    for (bool attachFirst : {true, false}) {
        SCOPED_TRACE(attachFirst ? "attached before the answer" : "attached after it");
        Tests::WebViewAdsWorld world{R"("trackingHosts":["127.0.0.1"])", true};
        world.server.ScriptQueue("", {Server::Answer::Of(200, world.server.MoreGamesAnswer(world.server.Url("/c/moregames.html")))},
                                 MoreGamesRoute);
        CacheMoreGamesPage(world.server);
        auto& pageController = world.service().MoreGamesController();
        MoreGamesWaterfallSource source;
        if (attachFirst) source.AttachController(&pageController);
        source.QueryForMoreGames("com.restaurant.idle", "idfa-1", "");
        // The source can hold its answer while no controller is attached, so its own flag is
        // awaited first. Only after that does the late attachment of the second round test the
        // hand-over of an answer already read.
        ASSERT_TRUE(world.framework.RunUntil([&] { return source.ContentFetched(); }, 2.0));
        if (!attachFirst) source.AttachController(&pageController);
        ASSERT_TRUE(world.framework.RunUntil([&] { return pageController.IsAvailable(); }, 2.0));
        EXPECT_TRUE(world.log.Contains("Successfully downloaded html")) << "the https copy";

        std::vector<std::string> packages;
        // The packages are listed in the order in which the controller holds them, so the
        // comparison below checks the order of the records as well as the missing com.b.
        for (const auto& [package, info] : pageController.AdInfos()) packages.push_back(package);
        EXPECT_EQ(packages, (std::vector<std::string>{"com.a", "com.c"})) << "com.b has no Google Play target";
        EXPECT_EQ(world.log.CountContaining(Engine::LogType::Error, "There is missing a click target. The entry will be "
                                                                    "skipped!. ProductId: com.b"),
                  1u);
        // The pointer form of the cast gives null for a record of another type, and the assertion
        // then ends the test before the fields are read.
        const auto* c = dynamic_cast<const DisplayedAdInfo*>(pageController.AdInfos().Find("com.c")->get());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(*c->clickTrackingUrls, std::vector<std::string>{world.server.Url("/t/mg-click/c")});
        EXPECT_EQ(c->storeUrl.value_or(""), "https://play.google.com/store/apps/details?id=com.c");
        EXPECT_EQ(c->vendorBundleId.value_or(""), "com.android.vending");
        EXPECT_EQ(c->utmSource.value_or(""), "more_games");
        EXPECT_FALSE(dynamic_cast<const DisplayedAdInfo*>(pageController.AdInfos().Find("com.a")->get())->utmSource)
            << "copied without a default";

        const auto hits = world.server.QueueHits("", MoreGamesRoute);
        ASSERT_EQ(hits.size(), 1u);
        const auto body = nlohmann::json::parse(hits[0].body);
        EXPECT_EQ(body["adUnits"], nlohmann::json::array({"moreGames"}));
        // The parsed body is const, and reading an absent key from a const json object is not
        // allowed. The request therefore has to carry these two keys with a null value, not leave
        // them out.
        EXPECT_TRUE(body["queueName"].is_null());
        EXPECT_TRUE(body["osVersion"].is_null());

        // A second query in the set-up sends nothing; its second reading stops at the first repeated package.
        const auto kept = pageController.AdInfos().Find("com.a")->get();
        // The same source asks again in the same set-up. The kept answer is read a second time and
        // meets com.a, which the controller already holds; that gives the one logged error, while
        // the hit count stays at 1. Comparing the record's address shows that it was not replaced
        // by an equal one.
        source.QueryForMoreGames("com.restaurant.idle", "idfa-1", "");
        world.framework.Advance(0.2);
        EXPECT_EQ(world.server.QueueHits("", MoreGamesRoute).size(), 1u);
        EXPECT_EQ(world.log.CountContaining(Engine::LogType::Error, "Exception occured while querying for ads (More Games)"), 1u);
        EXPECT_EQ(pageController.AdInfos().Find("com.a")->get(), kept) << "the controller keeps its first data";
    }
}

// An answer without analytics or without click targets must leave no trace: the source does not
// count as fetched and the controller gets no records, even though the other member was present.
TEST_F(MoreGamesSourceTest, AnswersThatCannotFeedThePageAreRefusedWhole) {
    struct Case {
        const char* name;
        std::string sourceMembers;
        std::string answer;
    };
    const std::vector<Case> cases = {
        {"no analytics", R"("queryForMoreGames":true)", R"({"htmlUrl":"https://x/p.html","clickTargets":{}})"},
        {"no click targets", R"("queryForMoreGames":true)", R"({"htmlUrl":"https://x/p.html","analytics":{}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tests::WebViewAdsWorld world{{}, true, c.sourceMembers};
        world.server.ScriptQueue("", {Server::Answer::Of(200, c.answer)}, MoreGamesRoute);
        MoreGamesWaterfallSource source;
        source.AttachController(&world.service().MoreGamesController());
        source.QueryForMoreGames("com.restaurant.idle", "idfa-1", "");
        // The request's arrival is awaited first and the reading of its answer gets a further 0.1
        // seconds. Without the first wait, the negative checks below could pass merely because
        // nothing had happened yet.
        ASSERT_TRUE(world.framework.RunUntil([&] { return world.server.QueueHits("", MoreGamesRoute).size() == 1; }, 2.0));
        world.framework.Advance(0.1);
        EXPECT_FALSE(source.ContentFetched());
        EXPECT_EQ(world.log.CountContaining(Engine::LogType::Error, "Exception occured while querying for ads (More Games)"), 1u);
        EXPECT_TRUE(world.service().MoreGamesController().AdInfos().empty());
    }

    // With the node's default the campaign source never asks for More Games.
    Tests::WebViewAdsWorld plain{{}, true};
    ASSERT_TRUE(plain.service().PrepareQueues());
    plain.framework.Advance(1.0);
    // The request for the offline queue proves that the campaign source did run, so the empty list
    // for the More Games route means it was not asked, not that the preparation never started.
    EXPECT_GE(plain.server.QueueHits("offline").size(), 1u);
    EXPECT_TRUE(plain.server.QueueHits("", MoreGamesRoute).empty());
}

// Follows one page through its whole life: the filter for installed apps, opening, impressions, a
// malformed event, two taps and the close. The steps build on each other, since the impression and
// click marks stay on the controller's records.
TEST_F(MoreGamesTest, ThePageLeavesInstalledAppsOutAndTracksEachAppOnce) {
    ServeAnswer();
    MoreGamesWaterfallSource source;
    source.AttachController(&controller());
    ASSERT_TRUE(Query(source));
    auto& installed = ads.framework.world.GetSystem<Platform::Android::InstalledPackages>();

    struct Case {
        std::vector<std::string> installed;
        std::string whitelist;
    };
    // With both apps installed the list reads "com.a, com.c", joined by a comma and a space. The
    // empty case comes last on purpose: it leaves neither app installed, and the page opened below
    // is expected to receive an empty whitelist.
    for (const Case& c : {Case{{"com.a", "com.c"}, "com.a, com.c"}, Case{{}, ""}}) {
        SCOPED_TRACE(c.whitelist);
        // Both packages are removed first, so that a case does not inherit what the one before it
        // installed.
        for (const auto& package : {"com.a", "com.c"}) installed.Uninstall(package);
        for (const auto& package : c.installed) installed.Install(package);
        EXPECT_EQ(controller().FilteredApps(), c.whitelist);
    }

    auto page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ads.PluginCalls(Lumora::CrossPromo::MoreGamesController::PluginClass),
              (std::vector<std::string>{"ShowMoreGames", "SetAdEventListener"}));
    EXPECT_TRUE(ads.log.Contains(R"(Transfer content {"$whitelist_0$":""}.)"));
    const std::string screen = Engine::ScreenDump::Text(ads.framework.world);
    // The page's own html has an entry for com.b although the controller dropped that app for want
    // of a click target. This mismatch is what produces the missing-analytics error checked below.
    for (const char* entry : {"WebView MoreGames", "Install com.a", "Install com.b", "Install com.c", "Close"})
        EXPECT_NE(screen.find(entry), std::string::npos) << entry << "\n" << screen;
    ads.framework.Advance(0.2);
    EXPECT_EQ(ads.server.Hits("/t/mg-imp/a"), 1);
    EXPECT_EQ(ads.server.Hits("/t/mg-imp/c"), 1);
    EXPECT_EQ(Errors("Could not find analytics data for com.b."), 1u) << "the page's entry without a record";
    EXPECT_EQ(ads.service().GetAd(AdUnit::MoreGames), page) << "the open page is handed out again";

    // Seen again: no second ping; an unknown id is told, the others still tracked.
    ads.view().SendRawEvent(Kind::MoreGames, page->Uid(), "impression",
                            R"({"type":"impression","platformIds":["com.x","com.a"]})");
    ads.Deliver();
    ads.framework.Advance(0.2);
    // The record of com.a already carries its impression mark, so the repeated report sends
    // nothing and the count stays at 1.
    EXPECT_EQ(ads.server.Hits("/t/mg-imp/a"), 1);
    EXPECT_EQ(Errors("Could not find analytics data for com.x."), 1u);

    // "shown" is read strictly.
    bool showFailed = false;
    // The handler is there to prove a negative: text that cannot be parsed is logged, but it is
    // taken neither as a failed show nor as a close, so the page still counts as displayed.
    page->ShowFailed().Add([&] { showFailed = true; });
    ads.view().SendRawEvent(Kind::MoreGames, page->Uid(), "shown", "maybe");
    ads.Deliver();
    EXPECT_EQ(Errors("Shown error parsing parameter maybe."), 1u);
    EXPECT_FALSE(showFailed);
    EXPECT_TRUE(controller().IsCurrentlyDisplayingFullscreenAd());

    // A tap raises Clicked at once, before its tracking has finished.
    auto* tapped = controller().AdInfos().Find("com.c")->get();
    bool clickedBeforeTracking = false;
    // The handler reads the record's mark at the moment Clicked is raised. It gives true only if
    // the tracking has not yet marked the record, which is the order under test.
    page->Clicked().Add([&] { clickedBeforeTracking = !tapped->AlreadyClicked(); });
    ASSERT_TRUE(ads.view().PressApp(Kind::MoreGames, "com.c"));
    ads.Deliver();
    ASSERT_TRUE(ads.framework.RunUntil([&] { return tapped->AlreadyClicked(); }, 2.0));
    // This has to be checked before the next tap. The handler stays subscribed, and on the tap for
    // com.a it would run again and turn the flag to false, because com.c is marked by then.
    EXPECT_TRUE(clickedBeforeTracking);
    EXPECT_EQ(ads.server.Hits("/t/mg-click/c"), 1);
    EXPECT_TRUE(controller().AdInfos().Find("com.c")->get()->AlreadyImpressed()) << "the click kept the impression mark";

    // Clicked still comes first when the tracking ends at once (as it can on
    // the network's thread under load).
    auto* quick = controller().AdInfos().Find("com.a")->get();
    // The real click target is kept so that it can be put back after the tap on com.a; the
    // replacement answers without sending a request.
    const auto realTarget = controller().ClickTarget();
    controller().SetClickTarget(std::make_shared<EndedAtOnceClickTarget>());
    bool clickedFirst = false;
    page->Clicked().Add([&] { clickedFirst = !quick->AlreadyClicked(); });
    ASSERT_TRUE(ads.view().PressApp(Kind::MoreGames, "com.a"));
    ads.Deliver();
    // No waiting is needed here, unlike for com.c: the replaced target has finished by the time
    // the events are delivered, so the mark must already be set.
    EXPECT_TRUE(quick->AlreadyClicked());
    EXPECT_TRUE(clickedFirst);
    controller().SetClickTarget(realTarget);

    // Closed: the page object is spent, the next one is new.
    ASSERT_TRUE(ads.view().PressClose(Kind::MoreGames));
    ads.Deliver();
    EXPECT_TRUE(page->IsDestroyed());
    EXPECT_FALSE(controller().IsCurrentlyDisplayingFullscreenAd());
    auto next = std::dynamic_pointer_cast<MoreGames>(ads.service().GetAd(AdUnit::MoreGames));
    ASSERT_NE(next, nullptr);
    // The spent page is still held by this test, so its id can be compared with that of the new
    // page. Showing the spent one again must throw instead of reopening it.
    EXPECT_NE(next->Uid(), page->Uid());
    EXPECT_THROW(page->Show(), std::runtime_error);
    EXPECT_EQ(ads.server.Hits("/t/mg-imp/a"), 1) << "tracked once per set of records";
}

// Opens the page through the general advertisement service instead of the cross-promotion service,
// then announces a fullscreen ad. The page's provider cannot hide it, so the page must stay open
// through both events without being shown a second time.
TEST_F(MoreGamesTest, TheAdLayerShowsThePageAndAFullscreenAdLeavesItOpen) {
    ServeAnswer();
    MoreGamesWaterfallSource source;
    source.AttachController(&controller());
    ASSERT_TRUE(Query(source));
    auto adService = Core::GetService<Lumora::Advertisements::AdvertisementsService>();
    ASSERT_NE(adService, nullptr);
    auto moreGames = Lumora::CrossPromo::AdvertisementsProvider::MoreGamesAdvertisementServiceExtensions::
        GetCrossPromoMoreGamesController(*adService);
    ASSERT_NE(moreGames, nullptr);
    moreGames->Show("default");
    // The page appears some frames after the call, so its presence in the view is awaited. The
    // delivery after that passes on the page's events, and the state is expected to be Showing
    // from then on.
    ASSERT_TRUE(ads.framework.RunUntil([&] { return ads.view().Shown(Kind::MoreGames).has_value(); }, 2.0));
    ads.Deliver();
    EXPECT_EQ(moreGames->State(), Lumora::Advertisements::AdState::Showing);
    adService->RaiseEvent<Lumora::Advertisements::Events::FullscreenAdShownEvent>();
    EXPECT_TRUE(ads.log.Contains("its provider CrossPromoMoreGamesProvider cannot hide it, the page stays open."));
    adService->RaiseEvent<Lumora::Advertisements::Events::FullscreenAdHiddenEvent>();
    ads.framework.Advance(0.1);
    EXPECT_TRUE(ads.view().Shown(Kind::MoreGames).has_value());
    EXPECT_EQ(ads.log.CountContaining(Engine::LogType::Warning, "already being displayed"), 0u) << "nothing shown again";
}

TEST_F(MoreGamesTest, TheOverlayMockClosesOnItsFirstButton) {
    std::string error;
    auto layout = Engine::DocUi::DocumentLayout::Parse(
        R"({"elements":[{"kind":"Label","text":"More Games"},{"kind":"Button","text":"Back"},{"kind":"Button","text":"Other"}]})",
        error);
    ASSERT_TRUE(layout) << error;
    auto& world = ads.framework.world;
    Engine::GameObject& object = world.CreateGameObject("More Games Overlay");
    // The layout is parsed and set on the document before the mock is added to the same object, so
    // the button exists by the time the mock gets its first frame.
    auto& document = object.AddComponent<Engine::DocUi::UiDocument>();
    document.SetPanelSettings(std::make_shared<Engine::DocUi::PanelSettings>());
    document.SetVisualTreeAsset(layout);
    auto& mock = object.AddComponent<Lumora::CrossPromo::FullScreenHideMoreGamesMock>();
    int clicked = 0;
    mock.Clicked().Add([&] { ++clicked; });
    // The reference turns null once the object is destroyed, so the end of the test can ask about
    // it. The plain references to the object, document and mock must not be used after the last
    // frame.
    Engine::Ref<Engine::GameObject> alive = &object;
    ads.framework.StepFrame();
    // The query returns the first button in tree order, skipping the label, so it finds "Back" and
    // not "Other". The frame before it gives the mock the chance to attach itself to that button.
    auto* back = document.rootVisualElement()->Q<Engine::DocUi::Button>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text, "Back");
    back->Click();
    EXPECT_EQ(clicked, 1);
    ads.framework.StepFrame();
    EXPECT_EQ(alive.Get(), nullptr) << "gone after its click";
}

}  // namespace MoreGamesTesting
