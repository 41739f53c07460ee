#pragma once
#include <optional>
#include <string>

#include "framework/modules/cross_promotion_interface/IAdFilterArgs.h"

namespace Lumora::CrossPromo {

// Keeps cross-promotion from advertising an app the player already has.
class IAdFilter {
public:
    virtual ~IAdFilter() = default;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual bool CanShowAd(const IAdFilterArgs& args) = 0;
    virtual std::optional<std::string> GetIosSchema(const IAdFilterArgs& args) = 0;
    virtual bool IsTargetAppNotInstalled(const IAdFilterArgs& args) = 0;
    virtual void AddToFilter(const IAdFilterArgs& args) = 0;
};

}  // namespace Lumora::CrossPromo
