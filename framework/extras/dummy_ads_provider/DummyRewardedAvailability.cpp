#include "framework/extras/dummy_ads_provider/DummyRewardedAvailability.h"

#include "framework/extras/dummy_ads_provider/DummyCrossPromoRewardedProvider.h"
#include "framework/extras/dummy_ads_provider/DummyMediationRewardedProvider.h"
#include "framework/modules/advertisements/AdvertisementsService.h"

namespace Lumora::Advertisements::DummyProvider {

void DummyRewardedAvailability::Restore() {
    auto service = Core::GetService<AdvertisementsService>();
    auto controller = service ? service->GetAdUnitController<IRewardedAdResult>() : nullptr;
    if (!controller) return;
    for (const auto& provider : controller->Providers()) {
        if (auto mediation = std::dynamic_pointer_cast<DummyMediationRewardedProvider>(provider)) {
            if (mediation->Configuration()) mediation->Configuration()->hasAds = true;
        } else if (auto crossPromo = std::dynamic_pointer_cast<DummyCrossPromoRewardedProvider>(provider)) {
            // A record only this provider holds (an earlier restore's) is made
            // default again in place: the same as a fresh one, without the memory.
            const std::shared_ptr<DummyAdConfiguration>& own = crossPromo->Configuration();
            if (own && own.use_count() == 1) {
                static const DummyAdConfiguration defaults;
                *own = defaults;  // copied over its texts' storage
                own->hasAds = true;
                continue;
            }
            auto fresh = std::make_shared<DummyAdConfiguration>();
            fresh->hasAds = true;
            crossPromo->SetConfiguration(fresh);
        }
    }
}

}  // namespace Lumora::Advertisements::DummyProvider
