/*
 * Gives both simulated banners their display and result. Unlike the general provider base, it
 * makes the display directly, so a banner can be shown without a configuration node to create one.
 */
#include "framework/extras/dummy_ads_provider/DummyBannerProviderBase.h"

#include "framework/extras/dummy_ads_provider/BannerDisplayHandler.h"
#include "framework/modules/advertisements_interface/BannerAdResult.h"

namespace Lumora::Advertisements::DummyProvider {

void DummyBannerProviderBase::Hide() {
    if (adDisplayHandler) adDisplayHandler->HideAd();
}

std::shared_ptr<IBannerAdResult> DummyBannerProviderBase::CreateResult() {
    auto result = std::make_shared<BannerAdResult>();
    result->SetWasSuccess(true);
    return result;
}

// An existing display is kept, so its events are wired once, however many prepares and shows call
// this.
void DummyBannerProviderBase::CheckDisplayHandler() {
    if (adDisplayHandler) return;
    adDisplayHandler = std::make_shared<BannerDisplayHandler>(isCrossPromo);
    WireDisplay(*adDisplayHandler);
    adDisplayHandler->SetConfig(configuration);
}

}  // namespace Lumora::Advertisements::DummyProvider
