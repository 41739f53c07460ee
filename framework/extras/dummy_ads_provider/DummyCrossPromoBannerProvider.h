/*
 * A simulated banner that carries ICrossPromoProvider, by which Initialize sets isCrossPromo and
 * picks the configuration.
 */
#pragma once
#include <string>

#include "framework/extras/dummy_ads_provider/DummyBannerProviderBase.h"
#include "framework/modules/advertisements_interface/ICrossPromoProvider.h"

namespace Lumora::Advertisements::DummyProvider {

class DummyCrossPromoBannerProvider : public DummyBannerProviderBase, public virtual ICrossPromoProvider {
public:
    // Tracking parameters are accepted and dropped.
    void AddTrackingParameter(const std::string&, const std::string&) override {}
};

}  // namespace Lumora::Advertisements::DummyProvider
