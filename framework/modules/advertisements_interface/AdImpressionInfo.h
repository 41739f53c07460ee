/*
 * Holds the facts of one impression, fixed at construction since there are no setters. The strings
 * are moved into members, and the getters return references to them, valid only while the object
 * lives.
 */
#pragma once
#include <string>
#include <utility>

#include "framework/modules/advertisements_interface/IAdImpressionInfo.h"

namespace Lumora::Advertisements {

// Immutable. The constructor's order (mediation, placement, revenue, network,
// format, unit id) is not the order of the getters.
class AdImpressionInfo : public IAdImpressionInfo {
public:
    // Five of the six parameters are strings, so swapped arguments still compile; check them
    // against this order. The initialisers follow the order of the members instead, which is the
    // order in which C++ initialises them.
    AdImpressionInfo(std::string mediation, std::string placement, double revenue, std::string adNetwork,
                     std::string adFormat, std::string adUnitId)
        : mediation_(std::move(mediation)),
          adNetwork_(std::move(adNetwork)),
          adFormat_(std::move(adFormat)),
          adUnitId_(std::move(adUnitId)),
          placement_(std::move(placement)),
          revenue_(revenue) {}

    const std::string& Mediation() const override { return mediation_; }
    const std::string& AdNetwork() const override { return adNetwork_; }
    const std::string& AdFormat() const override { return adFormat_; }
    const std::string& AdUnitId() const override { return adUnitId_; }
    const std::string& Placement() const override { return placement_; }
    double Revenue() const override { return revenue_; }

private:
    std::string mediation_;
    std::string adNetwork_;
    std::string adFormat_;
    std::string adUnitId_;
    std::string placement_;
    double revenue_;
};

}  // namespace Lumora::Advertisements
