/*
 * Offers the shared remote-config instance as a service and keeps no state of its own for it. The
 * public members go through Shared(), which asks the wrapper again at each call, so events, flags
 * and values are those of the instance it returns. Starting and stopping take the same route from
 * the protected methods.
 */
#pragma once
#include <memory>

#include "framework/garnisher/firebase_remote_config/IFirebaseRemoteConfig.h"
#include "framework/garnisher/firebase_remote_config/IFirebaseRemoteConfigService.h"
#include "framework/modules/foundation/CoreService.h"

namespace Lumora::Firebase {

// The remote-config service: forwards every call to the set-up's shared
// remote-config instance. Requires the analytics service.
class FirebaseRemoteConfigService : public CoreService, public virtual IFirebaseRemoteConfigService {
public:
    // The event belongs to the shared instance, so a subscription made here is a subscription on
    // that instance, not on the service.
    Engine::SyncEvent<>& FirebaseRemoteConfigInitializedSuccessful() override {
        return Shared().FirebaseRemoteConfigInitializedSuccessful();
    }
    Engine::SyncEvent<const RemoteConfigValues&>& RemoteConfigLoadingSucceeded() override {
        return Shared().RemoteConfigLoadingSucceeded();
    }
    Engine::SyncEvent<>& RemoteConfigLoadingFailed() override { return Shared().RemoteConfigLoadingFailed(); }
    Engine::SyncEvent<const RemoteConfigValues&, const std::vector<std::string>&>& RemoteConfigUpdated() override {
        return Shared().RemoteConfigUpdated();
    }
    bool IsRemoteConfigInitialized() const override { return Shared().IsRemoteConfigInitialized(); }
    bool IsRemoteConfigLoaded() const override { return Shared().IsRemoteConfigLoaded(); }
    bool IsFetching() const override { return Shared().IsFetching(); }
    // Hands out the instance's own map by reference, not a copy, so a change made by the caller
    // changes the shared values.
    RemoteConfigValues& RemoteConfig() override { return Shared().RemoteConfig(); }
    void FetchRemoteConfig() override { Shared().FetchRemoteConfig(); }
    void FetchRemoteConfig(std::function<void(const RemoteConfigValues&)> successCallback,
                           std::function<void()> failCallback) override {
        Shared().FetchRemoteConfig(std::move(successCallback), std::move(failCallback));
    }
    Engine::Task<RemoteConfigResult> FetchRemoteConfigAsync() override { return Shared().FetchRemoteConfigAsync(); }

protected:
    void InitializeService() override;
    void DeinitializeService() override;

private:
    // Const, yet it returns a mutable reference, so the const queries and the other calls can
    // share one lookup.
    IFirebaseRemoteConfig& Shared() const;
};

}  // namespace Lumora::Firebase
