#pragma once
#include "framework/modules/advertisements_interface/IAdImpressionInfo.h"
#include "framework/modules/foundation/ICoreService.h"

namespace Lumora::BusinessLogic {

// Revenue analytics of paid impressions; takes impressions paid outside the ad service too.
class IBusinessLogicService : public virtual ICoreService {
public:
    static constexpr const char* TypeName = "Lumora.BusinessLogic.IBusinessLogicService";

    virtual void TrackCustomAdImpression(const Advertisements::IAdImpressionInfo& adImpressionInfo) = 0;
};

}  // namespace Lumora::BusinessLogic
