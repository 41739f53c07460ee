#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "framework/modules/appsflyer_sdk/AdRevenueMediation.h"
#include "framework/modules/appsflyer_sdk/ConversionStatus.h"
#include "framework/modules/foundation/ICoreService.h"
#include "platform/sdk/AttributionDictionary.h"

namespace Lumora::Attribution {

// Install attribution: starts the attribution provider once the user was
// asked for consent, tells where the install came from, and takes ad revenue
// and events. Main thread, but for SendEvent and LogAdRevenue, which any
// thread may call.
class IAttributionService : public virtual ICoreService {
public:
    static constexpr const char* TypeName = "Lumora.Attribution.IAttributionService";

    using ConversionMap = Platform::AttributionDictionary;
    using StringMap = std::map<std::string, std::string>;

    virtual Engine::Event<const ConversionMap&>& ConversionDataReceived() = 0;
    virtual Engine::Event<const std::string&>& ConversionDataFailed() = 0;
    // Raised once the attribution provider has started.
    virtual Engine::Event<>& AttributionProviderStarted() = 0;

    virtual ConversionStatus ConversionDataStatus() const = 0;
    virtual bool IsAttributionProviderStarted() const = 0;
    // The attribution provider's identifier of this device.
    virtual std::string UniqueDeviceId() const = 0;
    // The last conversion data; none before the first answer.
    virtual std::optional<ConversionMap> ConversionData() const = 0;

    virtual void StartAttributionProvider() = 0;
    virtual void SetCustomUserId(std::string_view customUserId) = 0;
    void SendEvent(std::string_view eventName) { SendEvent(eventName, {}); }
    virtual void SendEvent(std::string_view eventName, const StringMap& parameters) = 0;
    virtual void LogAdRevenue(std::string_view monetizationNetwork, AdRevenueMediation mediation, double revenue,
                              std::string_view revenueCurrency, const StringMap& revenueParameters) = 0;
    virtual void SetAdditionalData(const StringMap& additionalData) = 0;
};

}  // namespace Lumora::Attribution
