#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "framework/garnisher/firebase_sdk/IFirebase.h"
#include "framework/modules/consent/ConsentStatus.h"
#include "framework/modules/consent/ConsentType.h"
#include "platform/java/JavaObject.h"
#include "platform/java/JavaValue.h"

namespace Lumora::Privacy {
class IConsentService;
}

namespace Lumora::Firebase::Android {

class AndroidFirebaseNativeProxy;

// Analytics over the publisher's Java class: consent passed on, events only
// under granted consent, parameters as a bundle, once-only markers in the prefs.
// LogEvent may come from any thread: it reads a status snapshot that the
// main thread refreshes from the consent service.
class AndroidFirebase final : public IFirebase, public std::enable_shared_from_this<AndroidFirebase> {
public:
    // The consent platform's template ids (build settings).
    static constexpr const char* UsercentricsID = "sim_analytics1";
    static constexpr const char* GoogleAnalyticsUsercentricsID = "sim_ga_ads_001";
    static constexpr const char* FirebaseAnalyticsJavaClass = "com.vantor.sdk.firebase.core.Analytics";
    // Once-only events made before the consent answer, kept for this launch.
    static constexpr std::size_t MaxHeldOnceEvents = 100;

    void LogEvent(std::string_view eventName) override;
    void LogEvent(std::string_view eventName, const FirebaseParameters& parameters) override;
    void LogEventOnce(std::string_view eventName) override;
    void SetConsent(bool hasConsent) override;
    void SetUserId(std::string_view userId) override;
    void SetUserPropertyString(std::string_view name, std::string_view propertyString) override;
    void SetSessionTimeoutDuration(std::int64_t seconds) override;
    std::optional<std::string> AppInstanceId() const override;
    void SetAppInstanceId(std::optional<std::string> id) override;
    bool IsInitialized() const override { return isInitialized_.load(); }
    void Initialize() override;
    void Deinitialize() override;

    static std::string OnceMarkerKey(std::string_view eventName);

private:
    void OnCoreInitialized();
    void CheckConsent();
    void ManageConsent();
    void CheckGoogleAnalyticsConsent();
    void OnConsentChanged(Privacy::ConsentType consentType);
    Privacy::ConsentStatus FirebaseConsentStatus() const;
    // Refreshes the snapshot; held once-only events go out or are dropped.
    void UpdateStatusSnapshot(Privacy::ConsentStatus status);
    bool CheckConsentForLogEvent() const;
    void SendOnce(const std::string& eventName);
    void Call(const char* method, std::vector<Platform::Java::JavaValue> arguments) const;

    std::atomic<bool> isInitialized_ = false;
    std::shared_ptr<AndroidFirebaseNativeProxy> proxy_;
    std::weak_ptr<Privacy::IConsentService> consentService_;  // main thread
    std::atomic<Privacy::ConsentStatus> status_ = Privacy::ConsentStatus::Unknown;
    std::vector<std::string> heldOnce_;  // main thread
    mutable std::mutex appInstanceIdMutex_;
    std::optional<std::string> appInstanceId_;
    Engine::Subscription coreInitialized_;
    Engine::Subscription consentChanged_;
};

}  // namespace Lumora::Firebase::Android
