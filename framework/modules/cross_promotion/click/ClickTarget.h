#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/net/HttpClient.h"
#include "framework/modules/cross_promotion_interface/click/IClickTarget.h"

namespace Lumora::CrossPromo {

// The platform-neutral part of a click: the tracking requests in order, a
// tracking redirect to a store opened, else the web or store address opened.
// Tracking addresses, their redirects and the opened addresses are campaign
// data: each passes its policy before it is requested or opened.
class ClickTarget : public IClickTarget {
public:
    static constexpr const char* RedirectMarker = "redirect=true";
    static constexpr const char* GooglePlayHost = "play.google.com";

    // Raised at the start of every single-ad click; for observers.
    static Engine::SyncEvent<const IAdInfo&>& Click();

    int Priority() const override { return 100; }
    void Initialize() override;
    void Deinitialize() override {}
    Engine::Task<bool> ExecuteClick(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo) override;
    // Only tracks; opening is the platform's part.
    Engine::Task<bool> ExecuteClick(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo, std::string appId,
                                    std::vector<std::string> trackingEndpoints) override;

    // location resolved against the address that answered with it; nothing when it cannot be.
    static std::optional<std::string> ResolveLocation(const std::string& requestUrl, const std::string& location);

protected:
    ClickTarget() = default;

private:
    Engine::Task<bool> HandleClickTracking(std::shared_ptr<IAdInfo> adInfo, bool openRedirects);
    // The store link a redirect yields, or nothing.
    Engine::Task<std::optional<std::string>> MakeRequestAndCheckForRedirect(std::string trackingUrl,
                                                                            bool checkForRedirect);
    std::shared_ptr<Engine::Net::HttpClient> Client();

    std::shared_ptr<Engine::Net::HttpClient> httpClient_;
};

}  // namespace Lumora::CrossPromo
