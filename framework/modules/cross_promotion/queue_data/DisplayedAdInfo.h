/*
 * Carries the data of one shown ad, behind the IAdInfo interface, to the code that displays,
 * clicks and tracks it. FromAdData builds the record from a queue's ad, and AsAdInfo hands out
 * views of it. A flag set on such a view does not come back, so a holder that wants it kept sets
 * it on its own record, as WebViewAd does with alreadyClicked after a click. An app added to the
 * clicked-apps set through one copy is seen by the others.
 */
#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/modules/cross_promotion_interface/ad/IAdInfo.h"

namespace Lumora::CrossPromo {

// Declarations are enough here, since a shared_ptr member, a reference and a raw pointer can all
// name an incomplete type.
class AdData;
class ICrossPromoQueueHost;
class TrackingEvents;

// The record of one displayed ad. A value: copies share the lists, the
// clicked-apps set, the tracking events and the ad; the flags are each copy's own.
struct DisplayedAdInfo : IAdInfo {
    using StringList = std::vector<std::string>;

    // The tracking events are of the first registered subclass of TrackingEvents, absent when there is none.
    static DisplayedAdInfo FromAdData(std::shared_ptr<AdData> ad, const std::string& placement, ICrossPromoQueueHost& host);
    // An IAdInfo view of a copy: setters through it change that copy only.
    std::shared_ptr<IAdInfo> AsAdInfo() const { return std::make_shared<DisplayedAdInfo>(*this); }
    std::string ToString() const;
    const std::shared_ptr<AdData>& Ad() const { return adData; }

    // Gives write access to the set shared with the copies, with no lock taken here. The pointer
    // is dereferenced unchecked, so it must never be set to null.
    std::set<std::string>& AlreadyClickedSplit() override { return *alreadyClickedSplit; }
    bool IsInstalled() const override { return isInstalled; }
    void SetIsInstalled(bool value) override { isInstalled = value; }
    Text WebUrl() const override { return webUrl; }
    Text StoreUrl() const override { return storeUrl; }
    std::vector<std::string> Clicks() const override;
    std::vector<std::string> Impressions() const override;
    bool AlreadyClicked() const override { return alreadyClicked; }
    void SetAlreadyClicked(bool value) override { alreadyClicked = value; }
    // Borrowed pointer: test it before use, as WebViewAd::AddTrackingParam does. The method's name
    // hides the class inside this struct, so the field below has to spell out
    // CrossPromo::TrackingEvents.
    ITrackingEvents* TrackingEvents() const override;
    Text PlacementIdentifier() const override { return placementIdentifier; }
    Text AppStoreId() const override { return appStoreId; }
    Text SchemaUri() const override { return schemaUri; }
    void SetSchemaUri(Text value) override { schemaUri = std::move(value); }
    bool AlreadyImpressed() const override { return alreadyImpressed; }
    void SetAlreadyImpressed(bool value) override { alreadyImpressed = value; }
    Text PromotedAppId() const override { return promotedAppId; }
    Text BundleId() const override { return bundleId; }
    Text VendorBundleId() const override { return vendorBundleId; }
    Text UtmSource() const override { return utmSource; }
    Text AppStoreProductPageId() const override { return appStoreProductPageId; }

    Text placementIdentifier;
    Text creationId;
    Text promotedAppId;
    Text promotedAppName;
    // Starts as an empty list rather than null. The const element type keeps one copy from editing
    // a list that the others read.
    std::shared_ptr<const StringList> clickTrackingUrls = std::make_shared<StringList>();
    std::shared_ptr<const StringList> impressionTrackingUrls = std::make_shared<StringList>();
    Text promotedMediaType;
    Text appStoreProductPageId;
    Text alternativeClickUrl;
    Text bundleId;
    Text vendorBundleId;
    Text appStoreId;
    bool useDefaultPage = false;
    Text storeUrl;
    Text webUrl;
    Text utmSource;
    bool alreadyClicked = false;
    bool alreadyImpressed = false;
    std::shared_ptr<std::set<std::string>> alreadyClickedSplit = std::make_shared<std::set<std::string>>();
    Text additionalAssetParams;
    Text schemaUri;
    bool isInstalled = false;
    bool isSplitAd = false;

private:
    std::shared_ptr<CrossPromo::TrackingEvents> trackingEvents;
    std::shared_ptr<AdData> adData;
};

}  // namespace Lumora::CrossPromo
