#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "framework/modules/cross_promotion_interface/model/AdUnit.h"

namespace Lumora::CrossPromo {

class IAdInfo;

// Where impressions are delivered; the service asks the targets by priority,
// highest first, and stops at the first that answers true.
class IImpressionTarget {
public:
    virtual ~IImpressionTarget() = default;
    virtual int Priority() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual Engine::Task<bool> ExecuteImpression(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo) = 0;
    virtual Engine::Task<bool> ExecuteImpression(std::shared_ptr<IAdInfo> adInfo,
                                                 std::vector<std::string> impressionEndpoints) = 0;
};

}  // namespace Lumora::CrossPromo
