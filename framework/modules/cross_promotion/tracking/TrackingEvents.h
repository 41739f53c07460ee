#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/modules/cross_promotion_interface/tracking/ITrackingEvents.h"

namespace Lumora::CrossPromo {

class AdData;
class ICrossPromoQueueHost;

// The tracking addresses of one displayed ad: macros replaced by the values
// current when an address is processed (percent-encoded; an absent value
// removes its macro), then the creative parameters and any added later.
// Shared by every copy of the displayed record; parameters may be added
// from the web-view thread.
class TrackingEvents : public ITrackingEvents {
public:
    using Text = std::optional<std::string>;
    using ReplaceMap = std::vector<std::pair<std::string, Text>>;

    static constexpr const char* AfAdId = "af_ad_id";
    static constexpr const char* AfAd = "af_ad";
    static constexpr const char* OsVersionMacro = "{OS_VERSION}";

    // Made by type discovery; Bind gives it its ad.
    TrackingEvents() = default;
    explicit TrackingEvents(std::shared_ptr<AdData> ad, ICrossPromoQueueHost* host = nullptr);
    // Only the creative parameters.
    TrackingEvents(Text assetId, Text assetOriginalName);

    // Takes the ad's raw lists and, with a video asset, its creative parameters.
    void Bind(std::shared_ptr<AdData> ad, ICrossPromoQueueHost* host);

    std::vector<std::string> ProcessUrls(const std::vector<std::string>& urls) const override;
    void AddParameter(const std::string& key, Text value) override;
    std::vector<std::string> Clicks() const override { return ProcessUrls(clickUrlsRaw_); }
    std::vector<std::string> Impressions() const override { return ProcessUrls(impressionUrlsRaw_); }
    // "&name=value" for each parameter in insertion order, values encoded.
    std::string AdditionalAssetParams() const;
    // Macro to value, in replacement order.
    virtual ReplaceMap BuildReplaceMap() const;
    std::string ReplaceMapKeys(const std::string& address) const;

protected:
    ICrossPromoQueueHost* Host() const { return host_; }

private:
    std::shared_ptr<AdData> adData_;
    ICrossPromoQueueHost* host_ = nullptr;
    std::vector<std::string> clickUrlsRaw_;
    std::vector<std::string> impressionUrlsRaw_;
    mutable std::mutex parametersLock_;
    std::vector<std::pair<std::string, Text>> additionalAssetParams_;
};

}  // namespace Lumora::CrossPromo
