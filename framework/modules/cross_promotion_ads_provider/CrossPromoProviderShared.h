#pragma once
#include <set>
#include <typeindex>

#include "framework/modules/services_facade/Core.h"

namespace Lumora::Advertisements::CrossPromoProvider {

// What the providers share for one framework set-up: the formats whose first
// prepare has had the service's queues prepared.
struct CrossPromoProviderShared {
    std::set<std::type_index> downloadStarted;

    static CrossPromoProviderShared& Current() { return ::Core::SetUpShared<CrossPromoProviderShared>(); }
};

}  // namespace Lumora::Advertisements::CrossPromoProvider
