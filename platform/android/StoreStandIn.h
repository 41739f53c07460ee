#pragma once
#include "platform/java/JavaClassStandIn.h"

namespace Platform::Android {

// The publisher's store opener ("com.vantor.crosspromotion.Store"), simulated:
// statics Open(vendorBundleId, storeLink) and OpenAppDirectly(bundleId), each
// logged; the bridge's call log records them. Any thread.
class StoreStandIn final : public Java::JavaClassStandIn {
public:
    static constexpr const char* JavaName = "com.vantor.crosspromotion.Store";

    StoreStandIn();
};

}  // namespace Platform::Android
