#include "framework/modules/cross_promotion_ads_provider/CrossPromoBannerProvider.h"

namespace Lumora::Advertisements::CrossPromoProvider {

void CrossPromoBannerProvider::Show(const std::string& placement) {
    CrossPromoProviderBase::Show(placement);
    hideRequested = false;
    // A show that found no ad stays failed: reporting it as shown would tell the controller a success.
    if (!currentAd) return;
    CurrentResult()->SetWasSuccess(true);
    SetState(AdState::Showing);
}

void CrossPromoBannerProvider::Hide() {
    Log::InfoFormat("[{0}] Hiding banner (current ad exists? {1})", LogPrefix(), currentAd != nullptr);
    if (currentAd) currentAd->Hide();
    hideRequested = true;
}

void CrossPromoBannerProvider::Destroy() {
    Log::InfoFormat("[{0}] Destroying banner (current ad exists? {1})", LogPrefix(), currentAd != nullptr);
    if (currentAd) currentAd->Destroy();
}

void CrossPromoBannerProvider::OnAdShownHandler() {
    CrossPromoProviderBase::OnAdShownHandler();
    if (hideRequested) Hide();
}

}  // namespace Lumora::Advertisements::CrossPromoProvider
