#pragma once
// Campaigns whose creative files are already on the device, for the ad objects
// drawn in the game's own interface: each app's impressions and clicks are
// counted by the loopback server under "/t/imp-<app>" and "/t/click-<app>".
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/FileUtility.h"
#include "framework/modules/cross_promotion/CrossPromoService.h"
#include "framework/modules/services_facade/Core.h"
#include "tests/framework/cross_promotion/FakeQueueHost.h"
#include "tests/support/CrossPromoServer.h"

namespace CrossPromoTesting {

class ReadyCampaigns {
public:
    ReadyCampaigns(Tests::CrossPromoServer& server, std::filesystem::path folder)
        : server_(server), folder_(std::move(folder)) {}

    // App `app` with one creative whose file (`bytes`) is already downloaded; "" bytes: the file is missing.
    WaterfallEntry Entry(const std::string& app, const std::string& file, const std::string& bytes,
                         const std::string& placement = "default") const {
        WaterfallEntry entry = MakeEntry(app, placement, {{"", "https://c.example/" + file}});
        const std::filesystem::path local = folder_ / file;
        if (!bytes.empty()) Engine::FileUtility::WriteText(local, bytes);
        (*entry.contents)[0].VideoAsset()->SetLocalUri(local.string());
        entry.impressionUrls = std::vector<std::string>{server_.Url("/t/imp-" + app)};
        entry.clickUrls = std::vector<std::string>{server_.Url("/t/click-" + app)};
        entry.bundleId = app;
        entry.storeUrl = "https://store.example/" + app;
        return entry;
    }
    int Impressions(const std::string& app) const { return server_.Hits("/t/imp-" + app); }
    int Clicks(const std::string& app) const { return server_.Hits("/t/click-" + app); }

    static std::shared_ptr<CrossPromoService> Service() { return Core::GetService<CrossPromoService>(); }
    static void Fill(AdUnit unit, const std::vector<WaterfallEntry>& entries) {
        Service()->GetAdUnitController(unit).SetWaterfallsData(entries);
    }

private:
    Tests::CrossPromoServer& server_;
    std::filesystem::path folder_;
};

}  // namespace CrossPromoTesting
