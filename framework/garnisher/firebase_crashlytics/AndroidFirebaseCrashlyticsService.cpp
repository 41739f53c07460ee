/*
 * Forwards crash-report calls to static methods of a Java class and keeps its collection switch in
 * line with the user's consent. Each public operation packs its arguments into JavaValues and goes
 * through Call, which fetches the bridge from the world. Starting checks the Java class, applies
 * the consent known so far and then subscribes to changes; stopping ends the subscription.
 */
#include "framework/garnisher/firebase_crashlytics/AndroidFirebaseCrashlyticsService.h"

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "framework/modules/consent/IConsentService.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"
#include "platform/java/JavaBridge.h"

namespace Lumora::Firebase::Android {
namespace {

// Throws without a world instead of returning null, so every operation of the service needs one.
Platform::Java::JavaBridge& CrashlyticsBridge() {
    Engine::World* world = ::Core::World();
    if (world == nullptr) throw std::logic_error("AndroidFirebaseCrashlyticsService: the framework has no world");
    return world->GetSystem<Platform::Java::JavaBridge>();
}

}  // namespace

using Platform::Java::JavaValue;

// The method name must match a static method of the Java class; it is passed as text, so the C++
// compiler cannot check it.
void AndroidFirebaseCrashlyticsService::Call(const char* method, std::vector<JavaValue> arguments) const {
    CrashlyticsBridge().CallStatic(FirebaseCrashlyticsJavaClass, method, arguments);
}

void AndroidFirebaseCrashlyticsService::InitializeService() {
    // Fails the start when the class is missing; calls then go by class name.
    CrashlyticsBridge().FindClass(FirebaseCrashlyticsJavaClass).Release();
    auto consent = ::Core::GetService<Privacy::IConsentService>();
    if (!consent) {
        Log::Error("AndroidFirebaseCrashlyticsService needs the consent service.");
        FailInitialization();
        return;
    }
    // Applies an answer that was given before this start; the subscription below brings only later
    // changes.
    ApplyConsent();
    consentChanged_ = consent->ConsentChanged().Subscribe([this](Privacy::ConsentType type) { OnConsentChanged(type); });
}

// The handler captures this, so it must not outlive the service. The collection setting stays as
// last applied.
void AndroidFirebaseCrashlyticsService::DeinitializeService() {
    consentChanged_.Reset();
}

void AndroidFirebaseCrashlyticsService::OnConsentChanged(Privacy::ConsentType consentType) {
    // Changes that do not carry the full Legal flag cannot alter this service's status here, so
    // they are skipped.
    if (!Privacy::HasAllFlags(consentType, Privacy::ConsentType::Legal)) return;
    ApplyConsent();
}

// Reads the current status instead of relying on the change event, so the start and later changes
// share one path.
void AndroidFirebaseCrashlyticsService::ApplyConsent() {
    auto consent = ::Core::GetService<Privacy::IConsentService>();
    if (!consent) return;
    switch (consent->GetConsentStatus(UsercentricsID)) {
        case Privacy::ConsentStatus::Granted: SetCrashlyticsCollectionEnabled(true); break;
        case Privacy::ConsentStatus::Denied: SetCrashlyticsCollectionEnabled(false); break;
        default: break;  // still open, or no consent platform: no decision
    }
}

// The views are copied into strings so that the JavaValues own their text. The overloads below
// differ only in passing the number or flag with its own type instead of as text.
void AndroidFirebaseCrashlyticsService::SetCustomKey(std::string_view key, std::string_view value) {
    Call("setCustomKey", {JavaValue(std::string(key)), JavaValue(std::string(value))});
}

void AndroidFirebaseCrashlyticsService::SetCustomKey(std::string_view key, std::int32_t value) {
    Call("setCustomKey", {JavaValue(std::string(key)), JavaValue(value)});
}

void AndroidFirebaseCrashlyticsService::SetCustomKey(std::string_view key, float value) {
    Call("setCustomKey", {JavaValue(std::string(key)), JavaValue(value)});
}

void AndroidFirebaseCrashlyticsService::SetCustomKey(std::string_view key, bool value) {
    Call("setCustomKey", {JavaValue(std::string(key)), JavaValue(value)});
}

void AndroidFirebaseCrashlyticsService::LogMessage(std::string_view message) {
    Call("logMessage", {JavaValue(std::string(message))});
}

void AndroidFirebaseCrashlyticsService::SetUserId(std::string_view identifier) {
    Call("setUserId", {JavaValue(std::string(identifier))});
}

// typeid on the reference gives the thrown object's real type, not std::exception. The report is
// one text: the readable type name, a colon and the exception's message.
void AndroidFirebaseCrashlyticsService::LogException(const std::exception& exception) {
    Call("logException", {JavaValue(Engine::Detail::DemangleTypeName(typeid(exception).name()) + ": " + exception.what())});
}

// Also open to callers, but the next legal consent change that is granted or denied overrides a
// value set by hand.
void AndroidFirebaseCrashlyticsService::SetCrashlyticsCollectionEnabled(bool enabled) {
    Call("setCrashlyticsCollectionEnabled", {JavaValue(enabled)});
}

}  // namespace Lumora::Firebase::Android
