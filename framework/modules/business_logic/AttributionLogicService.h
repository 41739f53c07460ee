#pragma once
#include <map>
#include <string>

#include "framework/modules/foundation/CoreService.h"

namespace Lumora::BusinessLogic {

// At start, tells the attribution service which versions of the ad,
// attribution and SDK-facade modules this build carries.
class AttributionLogicService : public CoreService {
public:
    // "ads", "af", "orvex" from the build's module list.
    static std::map<std::string, std::string> AdditionalData();

protected:
    void InitializeService() override;

private:
    static void SendAdditionalData();
};

}  // namespace Lumora::BusinessLogic
