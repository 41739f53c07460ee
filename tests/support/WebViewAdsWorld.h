#pragma once
// The cross-promotion service of a framework set-up with its web-view units
// fed from the loopback server (real downloads through the assets service),
// the headless web view and the plug-in's calls as the bridge logged them.
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "framework/modules/cross_promotion/CrossPromoService.h"
#include "framework/modules/cross_promotion_interface/ad/IAd.h"
#include "framework/modules/foundation/ThreadUtility.h"
#include "framework/modules/services_facade/Core.h"
#include "platform/android/WebViewStandIn.h"
#include "platform/java/JavaBridge.h"
#include "tests/support/CrossPromoServer.h"
#include "tests/support/CrossPromoWorld.h"

namespace Tests {

class WebViewAdsWorld {
public:
    using AdUnit = Lumora::CrossPromo::AdUnit;
    using WaterfallEntry = Lumora::CrossPromo::WaterfallEntry;

    // `sourceAtServer`: the campaign source asks this world's server (its offline queue answers empty).
    // `sourceMembers`: more members of the source's node.
    explicit WebViewAdsWorld(const std::string& crossPromoMembers = {}, bool sourceAtServer = false,
                             const std::string& sourceMembers = {})
        : framework(sourceAtServer ? SourceNode(sourceMembers) : std::string(), crossPromoMembers) {}

    Lumora::CrossPromo::CrossPromoService& service() { return *Core::GetService<Lumora::CrossPromo::CrossPromoService>(); }
    Platform::Java::JavaBridge& bridge() { return framework.world.GetSystem<Platform::Java::JavaBridge>(); }
    Platform::Android::WebViewStandIn& view() { return framework.world.GetSystem<Platform::Android::WebViewStandIn>(); }

    // App `id` for `placement`: the page `page` (served as "<id>.html") and the
    // creative file `file` ("" for none) served by the server, impressions to
    // "/t/imp/<id>", clicks to "/t/click/<id>".
    WaterfallEntry Entry(const std::string& id, const std::string& placement, const CrossPromoServer::Answer& page,
                         const std::string& file = "", const CrossPromoServer::Answer& fileAnswer = CrossPromoServer::Picture()) {
        using Lumora::CrossPromo::Asset;
        server.Creative(id + ".html", {page});
        std::shared_ptr<Asset> video;
        if (!file.empty()) {
            server.Creative(file, {fileAnswer});
            video = std::make_shared<Asset>(server.CreativeUrl(file));
        }
        WaterfallEntry entry;
        entry.internalId = id;
        entry.displayName = "App " + id;
        entry.targetPlacement = placement;
        entry.creativeId = "cr-" + id;
        entry.campaignId = "c-" + id;
        entry.bundleId = "com.promoted." + id;
        entry.vendorBundleId = "com.android.vending";
        entry.impressionUrls = std::vector<std::string>{server.Url("/t/imp/" + id)};
        entry.clickUrls = std::vector<std::string>{server.Url("/t/click/" + id)};
        entry.contents = std::vector<Lumora::CrossPromo::Content>{
            Lumora::CrossPromo::Content(std::make_shared<Asset>(server.CreativeUrl(id + ".html")), video)};
        return entry;
    }
    // Hands the entries to the unit and waits until `placement` has an ad to give.
    bool Feed(AdUnit unit, const std::vector<WaterfallEntry>& entries, const std::string& placement = "default") {
        auto& controller = service().GetAdUnitController(unit);
        controller.SetWaterfallsData(entries);
        return Settle([&] { return controller.IsAdAvailableForPlacement(placement); });
    }
    // Frames of no time until `done` holds; false once it still does not after
    // a frame with nothing on the wire before or after it. The transfers are
    // real: their own ends bound the wait, not a clock.
    bool Settle(const std::function<bool()>& done) {
        bool quiet = false;
        while (!done()) {
            const bool idle = Idle();
            if (quiet && idle) return false;
            quiet = idle;
            bridge().WaitUntilIdle();
            framework.world.Step(0.0f);
            Lumora::Utility::ThreadUtility::InvokeAwaitingCallbacks();
            if (!idle) std::this_thread::yield();
        }
        return true;
    }
    // No creative download and no request of the service on the wire.
    bool Idle() {
        return service().AssetsDownloadManager().ActiveDownloads() == 0 &&
               Lumora::CrossPromo::WaterfallSource::NetworkHandler::RequestsInFlight() == 0;
    }
    // What the plug-in sent is on the "Java" thread: wait for it, then one frame hands it to the main thread.
    void Deliver() {
        bridge().WaitUntilIdle();
        framework.StepFrame();
    }
    // The ad's events by name as they are raised ("... off main" when not on the main thread).
    static void Record(Lumora::CrossPromo::IAd& ad, std::vector<std::string>& raised) {
        auto note = [&raised](const char* name) {
            return [&raised, name] {
                raised.push_back(std::string(name) + (Lumora::Utility::ThreadUtility::IsMainThread() ? "" : " off main"));
            };
        };
        ad.Shown().Add(note("Shown"));
        ad.ShowFailed().Add(note("ShowFailed"));
        ad.Hidden().Add(note("Hidden"));
        ad.Clicked().Add(note("Clicked"));
    }
    // The static calls of one plug-in class, by method, in order.
    std::vector<std::string> PluginCalls(const char* className) const {
        std::vector<std::string> calls;
        for (const auto& call : const_cast<WebViewAdsWorld*>(this)->bridge().CallLog())
            if (call.className == className && call.kind == "static") calls.push_back(call.method);
        return calls;
    }

    std::string SourceNode(const std::string& members) {
        server.ScriptQueue("offline", {CrossPromoServer::Answer::Of(200, R"({"queues":[]})")});
        return R"("CrossPromoWaterfallSourceConfigNode":{"useProductionServer":false,"customServerUrl":")" + server.Url() +
               "\"" + (members.empty() ? std::string() : "," + members) + "}";
    }

    Engine::Testing::LogCapture log;
    CrossPromoServer server;
    CrossPromoWorld framework;
};

}  // namespace Tests
