/*
 * A simulated banner without ICrossPromoProvider, so Initialize leaves isCrossPromo false and
 * picks the configuration for that case.
 */
#pragma once
#include <string>

#include "framework/extras/dummy_ads_provider/DummyBannerProviderBase.h"
#include "framework/modules/advertisements_interface/ICrossPromoProvider.h"

namespace Lumora::Advertisements::DummyProvider {

class DummyMediationBannerProvider : public DummyBannerProviderBase {};

}  // namespace Lumora::Advertisements::DummyProvider
