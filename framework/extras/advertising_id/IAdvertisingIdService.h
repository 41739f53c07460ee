#pragma once
#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "framework/extras/advertising_id/AdvertisingIdInfo.h"
#include "framework/modules/consent/ConsentStatus.h"
#include "framework/modules/foundation/ICoreService.h"

namespace Lumora::AdvertisingId {

// The device's advertising identifier and the user's choice about it.
// Registered as "Lumora.AdvertisingId.IAdvertisingIdService"; main thread.
class IAdvertisingIdService : public virtual ICoreService {
public:
    static constexpr const char* TypeName = "Lumora.AdvertisingId.IAdvertisingIdService";

    // Raised when an answer brings a status other than the cached one.
    virtual Engine::Event<Privacy::ConsentStatus>& ConsentStatusChanged() = 0;
    // Fetches anew unless a fetch is pending, whose answer is then shared.
    virtual Engine::Task<AdvertisingIdInfo> GetAdvertisingIdInfoAsync() = 0;
    // Unknown before the first answer.
    virtual Privacy::ConsentStatus GetCachedConsentStatus() const = 0;
};

}  // namespace Lumora::AdvertisingId
