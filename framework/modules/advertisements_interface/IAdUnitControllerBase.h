#pragma once
#include <string>

#include "framework/modules/advertisements_interface/IAdState.h"

namespace Lumora::Advertisements {

// The untyped controller of one format. The forms without a placement use "default".
class IAdUnitControllerBase : public virtual IAdState {
public:
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual void Prepare(const std::string& placement) = 0;
    virtual void Show(const std::string& placement) = 0;
    virtual void Prepare() = 0;
    virtual void Show() = 0;
};

}  // namespace Lumora::Advertisements
