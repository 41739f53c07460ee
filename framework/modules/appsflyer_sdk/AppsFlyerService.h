/*
 * Joins the framework's attribution interface to the SDK by way of a listener component that the
 * service refers to but does not own. SDK answers come in through subscriptions to the listener
 * and go out through the three events declared here. InitializeService has to run before the
 * listener is there, and DeinitializeService cuts the subscriptions again.
 */
#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "framework/modules/appsflyer_sdk/AppsFlyerConfigNode.h"
#include "framework/modules/appsflyer_sdk/AppsFlyerListener.h"
#include "framework/modules/appsflyer_sdk/IAttributionService.h"
#include "framework/modules/foundation/CoreService.h"

namespace Platform {
class AttributionSdk;
}

namespace Lumora::Attribution::AppsFlyer {

// Install attribution over the attribution SDK. The SDK is set up at every
// initialisation but started once per run, and only after the user was asked
// for every consent; its conversion data tags the analytics user.
class AppsFlyerService : public CoreService, public virtual IAttributionService {
public:
    Engine::Event<const ConversionMap&>& ConversionDataReceived() override { return conversionDataReceived_; }
    Engine::Event<const std::string&>& ConversionDataFailed() override { return conversionDataFailed_; }
    Engine::Event<>& AttributionProviderStarted() override { return attributionProviderStarted_; }

    // Unspecified until this instance has handled an answer, then Received or Failed; a later
    // answer can change it again.
    ConversionStatus ConversionDataStatus() const override { return conversionDataStatus_; }
    // Tells whether this instance made the start, unlike the listener's sdkStarted, which covers
    // the whole run.
    bool IsAttributionProviderStarted() const override { return isAttributionProviderStarted_; }
    std::string UniqueDeviceId() const override;
    std::optional<ConversionMap> ConversionData() const override;

    void StartAttributionProvider() override;
    void SetCustomUserId(std::string_view customUserId) override;
    using IAttributionService::SendEvent;
    void SendEvent(std::string_view eventName, const StringMap& parameters) override;
    // Revenue under the mediation type Other is not sent, just warned about.
    void LogAdRevenue(std::string_view monetizationNetwork, AdRevenueMediation mediation, double revenue,
                      std::string_view revenueCurrency, const StringMap& revenueParameters) override;
    void SetAdditionalData(const StringMap& additionalData) override;

protected:
    void InitializeService() override;
    void DeinitializeService() override;

private:
    Platform::AttributionSdk* Sdk() const;
    // Null until InitializeService has found or created the object, so the methods check it before
    // use.
    AppsFlyerListener* Listener() const { return listener_.Get(); }
    bool HasRequiredConsents() const;
    void OnConsentChanged();
    void OnConversionDataSuccess(const std::string& conversionData);
    void OnConversionDataFail(const std::string& error);
    void SetUserProperty(std::string_view name, std::string_view value) const;
    void TrackUninstalls();

    // Starts as a default node, so methods that read it, such as SetCustomUserId, find one even
    // before initialisation.
    std::shared_ptr<AppsFlyerConfigNode> configNode_ = std::make_shared<AppsFlyerConfigNode>();
    Engine::Ref<AppsFlyerListener> listener_;
    bool hasCustomUserId_ = false;
    ConversionStatus conversionDataStatus_ = ConversionStatus::Unspecified;
    bool isAttributionProviderStarted_ = false;
    Engine::Subscription conversionSuccess_;
    Engine::Subscription conversionFail_;
    // Connected when a start had to wait for consent.
    Engine::Subscription consentChanged_;
    // Connected when no push token was there at the start; it then stays, so later tokens are
    // passed on too.
    Engine::Subscription tokenReceived_;
    Engine::Event<const ConversionMap&> conversionDataReceived_;
    Engine::Event<const std::string&> conversionDataFailed_;
    Engine::Event<> attributionProviderStarted_;
};

}  // namespace Lumora::Attribution::AppsFlyer
