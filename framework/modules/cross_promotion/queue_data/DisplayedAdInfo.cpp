/*
 * Builds the record of an ad at the moment it is displayed and renders it as text. FromAdData
 * copies the ad's fields and its tracking addresses, so a later rotation leaves those copies
 * alone, while adData still refers to the shared, rotating ad. Clicks and Impressions ask the
 * tracking events object if one was found and otherwise return the copied lists. That object is
 * looked up by reflection, so its concrete type is not named here.
 */
#include "framework/modules/cross_promotion/queue_data/DisplayedAdInfo.h"

#include <utility>

#include "framework/modules/cross_promotion/queue_data/AdData.h"
#include "framework/modules/cross_promotion/tracking/TrackingEvents.h"
#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::CrossPromo {

namespace {

// The first type inheriting from TrackingEvents that can be instantiated wins, so the order of
// GetInheritingTypes matters when there are several. Null, when there is no registry, no type
// information or no usable type, makes the record fall back to its own lists.
std::shared_ptr<TrackingEvents> MakeDisplayedTrackingEvents(const std::shared_ptr<AdData>& ad, ICrossPromoQueueHost& host) {
    const Utility::ReflectionUtility* types = Core::Types();
    if (types == nullptr) return nullptr;
    const Utility::TypeInfo* base = types->TypeOf<TrackingEvents>();
    if (base == nullptr) return nullptr;
    for (const Utility::TypeInfo* type : types->GetInheritingTypes(*base)) {
        auto events = types->CreateInstance<TrackingEvents>(type);
        if (!events) continue;
        // Bound before it is returned, so the record never holds an object without its ad and
        // host.
        events->Bind(ad, &host);
        return events;
    }
    return nullptr;
}

void AppendDisplayedField(std::string& out, const char* name, const std::optional<std::string>& value) {
    out += name;
    out += ": ";
    out += value ? *value : "(null)";
    out += ", ";
}
// A bare string literal passed as value would land here, since pointer to bool is a built-in
// conversion and beats the one to optional. Pass text as std::string or as an optional.
void AppendDisplayedField(std::string& out, const char* name, bool value) {
    out += name;
    out += ": ";
    out += value ? "True" : "False";
    out += ", ";
}
template <class List>
void AppendDisplayedList(std::string& out, const char* name, const List* values) {
    if (values == nullptr) {
        // The explicit optional selects the text overload, so a null list prints as "name: (null),
        // ".
        AppendDisplayedField(out, name, std::optional<std::string>());
        return;
    }
    // A list with a and b prints as "name [ a, b], " and an empty one as "name [ ], ", which keeps
    // empty apart from null.
    out += name;
    out += " [ ";
    bool first = true;
    for (const auto& value : *values) {
        if (!first) out += ", ";
        out += value;
        first = false;
    }
    out += "], ";
}

}  // namespace

DisplayedAdInfo DisplayedAdInfo::FromAdData(std::shared_ptr<AdData> ad, const std::string& placement,
                                            ICrossPromoQueueHost& host) {
    DisplayedAdInfo info;
    info.placementIdentifier = placement;
    // Without an ad only the placement is filled in; the other fields keep their defaults.
    if (!ad) return info;
    info.creationId = ad->creationId;
    info.promotedAppId = ad->internalIdentifier;
    info.promotedAppName = ad->name;
    // The creative parameters are already part of these addresses. The lists are const and shared,
    // so copying the record does not copy them.
    info.clickTrackingUrls = std::make_shared<const StringList>(ad->ClickUrls());
    info.impressionTrackingUrls = std::make_shared<const StringList>(ad->ImpressionUrls());
    info.trackingEvents = MakeDisplayedTrackingEvents(ad, host);
    info.promotedMediaType = ad->mediaType;
    info.appStoreProductPageId = ad->appStoreProductPageId;
    info.alternativeClickUrl = ad->alternativeClickUrl;
    info.bundleId = ad->bundleId;
    info.vendorBundleId = ad->vendorBundleId;
    info.appStoreId = ad->appStoreId;
    info.useDefaultPage = ad->useDefaultPage;
    info.storeUrl = ad->storeUrl;
    info.webUrl = ad->webUrl;
    info.utmSource = ad->utmSource;
    const Content* content = ad->CurrentContent();
    // Without a video the field is left unset; a video without AssetInfo gives an empty text.
    if (content != nullptr && content->VideoAsset() != nullptr) info.additionalAssetParams = ad->AdditionalAssetParams();
    info.isSplitAd = ad->IsSplit();
    // Comes last because the lines above read through ad, which is null after the move.
    info.adData = std::move(ad);
    return info;
}

std::vector<std::string> DisplayedAdInfo::Clicks() const {
    // The events object is asked on each call, so its answer may differ from the copied list. The
    // list itself is set whenever the record was built from an ad.
    return trackingEvents ? trackingEvents->Clicks() : *clickTrackingUrls;
}

std::vector<std::string> DisplayedAdInfo::Impressions() const {
    return trackingEvents ? trackingEvents->Impressions() : *impressionTrackingUrls;
}

// Ownership stays with the record: the pointer is valid only while a record still holds the
// object, and null when none was found.
ITrackingEvents* DisplayedAdInfo::TrackingEvents() const { return trackingEvents.get(); }

// Each field brings its own trailing separator, so the result ends in ", ". The links to the ad
// and to the tracking events object are left out.
std::string DisplayedAdInfo::ToString() const {
    std::string out;
    AppendDisplayedField(out, "placementIdentifier", placementIdentifier);
    AppendDisplayedField(out, "creationId", creationId);
    AppendDisplayedField(out, "promotedAppId", promotedAppId);
    AppendDisplayedField(out, "promotedAppName", promotedAppName);
    AppendDisplayedList(out, "clickTrackingUrls", clickTrackingUrls.get());
    AppendDisplayedList(out, "impressionTrackingUrls", impressionTrackingUrls.get());
    AppendDisplayedField(out, "promotedMediaType", promotedMediaType);
    AppendDisplayedField(out, "appStoreProductPageId", appStoreProductPageId);
    AppendDisplayedField(out, "alternativeClickUrl", alternativeClickUrl);
    AppendDisplayedField(out, "bundleId", bundleId);
    AppendDisplayedField(out, "vendorBundleId", vendorBundleId);
    AppendDisplayedField(out, "appStoreId", appStoreId);
    AppendDisplayedField(out, "useDefaultPage", useDefaultPage);
    AppendDisplayedField(out, "storeUrl", storeUrl);
    AppendDisplayedField(out, "webUrl", webUrl);
    AppendDisplayedField(out, "utmSource", utmSource);
    AppendDisplayedField(out, "alreadyClicked", alreadyClicked);
    AppendDisplayedField(out, "alreadyImpressed", alreadyImpressed);
    AppendDisplayedList(out, "alreadyClickedSplit", alreadyClickedSplit.get());
    AppendDisplayedField(out, "additionalAssetParams", additionalAssetParams);
    AppendDisplayedField(out, "schemaUri", schemaUri);
    AppendDisplayedField(out, "isInstalled", isInstalled);
    AppendDisplayedField(out, "isSplitAd", isSplitAd);
    return out;
}

}  // namespace Lumora::CrossPromo
