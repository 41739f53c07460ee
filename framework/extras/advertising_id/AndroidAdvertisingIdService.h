#pragma once
#include "framework/extras/advertising_id/AdvertisingIdService.h"

namespace Lumora::AdvertisingId::Android {

// The advertising identifier from the publisher's Java library, over the Java bridge.
class AndroidAdvertisingIdService final : public AdvertisingIdService {
public:
    static constexpr const char* ClassName = "AndroidAdvertisingIdService";
    static constexpr const char* NativeClassName = "com.lumora.gaid.GoogleAdvertisingId";

protected:
    // A Java failure reaches the caller; the class handle is released either way.
    void FetchAdvertisingIdInfo() override;
    const char* ServiceClassName() const override { return ClassName; }
};

}  // namespace Lumora::AdvertisingId::Android
