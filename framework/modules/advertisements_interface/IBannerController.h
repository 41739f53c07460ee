/*
 * Extends the typed controller for banners with Hide and Destroy, which the shared controller
 * interfaces do not have.
 */
#pragma once
#include "framework/modules/advertisements_interface/IAdUnitController.h"
#include "framework/modules/advertisements_interface/IBannerAdResult.h"

namespace Lumora::Advertisements {

class IBannerController : public virtual IAdUnitController<IBannerAdResult> {
public:
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

}  // namespace Lumora::Advertisements
