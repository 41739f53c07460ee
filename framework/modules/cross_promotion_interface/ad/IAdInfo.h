#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Lumora::CrossPromo {

class ITrackingEvents;

// What the ad objects and the click and impression targets know of one displayed ad.
class IAdInfo {
public:
    using Text = std::optional<std::string>;

    virtual ~IAdInfo() = default;
    // Shared by every copy of the record.
    virtual std::set<std::string>& AlreadyClickedSplit() = 0;
    virtual bool IsInstalled() const = 0;
    virtual void SetIsInstalled(bool value) = 0;
    virtual Text WebUrl() const = 0;
    virtual Text StoreUrl() const = 0;
    virtual std::vector<std::string> Clicks() const = 0;
    virtual std::vector<std::string> Impressions() const = 0;
    virtual bool AlreadyClicked() const = 0;
    virtual void SetAlreadyClicked(bool value) = 0;
    // Null when the platform has no tracking events.
    virtual ITrackingEvents* TrackingEvents() const = 0;
    virtual Text PlacementIdentifier() const = 0;
    virtual Text AppStoreId() const = 0;
    virtual Text SchemaUri() const = 0;
    virtual void SetSchemaUri(Text value) = 0;
    virtual bool AlreadyImpressed() const = 0;
    virtual void SetAlreadyImpressed(bool value) = 0;
    virtual Text PromotedAppId() const = 0;
    virtual Text BundleId() const = 0;
    virtual Text VendorBundleId() const = 0;
    virtual Text UtmSource() const = 0;
    virtual Text AppStoreProductPageId() const = 0;
};

}  // namespace Lumora::CrossPromo
