#pragma once
#include <string_view>

#include "framework/modules/foundation/ICoreService.h"

namespace Lumora::UI {

// Keyed under "servicesFacade/servicesConfig/uiModuleType"; a contract only here.
class IUIService : public virtual ICoreService {
public:
    virtual bool IsWindowShown(std::string_view window) const = 0;
};

}  // namespace Lumora::UI
