#pragma once
#include <string>

#include "framework/extras/dummy_ads_provider/DummyProviderBase.h"
#include "framework/modules/advertisements_interface/ICrossPromoProvider.h"

namespace Lumora::Advertisements::DummyProvider {

// A simulated cross-promotion provider: the selectors see it as the publisher's own.
template <class T>
class DummyCrossPromoBase : public DummyProviderBase<T>, public virtual ICrossPromoProvider {
public:
    void AddTrackingParameter(const std::string&, const std::string&) override {}
};

}  // namespace Lumora::Advertisements::DummyProvider
