#pragma once
#include <vector>

#include "engine/core/Subscription.h"
#include "framework/garnisher/firebase_crashlytics/IFirebaseCrashlyticsService.h"
#include "framework/modules/consent/ConsentType.h"
#include "framework/modules/foundation/CoreService.h"
#include "platform/java/JavaObject.h"
#include "platform/java/JavaValue.h"

namespace Lumora::Firebase::Android {

// Crash reports over the publisher's Java class: one static call per
// operation. Collection follows every later legal consent change (granted on,
// denied off), so a withdrawal from the settings is honoured.
class AndroidFirebaseCrashlyticsService : public CoreService, public virtual IFirebaseCrashlyticsService {
public:
    // The consent platform's template id of the service (a build setting).
    static constexpr const char* UsercentricsID = "sim_analytics1";
    static constexpr const char* FirebaseCrashlyticsJavaClass = "com.vantor.sdk.firebase.FCrashlytics";

    void SetCustomKey(std::string_view key, std::string_view value) override;
    void SetCustomKey(std::string_view key, std::int32_t value) override;
    void SetCustomKey(std::string_view key, float value) override;
    void SetCustomKey(std::string_view key, bool value) override;
    void LogMessage(std::string_view message) override;
    void SetUserId(std::string_view identifier) override;
    void LogException(const std::exception& exception) override;
    void SetCrashlyticsCollectionEnabled(bool enabled) override;

protected:
    void InitializeService() override;
    void DeinitializeService() override;

private:
    void OnConsentChanged(Privacy::ConsentType consentType);
    void ApplyConsent();
    void Call(const char* method, std::vector<Platform::Java::JavaValue> arguments) const;

    Engine::Subscription consentChanged_;
};

}  // namespace Lumora::Firebase::Android
