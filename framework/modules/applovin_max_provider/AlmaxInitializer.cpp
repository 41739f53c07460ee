/*
 * Starts the mediation SDK once and runs the callbacks of those who wait for it. The start needs
 * two answers, the user's consent and the attribution service's readiness, which can arrive in
 * either order. SetConsent and AttributionInit each record their answer and call InitApplovin if
 * the other one is there already. Flags, subscriptions and waiting callbacks live in one shared
 * State, so providers of different formats join the same start.
 */
#include "framework/modules/applovin_max_provider/AlmaxInitializer.h"

#include <string>
#include <utility>

#include "engine/core/World.h"
#include "framework/modules/applovin_max_provider/AlmaxConfigNode.h"
#include "framework/modules/applovin_max_provider/MaxSdk.h"
#include "framework/modules/appsflyer_sdk/IAttributionService.h"
#include "framework/modules/consent/IConsentService.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"
#include "platform/java/JavaBridge.h"
#include "platform/sdk/IMaxSdk.h"

namespace Lumora::Advertisements::AppLovinMAX {

AlmaxInitializer::State& AlmaxInitializer::Current() { return Core::SetUpShared<State>(); }

bool AlmaxInitializer::ConsentKnown() { return Current().consentKnown; }
bool AlmaxInitializer::AttributionKnown() { return Current().attributionKnown; }
bool AlmaxInitializer::InitializationComplete() { return Current().initializationComplete; }
bool AlmaxInitializer::InitializationInProgress() { return Current().initializaitonInProgress; }
std::size_t AlmaxInitializer::DeferredCallbackCount() { return Current().deferredInitializationCallback.size(); }

void AlmaxInitializer::ShowMediationDebugger() {
    if (Platform::IMaxSdk* sdk = MaxSdk::Current()) sdk->ShowMediationDebugger();
}

void AlmaxInitializer::EnsureInitialization(std::function<void()> onCompleted) {
    State& state = Current();
    // Tested before the progress flag, which stays set after the start has completed.
    if (state.initializationComplete) {
        if (onCompleted) onCompleted();
        return;
    }
    if (state.initializaitonInProgress) {
        // Waits for the SDK's initialized event. The callback may be empty here and is tested when
        // it is run.
        state.deferredInitializationCallback.push_back(std::move(onCompleted));
        return;
    }
    Platform::IMaxSdk* sdk = MaxSdk::Current();
    if (sdk == nullptr) {
        Log::Error("[AlmaxInitializer] No framework world: the mediation SDK cannot start.");
        // The progress flag is still unset, so a later call can try again; this call's callback is
        // not kept.
        return;
    }
    // Flag and callback are stored first because the start can happen within this very call, when
    // consent and attribution are both known.
    state.initializaitonInProgress = true;
    state.startingCallback = std::move(onCompleted);
    state.config = AlmaxConfigNode::Read();

    sdk->SetSdkKey(state.config->appLovinId);
    sdk->SetVerboseLogging(state.config->verboseLogs);
    State* held = &state;
    // Subscribed before consent and attribution are examined, since either step below may start
    // the SDK. The subscription is kept in the same State that held points to.
    state.sdkInitialized = sdk->OnSdkInitializedEvent().Subscribe([held] { OnSdkInitialized(*held); });
    // The key is a credential: its last characters tell which one is in use.
    Log::InfoFormat("[AlmaxInitializer] Initializing with key : {0}.", AlmaxConfigNode::MaskedKey(state.config->appLovinId));

    if (auto consent = Core::GetService<Privacy::IConsentService>()) {
        const Privacy::ConsentStatus status = consent->GetConsentStatus(UsercentricsTemplateId);
        // Denied is an answer too and lets the start go on; Unknown is the one that has to wait.
        if (status != Privacy::ConsentStatus::Unknown) {
            SetConsent(state, status == Privacy::ConsentStatus::Granted);
        } else {
            // Stays for the set-up: each later change of this consent sets the flags again.
            state.consentChanged = consent->ConsentStatusChanged().Subscribe(
                [held](Privacy::ConsentType, const std::string& serviceId, Privacy::ConsentStatus changed) {
                    if (serviceId != UsercentricsTemplateId) return;
                    SetConsent(*held, changed == Privacy::ConsentStatus::Granted);
                });
        }
    } else {
        // With no consent service nobody can answer, so the start goes on with consent refused.
        SetConsent(state, false);
    }

    // Kept in the State because AttributionInit needs it for the device id, perhaps much later.
    state.attribution = Core::GetService<Attribution::IAttributionService>();
    if (!state.attribution || state.attribution->IsInitialized()) {
        AttributionInit(state);
    } else {
        state.attributionStarted = state.attribution->AttributionProviderStarted().Subscribe([held] { AttributionInit(*held); });
    }
}

void AlmaxInitializer::SetConsent(State& state, bool granted) {
    // Known means answered, not granted.
    state.consentKnown = true;
    if (Platform::IMaxSdk* sdk = MaxSdk::Current()) {
        sdk->SetHasUserConsent(granted);
        // The opposite of the consent flag: granted gives consent true and do-not-sell false.
        sdk->SetDoNotSell(!granted);
    }
    SetFacebookAudienceNetworkConsent();
    // The flags above are set before the SDK starts. A change after the start updates them without
    // starting it again.
    if (state.attributionKnown && !state.initializationComplete) InitApplovin(state);
}

void AlmaxInitializer::SetFacebookAudienceNetworkConsent() {
    auto consent = Core::GetService<Privacy::IConsentService>();
    // Without a consent service, or with any status but Granted, the Audience Network options are
    // left untouched.
    if (!consent || consent->GetConsentStatus(facebookAudienceNetworkTemplateId) != Privacy::ConsentStatus::Granted) return;
    Engine::World* world = Core::World();
    if (world == nullptr) return;
    auto& bridge = world->GetSystem<Platform::Java::JavaBridge>();
    try {
        // The handles release themselves at the end of the block, also when a call throws.
        Platform::Java::JavaObject arrayClass = bridge.FindClass("java.lang.reflect.Array");
        Platform::Java::JavaObject stringClass = bridge.FindClass("java.lang.String");
        // Java reflection builds an empty String array, as Array.newInstance with length 0 does.
        Platform::Java::JavaObject options = bridge.Hold(
            bridge.CallStatic(arrayClass, "newInstance", {Platform::Java::JavaValue(stringClass), std::int32_t{0}}));
        Platform::Java::JavaObject settings = bridge.FindClass("com.facebook.ads.AdSettings");
        // A Java exception in this block ends as a warning. If it escaped, SetConsent would not
        // reach its check that starts the SDK.
        bridge.CallStatic(settings, "setDataProcessingOptions",
                          {Platform::Java::JavaValue(options), std::int32_t{0}, std::int32_t{0}});
    } catch (const Platform::Java::JavaException& error) {
        // No Audience Network in the build: the SDK's own consent flags are set already.
        Log::Warning(std::string("[AlmaxInitializer] Audience Network data processing options not set: ") + error.what());
    }
}

void AlmaxInitializer::AttributionInit(State& state) {
    // Also set when there is no attribution service, as there is then nothing to wait for.
    state.attributionKnown = true;
    if (state.attribution)
        if (Platform::IMaxSdk* sdk = MaxSdk::Current()) sdk->SetUserId(state.attribution->UniqueDeviceId());
    // The user id is handed over before this, so the SDK has it when it starts.
    if (state.consentKnown && !state.initializationComplete) InitApplovin(state);
}

void AlmaxInitializer::InitApplovin(State& state) {
    if (Platform::IMaxSdk* sdk = MaxSdk::Current()) sdk->InitializeSdk();
    state.initializationComplete = true;
    // Runs right after the start request, and again from OnSdkInitialized, so a starting callback
    // must bear being called twice. The one from Prepare does so by binding its events under a
    // flag.
    if (state.startingCallback) state.startingCallback();
}

void AlmaxInitializer::OnSdkInitialized(State& state) {
    state.initializationComplete = true;
    if (state.config && state.config->showMediationDebugOnStart) ShowMediationDebugger();
    Log::Info("[AlmaxInitializer] SDK Initialized");
    // Taken out first: a callback may ask again (and then runs at once).
    std::vector<std::function<void()>> deferred = std::exchange(state.deferredInitializationCallback, {});
    // Callbacks that joined during the start run in the order they came, ahead of the starting
    // one. Empty ones are skipped, since calling an empty std::function throws.
    for (auto& callback : deferred)
        if (callback) callback();
    if (state.startingCallback) state.startingCallback();
}

}  // namespace Lumora::Advertisements::AppLovinMAX
