/*
 * Runs ad clicks end to end against a loopback tracking server and checks what can be seen from
 * outside: which addresses the system was asked to open, which calls reached the store's Java
 * class, and how often a tracker was requested. The fixture builds the ad's info from server
 * paths, starts the click on the Android target and steps the framework until the task ends. The
 * opener's list, the bridge's call log and the hit counters all accumulate, so a test that clicks
 * several times has to clear them or count on the earlier totals. The last test checks the address
 * helpers as plain functions, without a fixture.
 */
#include "framework/modules/cross_promotion/click/ClickTarget.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "framework/modules/cross_promotion/android/ClickTargetAndroid.h"
#include "framework/modules/cross_promotion/click/AndroidStore.h"
#include "framework/modules/cross_promotion/click/CrossPromoPlatform.h"
#include "framework/modules/cross_promotion/queue_data/DisplayedAdInfo.h"
#include "platform/android/StandIns.h"
#include "platform/device/ApplicationInfo.h"
#include "platform/device/UrlOpener.h"
#include "platform/java/JavaBridge.h"
#include "tests/support/CrossPromoServer.h"
#include "tests/support/CrossPromoWorld.h"

namespace ClickTargetTesting {

using Answer = Tests::CrossPromoServer::Answer;
using Lumora::CrossPromo::AdUnit;
using Lumora::CrossPromo::AndroidStore;
using Lumora::CrossPromo::ClickTarget;
using Lumora::CrossPromo::CrossPromoPlatform;
using Lumora::CrossPromo::DisplayedAdInfo;
using Lumora::CrossPromo::Android::ClickTargetAndroid;
using Runtime = Platform::ApplicationInfo::RuntimePlatform;

constexpr const char* kStoreUrl = "https://store.example/app";
constexpr const char* kPlayPage = "https://play.google.com/store/apps/details?id=com.promoted&hl=en";

// Clicks through the Android click target against the loopback server; what
// the system opened and what the store opener was asked.
class ClickTargetTest : public ::testing::Test {
protected:
    ClickTargetTest() {
        Platform::Android::RegisterStandIns(bridge());
        target.Initialize();
    }

    // The paths become full addresses on the loopback server, so the hits can be counted. An empty
    // list gives a list without entries, not a null pointer. Tests overwrite single fields
    // afterwards; the web address, the installed flag and the clicked flag keep their defaults
    // here.
    std::shared_ptr<DisplayedAdInfo> Info(std::vector<std::string> paths) const {
        auto info = std::make_shared<DisplayedAdInfo>();
        std::vector<std::string> urls;
        for (const std::string& path : paths) urls.push_back(server.Url(path));
        info->clickTrackingUrls = std::make_shared<std::vector<std::string>>(std::move(urls));
        info->storeUrl = kStoreUrl;
        info->bundleId = "com.promoted";
        info->vendorBundleId = AndroidStore::GooglePlayPackage;
        info->utmSource = "vantor_crosspromo";
        return info;
    }
    // Steps the framework until the task completes or the limit of 10.0 is reached. A timeout
    // gives nullopt, so a comparison with std::optional(true) or std::optional(false) fails in
    // both cases and Result is not asked of an unfinished task.
    template <class T>
    std::optional<T> Run(const Engine::Task<T>& task) {
        framework.RunUntil([&] { return task.IsCompleted(); }, 10.0);
        if (!task.IsCompleted()) return std::nullopt;
        return task.Result();
    }
    // "Open <vendor> <link>" and "OpenAppDirectly <package>" as the bridge saw them.
    std::vector<std::string> StoreCalls() {
        std::vector<std::string> calls;
        for (const auto& call : bridge().CallLog()) {
            // Calls to other Java classes, and calls on instances, are left out, so an empty
            // result means only that the store class was not called statically.
            if (call.className != AndroidStore::JavaClassName || call.kind != "static") continue;
            // The arguments are appended as the log holds them, with their type and quotes, which
            // is why the expectations read like: OpenAppDirectly String "com.promoted".
            std::string line = call.method;
            for (const std::string& argument : call.arguments) line += " " + argument;
            calls.push_back(line);
        }
        return calls;
    }
    std::vector<std::string> Opened() { return framework.world.GetSystem<Platform::UrlOpener>().Opened(); }
    Platform::ApplicationInfo& application() { return framework.world.GetSystem<Platform::ApplicationInfo>(); }
    Platform::Java::JavaBridge& bridge() { return framework.world.GetSystem<Platform::Java::JavaBridge>(); }
    std::string Host() const { return "127.0.0.1:" + std::to_string(server.Port()); }

    // The order of these members matters: the log is built first and destroyed last, so it
    // outlives the objects that may write to it, and the target is destroyed while the framework
    // and the server still exist.
    Engine::Testing::LogCapture log;
    Tests::CrossPromoWorld framework;
    Tests::CrossPromoServer server;
    ClickTargetAndroid target;
};

// The defaults describe a first click on Android, outside the editor, for an app that is not
// installed. A case names only what differs, in the order of the fields, as designated
// initializers require. An empty "opened" or "storeCalls" asserts that nothing was opened or
// called, while an empty "hits" checks no counter.
struct SingleClickCase {
    const char* name;
    std::vector<std::string> trackers = {};  // paths on the server
    std::vector<std::pair<std::string, Answer>> answers = {};
    const char* webUrl = "";
    bool installed = false;
    bool alreadyClicked = false;
    Runtime runtime = Runtime::Android;
    bool editor = false;
    const char* storeUrl = kStoreUrl;
    // Expected; "{HOST}" stands for the server's host and port.
    std::vector<std::string> opened = {};
    std::vector<std::string> storeCalls = {};
    std::vector<std::pair<std::string, int>> hits = {};
};

TEST_F(ClickTargetTest, SingleAdClicksTrackThenOpenWhatTheyShould) {
    // The call expected when the store opener builds the link itself: the vendor package first,
    // then the link with the bundle id and the utm source that Info sets.
    const std::string googlePlayOpen =
        "Open String \"com.android.vending\" String \"https://play.google.com/store/apps/details?id=com.promoted&utm_source=vantor_crosspromo\"";
    const SingleClickCase cases[] = {
        {.name = "a web address: only the first tracker, the page opened",
         .trackers = {"/t/a", "/t/b"},
         .answers = {},
         .webUrl = "https://promo.example/page",
         .opened = {"https://promo.example/page"},
         .hits = {{"/t/a", 1}, {"/t/b", 0}}},
        {.name = "two redirects to store pages: the first opened as a market link, the second ignored",
         .trackers = {"/r/a", "/r/b"},
         .answers = {{"/r/a", Answer::Redirect(302, kPlayPage)},
                     {"/r/b", Answer::Redirect(302, "https://play.google.com/store/apps/details?id=com.other")}},
         .opened = {"market://details?id=com.promoted&hl=en"},
         .hits = {{"/r/a", 1}, {"/r/b", 1}}},
        {.name = "a relative location is resolved against its request",
         .trackers = {"/r/a"},
         .answers = {{"/r/a", Answer::Redirect(301, "/landing?x=1")}},
         .opened = {"https://{HOST}/landing?x=1"}},
        {.name = "303 and 307 are no redirects: the store address",
         .trackers = {"/r/a", "/r/b"},
         .answers = {{"/r/a", Answer::Redirect(303, kPlayPage)}, {"/r/b", Answer::Redirect(307, kPlayPage)}},
         .opened = {kStoreUrl},
         .hits = {{"/r/a", 1}, {"/r/b", 1}}},
        {.name = "already clicked: plain trackers skipped, redirect links asked again",
         .trackers = {"/t/a", "/t/r?redirect=true"},
         .answers = {},
         .alreadyClicked = true,
         .opened = {kStoreUrl},
         .hits = {{"/t/a", 0}, {"/t/r", 1}}},
        {.name = "a redirect to an intent address is refused: the store address",
         .trackers = {"/r/a"},
         .answers = {{"/r/a", Answer::Redirect(302, "intent://open#Intent;scheme=x;end")}},
         .opened = {kStoreUrl}},
        {.name = "installed, nothing to open: the app is launched",
         .trackers = {"/t/a", "/t/b"},
         .answers = {},
         .installed = true,
         .storeUrl = "",
         .storeCalls = {"OpenAppDirectly String \"com.promoted\""},
         .hits = {{"/t/a", 1}, {"/t/b", 0}}},
        {.name = "on an iPhone a 302 is no redirect",
         .trackers = {"/r/a"},
         .answers = {{"/r/a", Answer::Redirect(302, kPlayPage)}},
         .runtime = Runtime::IPhone,
         .opened = {kStoreUrl}},
        {.name = "in the editor only the first address",
         .trackers = {"/r/a", "/t/b"},
         .answers = {{"/r/a", Answer::Redirect(302, kPlayPage)}},
         .editor = true,
         .opened = {kStoreUrl},
         .hits = {{"/r/a", 1}, {"/t/b", 0}}},
        {.name = "a store address that may not be opened: the store opener instead",
         .trackers = {"/t/a"},
         .answers = {},
         .storeUrl = "javascript:alert(1)",
         .storeCalls = {googlePlayOpen}},
    };
    for (const SingleClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset has to come before the new answers are scripted. It also zeroes the counters: the
        // first case requests /t/a once, and the already clicked case later expects 0 for the same
        // path.
        server.Reset();
        for (const auto& [path, answer] : c.answers) server.Script(path, {answer});
        framework.world.GetSystem<Platform::UrlOpener>().Clear();
        bridge().ClearCallLog();
        // Both values are set for each case, so the iPhone and editor cases do not leak into the
        // ones after them.
        application().SetRuntimePlatform(c.runtime);
        application().SetIsEditor(c.editor);
        auto info = Info(c.trackers);
        info->webUrl = c.webUrl;
        info->storeUrl = c.storeUrl;
        info->isInstalled = c.installed;
        info->alreadyClicked = c.alreadyClicked;

        // The result is true whichever way the click goes, so it cannot tell the routes apart; the
        // checks below do that.
        EXPECT_EQ(Run(target.ExecuteClick(AdUnit::Interstitial, info)), std::optional(true));
        std::vector<std::string> opened;
        for (std::string url : c.opened) {
            // The port is known only at run time, so the marker is replaced here; 6 is the length
            // of "{HOST}". The loop works on a copy of the address, as the case itself is const.
            if (const auto at = url.find("{HOST}"); at != std::string::npos) url.replace(at, 6, Host());
            opened.push_back(url);
        }
        EXPECT_EQ(Opened(), opened);
        EXPECT_EQ(StoreCalls(), c.storeCalls);
        for (const auto& [path, count] : c.hits) EXPECT_EQ(server.Hits(path), count) << path;
    }
    // The log covers the whole loop, so a count of one also shows that no case but the intent
    // redirect was refused this way.
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "[CP] Refused redirect"), 1u);
}

// Uses a second server that can be stopped while the fixture's own keeps running. The click must
// succeed with the tracker down, and the ping must be kept and sent again later.
TEST_F(ClickTargetTest, APingTheNetworkCouldNotCarryArrivesOnceItIsBack) {
    Tests::CrossPromoServer tracker;
    // The address is taken before the stop and used again after the start, so the test relies on
    // the server coming back on the same port.
    const std::string ping = tracker.Url("/t/ping");
    tracker.Stop();
    auto info = Info({});
    info->clickTrackingUrls = std::make_shared<std::vector<std::string>>(std::vector<std::string>{ping});
    info->storeUrl = kStoreUrl;

    EXPECT_EQ(Run(target.ExecuteClick(AdUnit::Banner, info)), std::optional(true));
    EXPECT_EQ(Opened(), std::vector<std::string>{kStoreUrl}) << "the click does not wait for the ping";

    // The tracker stays down for this stretch, so the ping has to survive it. The longer advance
    // after the start leaves time for the next attempt, and the count of exactly one also rules
    // out a repeated delivery.
    framework.Advance(1.0);
    tracker.Start();
    framework.Advance(40.0);
    EXPECT_EQ(tracker.Hits("/t/ping"), 1);
}

// Covers the form of ExecuteClick that takes an app id and tracker addresses from the page. The
// link carries com.split instead of the ad's own com.promoted, while the vendor and the utm source
// still come from the info. The steps share one info and one server, so the hit counts run on from
// step to step.
TEST_F(ClickTargetTest, SplitClicksTrackThenOpenTheStoreForThePagesApp) {
    const std::string open = "Open String \"com.android.vending\" String "
                             "\"https://play.google.com/store/apps/details?id=com.split&utm_source=vantor_crosspromo\"";
    auto info = Info({});
    const std::vector<std::string> endpoints = {server.Url("/t/s1"), server.Url("/t/s2")};
    // A tracker that answers with an error is only logged; the click still returns true and the
    // store still opens.
    server.Script("/t/s2", {Answer::Of(404)});

    EXPECT_EQ(Run(target.ExecuteClick(AdUnit::Interstitial, info, "com.split", endpoints)), std::optional(true));
    EXPECT_EQ(server.Hits("/t/s1"), 1);
    EXPECT_EQ(server.Hits("/t/s2"), 1);
    EXPECT_TRUE(log.Contains("failed with status code 404"));
    EXPECT_EQ(StoreCalls(), std::vector<std::string>{open});

    // Already clicked for this app: nothing requested, the store still opened.
    bridge().ClearCallLog();
    // The mark is kept per app id and is set by hand here. The counter staying at 1 below shows
    // that the trackers were skipped.
    info->AlreadyClickedSplit().insert("com.split");
    EXPECT_EQ(Run(target.ExecuteClick(AdUnit::Interstitial, info, "com.split", endpoints)), std::optional(true));
    EXPECT_EQ(server.Hits("/t/s1"), 1);
    EXPECT_EQ(StoreCalls(), std::vector<std::string>{open});

    // An app id from the page that is no package name opens nothing.
    bridge().ClearCallLog();
    EXPECT_EQ(Run(target.ExecuteClick(AdUnit::Interstitial, info, "a;b", endpoints)), std::optional(false));
    // "a;b" was never marked as clicked, so the unchanged count shows that the id is refused
    // before any tracker is requested.
    EXPECT_EQ(server.Hits("/t/s1"), 1);
    EXPECT_TRUE(StoreCalls().empty());

    // Installed: the app is launched.
    info->isInstalled = true;
    // The installed flag turns the same click from Open into OpenAppDirectly, with the page's app
    // id as the package.
    EXPECT_EQ(Run(target.ExecuteClick(AdUnit::Interstitial, info, "com.split", {})), std::optional(true));
    EXPECT_EQ(StoreCalls(), std::vector<std::string>{"OpenAppDirectly String \"com.split\""});
}

TEST_F(ClickTargetTest, StoreLinksByStorePackage) {
    struct Case {
        const char* bundle;
        const char* vendor;
        const char* source;
        const char* link;
    };
    // Reserved characters are escaped so that a value cannot add parameters of its own:
    // "com.a&x=1" becomes com.a%26x%3D1 and "s&t" becomes s%26t. An empty source leaves utm_source
    // out of the link.
    const Case cases[] = {
        {"com.a", AndroidStore::SamsungStorePackage, "", "samsungapps://ProductDetail/com.a"},
        {"com.a&x=1", AndroidStore::GooglePlayPackage, "", "https://play.google.com/store/apps/details?id=com.a%26x%3D1"},
        {"com.a", AndroidStore::AmazonStorePackage, "s&t", "https://www.amazon.com/gp/mas/dl/android?p=com.a&utm_source=s%26t"},
    };
    for (const Case& c : cases) EXPECT_EQ(AndroidStore::GetStoreLink(c.bundle, c.vendor, c.source), c.link) << c.vendor;
    try {
        AndroidStore::GetStoreLink("com.a", "com.huawei.appmarket", "");
        // Reached only when nothing was thrown; without it the test would pass silently in that
        // case.
        ADD_FAILURE() << "no argument error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Store no supported! Vendor bundle id: com.huawei.appmarket.");
    }

    // On Android the unsupported store ends the click with its line.
    auto info = Info({});
    // With no store address, web address, tracker or installed app, only the store opener is left.
    // Its argument error does not leave ExecuteClick: it ends as a false result and one error
    // line.
    info->storeUrl = "";
    info->vendorBundleId = "com.huawei.appmarket";
    EXPECT_EQ(Run(target.ExecuteClick(AdUnit::Banner, info)), std::optional(false));
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "[CP] Could not execute target on Android due to exception: "
                                                          "Store no supported! Vendor bundle id: com.huawei.appmarket."),
              1u);

    // Elsewhere only the warning; in the editor the web page.
    application().SetRuntimePlatform(Runtime::Other);
    AndroidStore::OpenStore("com.a", AndroidStore::GooglePlayPackage, "");
    EXPECT_TRUE(log.Contains("Not supported here. Platform: Other"));
    // The platform stays Other, so the page opened below shows that the editor flag takes
    // precedence over the platform.
    application().SetIsEditor(true);
    AndroidStore::OpenStore("com.a", AndroidStore::GooglePlayPackage, "");
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.a"});
    // The call log was not cleared in this test, so this covers the unsupported store as well: its
    // error came before any call to Java.
    EXPECT_TRUE(StoreCalls().empty());
}

TEST(ClickAddressTest, OpenedAndResolvedAddresses) {
    // An address without a scheme gets https, and in "localhost:8080/x" the part before the colon
    // is not taken for a scheme. Plain http is raised to https, the two store schemes pass
    // unchanged, and other schemes, user names, spaces and empty text give nullopt.
    const std::pair<const char*, std::optional<std::string>> openable[] = {
        {"promo.example/page", "https://promo.example/page"},
        {"localhost:8080/x", "https://localhost:8080/x"},
        {"http://promo.example/a?b=1", "https://promo.example/a?b=1"},
        {"market://details?id=com.a", "market://details?id=com.a"},
        {"samsungapps://ProductDetail/com.a", "samsungapps://ProductDetail/com.a"},
        {"intent://open#Intent;end", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"https://user@promo.example/", std::nullopt},
        {"https://promo.example/a b", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [url, expected] : openable) EXPECT_EQ(CrossPromoPlatform::OpenableUrl(url), expected) << url;

    const std::pair<const char*, const char*> resolved[] = {
        {"c", "http://h:1/a/c"},
        {"/x?y", "http://h:1/x?y"},
        {"?z", "http://h:1/a/b?z"},
        {"//o.example/p", "http://o.example/p"},
        {"https://o.example/", "https://o.example/"},
    };
    for (const auto& [location, expected] : resolved)
        EXPECT_EQ(ClickTarget::ResolveLocation("http://h:1/a/b?q=1", location), std::optional<std::string>(expected))
            << location;
    // An empty location gives no address, rather than the request's own address again.
    EXPECT_EQ(ClickTarget::ResolveLocation("http://h/a", ""), std::nullopt);
}

}  // namespace ClickTargetTesting
