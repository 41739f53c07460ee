/*
 * Forwards analytics calls to a static Java class and gates events on a consent status cached in
 * status_. Initialize registers the Java listener, then reads consent at once or, while the
 * framework is still starting, after its initialization event. A legal consent change runs
 * ManageConsent, which passes the answer to Java and refreshes the cached status. LogEvent decides
 * from that status alone, while LogEventOnce also checks a marker in the prefs and holds names
 * until the answer is known.
 */
#include "framework/garnisher/firebase_sdk/AndroidFirebase.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "framework/garnisher/firebase_sdk/AndroidFirebaseNativeProxy.h"
#include "framework/modules/consent/IConsentService.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/ThreadUtility.h"
#include "framework/modules/services_facade/Core.h"
#include "platform/java/JavaBridge.h"

namespace Lumora::Firebase::Android {
namespace {

using Platform::Java::JavaValue;

// Looked up afresh on each call, since the bridge belongs to the current world. Throws
// std::logic_error when there is none, so callers that reach Java need a running framework.
Platform::Java::JavaBridge& FirebaseBridge() {
    Engine::World* world = ::Core::World();
    if (world == nullptr) throw std::logic_error("AndroidFirebase: the framework has no world");
    return world->GetSystem<Platform::Java::JavaBridge>();
}

}  // namespace

// The name goes in unchanged: "level_1" gives "event_level_1_tracked". Changing this format would
// orphan markers already saved, and those events would be sent again.
std::string AndroidFirebase::OnceMarkerKey(std::string_view eventName) {
    return "event_" + std::string(eventName) + "_tracked";
}

void AndroidFirebase::Call(const char* method, std::vector<JavaValue> arguments) const {
    FirebaseBridge().CallStatic(FirebaseAnalyticsJavaClass, method, arguments);
}

void AndroidFirebase::Initialize() {
    if (isInitialized_) return;
    Platform::Java::JavaBridge& bridge = FirebaseBridge();
    // Calls go by class name: a handle kept for the service's life would only be counted.
    Platform::Java::JavaObject javaClass = bridge.FindClass(FirebaseAnalyticsJavaClass);
    Platform::Java::JavaObject instance = bridge.Hold(bridge.CallStatic(javaClass, "getInstance"));
    // weak_from_this is empty unless a shared_ptr already owns this object, so it must be created
    // that way before Initialize.
    proxy_ = std::make_shared<AndroidFirebaseNativeProxy>(weak_from_this());
    bridge.Call(instance, "setListener", {JavaValue(std::static_pointer_cast<Platform::Java::JavaProxy>(proxy_))});
    // Requested after the listener is in place; the return value is not used here.
    bridge.Call(instance, "getAppInstanceId");
    instance.Release();
    javaClass.Release();
    if (::Core::IsInitialized()) {
        CheckConsent();
        CheckGoogleAnalyticsConsent();
    } else {
        // During the framework's start the consent answers are not in yet.
        coreInitialized_ = ::Core::InitializationSucceeded().Subscribe([this] { OnCoreInitialized(); });
    }
    // Set last, so a throw from a bridge call above leaves the object uninitialized and Initialize
    // can be called again.
    isInitialized_ = true;
}

void AndroidFirebase::Deinitialize() {
    isInitialized_ = false;
    // Both subscriptions call back through a raw this, so they are dropped here. Names still held
    // are discarded without a marker, which leaves them free to be logged later.
    coreInitialized_.Reset();
    consentChanged_.Reset();
    heldOnce_.clear();
}

void AndroidFirebase::OnCoreInitialized() {
    coreInitialized_.Reset();
    // The order matters: CheckConsent stores consentService_, and CheckGoogleAnalyticsConsent
    // returns without doing anything when that is empty.
    CheckConsent();
    CheckGoogleAnalyticsConsent();
}

void AndroidFirebase::CheckConsent() {
    auto service = ::Core::GetService<Privacy::IConsentService>();
    consentService_ = service;
    // Applies the present answer first, because the subscription below reports only changes.
    // Without a service the status is Unknown and nothing is subscribed.
    ManageConsent();
    if (service) consentChanged_ = service->ConsentChanged().Subscribe([this](Privacy::ConsentType type) { OnConsentChanged(type); });
}

// Falls back to a fresh lookup when the stored service has gone. No service reads as Unknown, so
// once-only events are held rather than dropped.
Privacy::ConsentStatus AndroidFirebase::FirebaseConsentStatus() const {
    auto service = consentService_.lock();
    if (!service) service = ::Core::GetService<Privacy::IConsentService>();
    return service ? service->GetConsentStatus(UsercentricsID) : Privacy::ConsentStatus::Unknown;
}

void AndroidFirebase::ManageConsent() {
    const Privacy::ConsentStatus status = FirebaseConsentStatus();
    switch (status) {
        // No answer yet: Java is told nothing and keeps whatever setting it had.
        case Privacy::ConsentStatus::Unknown: break;
        case Privacy::ConsentStatus::Granted: Call("setConsent", {JavaValue(true)}); break;
        case Privacy::ConsentStatus::Denied:
        case Privacy::ConsentStatus::Unavailable: Call("setConsent", {JavaValue(false)}); break;
    }
    // Comes after setConsent because a Granted status sends the held events at once, and Java
    // should have the consent before they arrive.
    UpdateStatusSnapshot(status);
}

void AndroidFirebase::CheckGoogleAnalyticsConsent() {
    auto service = consentService_.lock();
    if (!service) return;
    switch (service->GetConsentStatus(GoogleAnalyticsUsercentricsID)) {
        case Privacy::ConsentStatus::Unknown: return;
        case Privacy::ConsentStatus::Granted:
            Call("setUserProperty", {JavaValue("allow_personalized_ads"), JavaValue("true")});
            Log::Info("Google Analytics for Firebase consent status granted.");
            return;
        case Privacy::ConsentStatus::Denied:
            Call("setUserProperty", {JavaValue("allow_personalized_ads"), JavaValue("false")});
            Log::Info("Google Analytics for Firebase consent status denied.");
            return;
        case Privacy::ConsentStatus::Unavailable:
            Log::Warning("Google Analytics for Firebase consent status is unavailable.");
            return;
    }
    // Each case above returns, so only a status value without a case gets here.
    throw std::out_of_range("Google Analytics for Firebase consent status is out of range.");
}

void AndroidFirebase::OnConsentChanged(Privacy::ConsentType consentType) {
    if (!Privacy::HasAllFlags(consentType, Privacy::ConsentType::Legal)) return;
    ManageConsent();
    CheckGoogleAnalyticsConsent();
}

void AndroidFirebase::UpdateStatusSnapshot(Privacy::ConsentStatus status) {
    status_ = status;
    if (status == Privacy::ConsentStatus::Unknown) return;
    // Moved into a local so the member list is already empty while the names are sent. With three
    // names held, Unknown has returned above and keeps them, Granted sends all three, and another
    // status logs a count of 3 and drops them.
    std::vector<std::string> held = std::move(heldOnce_);
    heldOnce_.clear();
    if (status != Privacy::ConsentStatus::Granted) {
        if (!held.empty())
            Log::WarningFormat("Firebase Consent Status is '{0}'. {1} once-only events dropped unmarked.",
                               Privacy::ToString(status), static_cast<int>(held.size()));
        return;
    }
    for (const std::string& name : held) SendOnce(name);
}

// Reads only the atomic status, so it needs no main-thread hop. Each refused event logs its own
// warning.
bool AndroidFirebase::CheckConsentForLogEvent() const {
    const Privacy::ConsentStatus status = status_.load();
    if (status == Privacy::ConsentStatus::Granted) return true;
    Log::WarningFormat("Firebase Consent Status is '{0}'. Won't log Firebase events.", Privacy::ToString(status));
    return false;
}

void AndroidFirebase::LogEvent(std::string_view eventName) {
    if (!CheckConsentForLogEvent()) return;
    Call("logEvent", {JavaValue(std::string(eventName))});
}

void AndroidFirebase::LogEvent(std::string_view eventName, const FirebaseParameters& parameters) {
    if (!CheckConsentForLogEvent()) return;
    Platform::Java::JavaBridge& bridge = FirebaseBridge();
    Platform::Java::JavaObject bundle = bridge.New("android.os.Bundle");
    for (const auto& [key, value] : parameters) {
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                const JavaValue name(key);
                // The branch is picked at compile time by the exact stored type, so a 64-bit
                // integer goes to putLong even when its value would fit putInt. An empty value
                // still puts its key in the bundle, with a null string.
                if constexpr (std::is_same_v<V, std::monostate>) bridge.Call(bundle, "putString", {name, JavaValue(nullptr)});
                else if constexpr (std::is_same_v<V, bool>) bridge.Call(bundle, "putBoolean", {name, JavaValue(v)});
                else if constexpr (std::is_same_v<V, std::int32_t>) bridge.Call(bundle, "putInt", {name, JavaValue(v)});
                else if constexpr (std::is_same_v<V, std::int64_t>) bridge.Call(bundle, "putLong", {name, JavaValue(v)});
                else if constexpr (std::is_same_v<V, float>) bridge.Call(bundle, "putFloat", {name, JavaValue(v)});
                else if constexpr (std::is_same_v<V, double>) bridge.Call(bundle, "putDouble", {name, JavaValue(v)});
                else if constexpr (std::is_same_v<V, std::string>) bridge.Call(bundle, "putString", {name, JavaValue(v)});
                // Other kinds have no bundle form: left out without a word.
            },
            value);
    }
    bridge.CallStatic(FirebaseAnalyticsJavaClass, "logEvent", {JavaValue(std::string(eventName)), JavaValue(bundle)});
}

void AndroidFirebase::LogEventOnce(std::string_view eventName) {
    // The markers live in the prefs, which are main-thread state.
    if (!Utility::ThreadUtility::IsMainThread()) {
        std::weak_ptr<AndroidFirebase> weak = weak_from_this();
        // The name is copied because the caller's view may be invalid by the time the main thread
        // runs this.
        Utility::ThreadUtility::ExecuteOnMainThread([weak, name = std::string(eventName)] {
            if (auto self = weak.lock()) self->LogEventOnce(name);
        });
        return;
    }
    const std::string name(eventName);
    Engine::World* world = ::Core::World();
    // A missing marker reads as 0, meaning not sent yet. Events already marked leave here, before
    // any consent warning.
    if (world == nullptr || world->prefs().GetInt(OnceMarkerKey(name), 0) != 0) return;
    // Granted sends now, Unknown holds the name, and other answers drop it unmarked. The list
    // takes up to 100 distinct names, so a 101st, or one already held, gets only the warning.
    const Privacy::ConsentStatus status = status_.load();
    if (status == Privacy::ConsentStatus::Granted) {
        SendOnce(name);
        return;
    }
    Log::WarningFormat("Firebase Consent Status is '{0}'. Won't log Firebase events.", Privacy::ToString(status));
    // Made before the answer: sent once it is granted (unmarked if it is not).
    if (status == Privacy::ConsentStatus::Unknown && heldOnce_.size() < MaxHeldOnceEvents &&
        std::find(heldOnce_.begin(), heldOnce_.end(), name) == heldOnce_.end())
        heldOnce_.push_back(name);
}

void AndroidFirebase::SendOnce(const std::string& eventName) {
    Engine::World* world = ::Core::World();
    // Checked again because a held name gets here well after LogEventOnce looked at its marker.
    if (world == nullptr || world->prefs().GetInt(OnceMarkerKey(eventName), 0) != 0) return;
    Call("logEvent", {JavaValue(eventName)});
    // Marked only once the event reached the Java class.
    world->prefs().SetInt(OnceMarkerKey(eventName), 1);
    // Saved right away, so the marker does not depend on a later save to outlast this launch.
    world->prefs().Save();
}

// Tells only the Java side; status_ stays as it was, so LogEvent still follows the consent
// service's answer.
void AndroidFirebase::SetConsent(bool hasConsent) { Call("setConsent", {JavaValue(hasConsent)}); }

void AndroidFirebase::SetUserId(std::string_view userId) { Call("setUserId", {JavaValue(std::string(userId))}); }

void AndroidFirebase::SetUserPropertyString(std::string_view name, std::string_view propertyString) {
    Call("setUserProperty", {JavaValue(std::string(name)), JavaValue(std::string(propertyString))});
}

void AndroidFirebase::SetSessionTimeoutDuration(std::int64_t seconds) {
    Call("setSessionTimeoutDuration", {JavaValue(seconds)});
}

// Returns a copy made under the lock, so the caller can keep it while another thread sets a new
// id. Empty until SetAppInstanceId has supplied one.
std::optional<std::string> AndroidFirebase::AppInstanceId() const {
    std::lock_guard lock(appInstanceIdMutex_);
    return appInstanceId_;
}

// Passing an empty optional clears the stored id.
void AndroidFirebase::SetAppInstanceId(std::optional<std::string> id) {
    std::lock_guard lock(appInstanceIdMutex_);
    appInstanceId_ = std::move(id);
}

}  // namespace Lumora::Firebase::Android
