#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Subscription.h"
#include "framework/garnisher/firebase_remote_config/IFirebaseRemoteConfigService.h"
#include "framework/garnisher/orvex_selector/OrvexRemoteValues.h"
#include "framework/garnisher/orvex_selector/OrvexSelectorConfigNode.h"
#include "framework/modules/advertisements/AdLog.h"
#include "framework/modules/advertisements_interface/AdTypeNames.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Advertisements::Selectors {

// Lets remote configuration overwrite the waterfall settings of format T in
// the node's own record, which the format's selector reads.
template <class T>
class OrvexFirebaseConfigurationImporter {
public:
    static constexpr const char* ClassName = "OrvexFirebaseConfigurationImporter";

    static OrvexRemoteKeys Keys() {
        if constexpr (std::is_same_v<T, IInterstitialAdResult>)
            return {"CPInterstitialInterval", "DeroInterstitialInterval", "CPInterstitialMaxNumber",
                    "DeroInterstitialMaxNumber", "CpInterstitialPossibleFirst", "MediationInterstitialRevenueThreshold"};
        else if constexpr (std::is_same_v<T, IRewardedAdResult>)
            return {"CPRewardedInterval", "DeroRewardedInterval", "CPRewardedMaxNumber", "DeroRewardedMaxNumber",
                    "CpRewardedPossibleFirst", "MediationRewardedRevenueThreshold"};
        else if constexpr (std::is_same_v<T, IBannerAdResult>)
            return {"CPBannerInterval", "DeroBannerInterval", "CPBannerMaxNumber", "DeroBannerMaxNumber", nullptr,
                    "MediationBannerRevenueThreshold"};
        else
            return {};
    }

    // Starts the import with the set-up's remote-config service.
    void ImportConfig(const OrvexSelectorConfigNode& configNode) {
        ImportConfig(configNode, ::Core::GetService<Firebase::IFirebaseRemoteConfigService>());
    }
    // Without a record or a service nothing is waited for.
    void ImportConfig(const OrvexSelectorConfigNode& configNode,
                      std::shared_ptr<Firebase::IFirebaseRemoteConfigService> service) {
        state_->adUnitConfig = configNode.template Section<T>();
        if (!state_->adUnitConfig) {
            AdLog::Info("[{0}] AdUnitConfig is null.", ClassName);
            return;
        }
        state_->firebaseService = service;
        if (!service) return;
        state_->isWaitingForFirebaseConfig = true;
        if (service->IsRemoteConfigInitialized()) {
            // Values the start-up already fetched are applied as they are: a
            // fetch of its own would end on a worker's timing, and runs would differ.
            if (service->IsRemoteConfigLoaded()) Apply(*state_, service->RemoteConfig());
            else Fetch(state_);
            return;
        }
        // Kept for the set-up: every later readiness fetches and applies again.
        std::weak_ptr<State> weak = state_;
        subscription_ = service->FirebaseRemoteConfigInitializedSuccessful().Subscribe([weak] {
            if (auto alive = weak.lock()) Fetch(alive);
        });
    }

    bool IsWaitingForFirebaseConfig() const { return state_->isWaitingForFirebaseConfig; }
    // The format's record taken from the node, or nothing.
    const std::shared_ptr<OrvexSelectorAdUnitConfig>& AdUnitConfig() const { return state_->adUnitConfig; }

private:
    struct State {
        std::shared_ptr<OrvexSelectorAdUnitConfig> adUnitConfig;
        std::shared_ptr<Firebase::IFirebaseRemoteConfigService> firebaseService;
        bool isWaitingForFirebaseConfig = false;
    };

    static void Apply(State& state, const Firebase::RemoteConfigValues& values) {
        if (state.adUnitConfig)
            OrvexRemoteValues::Apply(values, Keys(), *state.adUnitConfig, ClassName, AdTypeNames::ClassName(typeid(T)));
        state.isWaitingForFirebaseConfig = false;
    }
    static void Fetch(const std::shared_ptr<State>& state) {
        auto service = state->firebaseService;
        if (!service) return;
        std::weak_ptr<State> weak = state;
        service->FetchRemoteConfig(
            [weak](const Firebase::RemoteConfigValues& values) {
                if (auto alive = weak.lock()) Apply(*alive, values);
            },
            [weak] {
                if (auto alive = weak.lock()) alive->isWaitingForFirebaseConfig = false;
            });
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
    Engine::Subscription subscription_;
};

}  // namespace Lumora::Advertisements::Selectors
