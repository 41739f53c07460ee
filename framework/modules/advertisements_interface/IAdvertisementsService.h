#pragma once
#include <memory>
#include <typeinfo>

#include "engine/core/Event.h"
#include "framework/modules/advertisements_interface/IAdImpressionInfo.h"
#include "framework/modules/advertisements_interface/IAdUnitController.h"
#include "framework/modules/advertisements_interface/IAdUnitControllerBase.h"
#include "framework/modules/foundation/ICoreService.h"

namespace Lumora::Advertisements {

// The ad service: one controller per format, looked up by the format's result interface.
class IAdvertisementsService : public virtual ICoreService {
public:
    // The controller of format T, or nothing (logged). Starts a never-started service first.
    template <class T>
    std::shared_ptr<IAdUnitController<T>> GetAdUnitController() {
        return std::dynamic_pointer_cast<IAdUnitController<T>>(FindController(typeid(T)));
    }
    template <class T>
    std::shared_ptr<IAdUnitController<T>> GetController() {
        return GetAdUnitController<T>();
    }

    // The controller registered for a result interface, or nothing (logged).
    virtual std::shared_ptr<IAdUnitControllerBase> FindController(const std::type_info& resultType) = 0;
    // Raised once per paid impression by the providers.
    virtual Engine::Event<const std::shared_ptr<IAdImpressionInfo>&>& AdImpression() = 0;
    // True when an interstitial or rewarded ad starts showing, false when it finished.
    virtual Engine::Event<bool>& FullscreenAdShown() = 0;
};

}  // namespace Lumora::Advertisements
