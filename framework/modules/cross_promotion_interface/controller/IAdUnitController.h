/*
 * A pure interface that takes campaign entries in as a list and gives ads out by placement name.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/modules/cross_promotion_interface/model/WaterfallEntry.h"

namespace Lumora::CrossPromo {

class IAd;

// The controller of one cross-promotion ad unit.
class IAdUnitController {
public:
    virtual ~IAdUnitController() = default;
    virtual bool IsAvailable() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    // Shared ownership: the ad lives as long as the caller holds it, even if the controller lets
    // go.
    virtual std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) = 0;
    virtual void SetWaterfallsData(const std::vector<WaterfallEntry>& entries) = 0;
    virtual bool IsAdAvailableForPlacement(const std::string& placement) = 0;
    virtual void AdvanceQueue(const std::string& placement) = 0;
};

}  // namespace Lumora::CrossPromo
