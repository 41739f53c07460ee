#pragma once
// The service side of the queues for tests: installed apps by internal id,
// a real download scheduler over a fake assets service that records every
// download started, the unit configuration, and ad records made from short descriptions.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/modules/cross_promotion/controller/AdUnitControllerBase.h"
#include "framework/modules/cross_promotion/controller/ICrossPromoQueueHost.h"
#include "framework/modules/cross_promotion/downloads/AssetsDownloadManager.h"
#include "tests/framework/cross_promotion/FakeAssetsService.h"

namespace CrossPromoTesting {

using namespace Lumora::CrossPromo;

class FakeQueueHost : public ICrossPromoQueueHost {
public:
    FakeQueueHost() {
        scheduler.SetAssetsService(assets);
        scheduler.SetMaximumActiveDownloads(100);
    }

    bool CanShowAd(const AdFilterArgs& args) override {
        ++filterCalls;
        return !installed.contains(args.bundleId);
    }
    Lumora::CrossPromo::AssetsDownloadManager& AssetsDownloadManager() override { return scheduler; }
    std::string CachedAdvertisingId() const override { return advertisingId; }
    std::string DefaultPlacement(AdUnit) const override { return "default"; }
    int AdsDownloadedInAdvance(AdUnit) const override { return inAdvance; }

    std::shared_ptr<FakeAssetsService> assets = std::make_shared<FakeAssetsService>();
    Lumora::CrossPromo::AssetsDownloadManager scheduler;
    std::set<std::string> installed;
    std::string advertisingId = "00000000-0000-0000-0000-000000000000";
    int inAdvance = 1;
    int filterCalls = 0;
};

// A unit controller with a chosen requirement pair.
class TestUnitController : public AdUnitControllerBase {
public:
    TestUnitController(ICrossPromoQueueHost& host, AdUnit unit, bool host_, bool asset)
        : AdUnitControllerBase(host), unit_(unit), requiresHost_(host_), requiresAsset_(asset) {}
    AdUnit SupportedAdUnit() const override { return unit_; }
    bool RequiresHostContent() const override { return requiresHost_; }
    bool RequiresAssetContent() const override { return requiresAsset_; }

private:
    AdUnit unit_;
    bool requiresHost_, requiresAsset_;
};

// One creative: addresses of its host page and file ("" for none), split flag.
struct CreativeFiles {
    std::string host;
    std::string video;
    bool split = false;
    bool ready = false;  // both files already on the device
};

inline Content MakeContent(const CreativeFiles& files) {
    std::shared_ptr<Asset> host, video;
    if (!files.host.empty()) {
        host = std::make_shared<Asset>(files.host);
        if (files.split) host->assetInfo = AssetInfo{"html", "h1", "host.html", "1", true};
    }
    if (!files.video.empty()) video = std::make_shared<Asset>(files.video);
    if (files.ready) {
        if (host) host->SetLocalUri(FakeAssetsService::PathOf(files.host));
        if (video) video->SetLocalUri(FakeAssetsService::PathOf(files.video));
    }
    return Content(host, video);
}

// An entry for placement `placement`, promoting app `id`, with the creatives given.
inline WaterfallEntry MakeEntry(const std::string& id, const std::string& placement, std::vector<CreativeFiles> creatives) {
    WaterfallEntry entry;
    entry.internalId = id;
    entry.displayName = "App " + id;
    entry.targetPlacement = placement;
    entry.creativeId = "cr-" + id;
    entry.campaignId = "c-" + id;
    std::vector<Content> contents;
    for (const auto& creative : creatives) contents.push_back(MakeContent(creative));
    entry.contents = std::move(contents);
    return entry;
}

}  // namespace CrossPromoTesting
