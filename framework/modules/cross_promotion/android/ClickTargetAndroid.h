#pragma once
#include "framework/modules/cross_promotion/click/ClickTarget.h"

namespace Lumora::CrossPromo::Android {

// When the neutral click opened nothing: the installed app, else its store.
class ClickTargetAndroid : public ClickTarget {
public:
    Engine::Task<bool> ExecuteClick(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo) override;
    // appId comes from the ad's page: it must be a package name.
    Engine::Task<bool> ExecuteClick(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo, std::string appId,
                                    std::vector<std::string> trackingEndpoints) override;
};

}  // namespace Lumora::CrossPromo::Android
