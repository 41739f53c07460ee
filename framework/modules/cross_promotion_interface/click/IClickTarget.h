#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "framework/modules/cross_promotion_interface/model/AdUnit.h"

namespace Lumora::CrossPromo {

class IAdInfo;

// Takes a click to the promoted app; true when something was opened for the player.
class IClickTarget {
public:
    virtual ~IClickTarget() = default;
    virtual int Priority() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual Engine::Task<bool> ExecuteClick(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo) = 0;
    virtual Engine::Task<bool> ExecuteClick(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo, std::string appId,
                                            std::vector<std::string> trackingEndpoints) = 0;
};

}  // namespace Lumora::CrossPromo
