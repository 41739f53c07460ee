/*
 * Turns an ad's raw click and impression addresses into ones ready to request. Bind copies the raw
 * lists and the video asset's parameters, and ProcessUrls later fills in the macros and appends
 * the parameters. Only the parameter list is guarded by parametersLock_, so Bind has to finish
 * before another thread uses the object.
 */
#include "framework/modules/cross_promotion/tracking/TrackingEvents.h"

#include <algorithm>

#include "engine/core/World.h"
#include "framework/modules/application_metadata/IApplicationMetadataService.h"
#include "framework/modules/application_metadata/SystemLocaleProvider.h"
#include "framework/modules/cross_promotion/networking/TrackingUrlPolicy.h"
#include "framework/modules/cross_promotion/queue_data/AdData.h"
#include "framework/modules/cross_promotion/tracking/TrackingQuery.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::CrossPromo {

TrackingEvents::TrackingEvents(std::shared_ptr<AdData> ad, ICrossPromoQueueHost* host) { Bind(std::move(ad), host); }

// With no ad bound, Clicks and Impressions return empty lists, and the campaign and creative
// macros are replaced by nothing.
TrackingEvents::TrackingEvents(Text assetId, Text assetOriginalName) {
    AddParameter(AfAdId, std::move(assetId));
    AddParameter(AfAd, std::move(assetOriginalName));
}

void TrackingEvents::Bind(std::shared_ptr<AdData> ad, ICrossPromoQueueHost* host) {
    adData_ = std::move(ad);
    host_ = host;
    if (!adData_) return;
    clickUrlsRaw_ = adData_->clickUrlsRaw;
    impressionUrlsRaw_ = adData_->impressionUrlsRaw;
    const Content* content = adData_->CurrentContent();
    const Asset* video = content ? content->VideoAsset() : nullptr;
    // Without a video the parameters stay as they were. A video with no asset info still adds both
    // keys, which then appear with nothing after "=".
    if (video == nullptr) return;
    const auto& info = video->assetInfo;
    AddParameter(AfAdId, info ? info->assetId : std::nullopt);
    AddParameter(AfAd, info ? info->originalName : std::nullopt);
}

void TrackingEvents::AddParameter(const std::string& key, Text value) {
    std::lock_guard lock(parametersLock_);
    // An existing key gets its new value in place, so it is neither duplicated nor moved: setting
    // af_ad again after af_ad_id and af_ad changes the second entry.
    auto it = std::find_if(additionalAssetParams_.begin(), additionalAssetParams_.end(),
                           [&](const auto& entry) { return entry.first == key; });
    if (it != additionalAssetParams_.end())
        it->second = std::move(value);
    else
        additionalAssetParams_.emplace_back(key, std::move(value));
}

std::string TrackingEvents::AdditionalAssetParams() const {
    std::lock_guard lock(parametersLock_);
    return TrackingQuery::Tail(additionalAssetParams_);
}

// A missing service or world leaves its value absent instead of failing. A macro that is not in
// the map, such as {OS_VERSION} here, stays in the address; an override can add it.
TrackingEvents::ReplaceMap TrackingEvents::BuildReplaceMap() const {
    Text sourceAppId;
    if (auto metadata = Core::GetService<Metadata::IApplicationMetadataService>())
        sourceAppId = metadata->StoreApplicationIdentifier();
    Text deviceModel;
    if (Engine::World* world = Core::World()) deviceModel = world->device().DeviceModel();
    ReplaceMap map;
    map.emplace_back("{SOURCE_APP_ID}", sourceAppId);
    map.emplace_back("{CAMPAIGN_ID}", adData_ ? adData_->campaignId : std::nullopt);
    map.emplace_back("{CREATIVE_ID}", adData_ ? adData_->creativeId : std::nullopt);
    map.emplace_back("{DEVICE_MODEL}", deviceModel);
    map.emplace_back("{REGION}", Metadata::SystemLocaleProvider::RegionInfo().TwoLetterISORegionName());
    map.emplace_back("{CREATIVE_NAME}", adData_ ? adData_->creativeName : std::nullopt);
    return map;
}

std::string TrackingEvents::ReplaceMapKeys(const std::string& address) const {
    std::string result = address;
    for (const auto& [macro, value] : BuildReplaceMap()) {
        const std::string replacement = value ? TrackingUrlPolicy::PercentEncode(*value) : std::string();
        // The search resumes after the inserted text, so a value is not scanned again for its own
        // macro. With region US, "id={REGION}&r={REGION}" matches at 3, resumes at 5 and ends as
        // "id=US&r=US".
        for (std::size_t at = result.find(macro); at != std::string::npos; at = result.find(macro, at + replacement.size()))
            result.replace(at, macro.size(), replacement);
    }
    return result;
}

std::vector<std::string> TrackingEvents::ProcessUrls(const std::vector<std::string>& urls) const {
    std::vector<std::pair<std::string, Text>> parameters;
    {
        // The copy lets the lock go before the services are queried, and gives every address of
        // this call the same parameters.
        std::lock_guard lock(parametersLock_);
        parameters = additionalAssetParams_;
    }
    std::vector<std::string> processed;
    processed.reserve(urls.size());
    // Macros are filled in first, so text inside a parameter is never taken for a macro.
    for (const auto& url : urls) processed.push_back(TrackingQuery::Append(ReplaceMapKeys(url), parameters));
    return processed;
}

}  // namespace Lumora::CrossPromo
