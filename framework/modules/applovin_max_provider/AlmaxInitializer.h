#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Subscription.h"

namespace Lumora::Attribution {
class IAttributionService;
}

namespace Lumora::Advertisements::AppLovinMAX {

class AlmaxConfigNode;

// Starts the mediation SDK once per framework set-up, for whichever client
// asks first, behind the consent and attribution gates: the key, logging,
// consent flags and user id are all set before the one initialisation
// request. The starting call's callback runs twice (after the request and
// when the SDK reports), a call made while the start is under way runs its
// callback once when the SDK reports, a later call at once.
class AlmaxInitializer {
public:
    static constexpr const char* UsercentricsTemplateId = "mediation";
    static constexpr const char* facebookAudienceNetworkTemplateId = "fb-audiencenet";

    static void EnsureInitialization(std::function<void()> onCompleted);

    // What the start has reached (the tester panel shows it).
    static bool ConsentKnown();
    static bool AttributionKnown();
    static bool InitializationComplete();
    static bool InitializationInProgress();
    static std::size_t DeferredCallbackCount();
    // The SDK's mediation debugger.
    static void ShowMediationDebugger();

private:
    struct State {
        bool consentKnown = false;
        bool attributionKnown = false;
        bool initializationComplete = false;
        bool initializaitonInProgress = false;
        std::vector<std::function<void()>> deferredInitializationCallback;
        std::function<void()> startingCallback;
        std::shared_ptr<AlmaxConfigNode> config;
        std::shared_ptr<Attribution::IAttributionService> attribution;
        Engine::Subscription sdkInitialized;
        Engine::Subscription consentChanged;
        Engine::Subscription attributionStarted;
    };

    static State& Current();
    static void SetConsent(State& state, bool granted);
    static void SetFacebookAudienceNetworkConsent();
    static void AttributionInit(State& state);
    static void InitApplovin(State& state);
    static void OnSdkInitialized(State& state);
};

}  // namespace Lumora::Advertisements::AppLovinMAX
