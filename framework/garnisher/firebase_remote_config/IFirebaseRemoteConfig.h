#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/tasks/Task.h"

namespace Lumora::Firebase {

// The remote key-value configuration, as fetched.
using RemoteConfigValues = std::map<std::string, std::string>;
// A fetch's outcome: the live values after a success, null after a failure.
using RemoteConfigResult = std::shared_ptr<const RemoteConfigValues>;

// One platform's remote configuration, shared by the core's remote-config
// handler and the remote-config service. The values are main-thread state.
class IFirebaseRemoteConfig {
public:
    virtual ~IFirebaseRemoteConfig() = default;

    virtual Engine::SyncEvent<>& FirebaseRemoteConfigInitializedSuccessful() = 0;
    virtual Engine::SyncEvent<const RemoteConfigValues&>& RemoteConfigLoadingSucceeded() = 0;
    virtual Engine::SyncEvent<>& RemoteConfigLoadingFailed() = 0;
    // The values and the keys changed or removed, changed ones first.
    virtual Engine::SyncEvent<const RemoteConfigValues&, const std::vector<std::string>&>& RemoteConfigUpdated() = 0;
    virtual bool IsRemoteConfigInitialized() const = 0;
    virtual bool IsRemoteConfigLoaded() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsFetching() const = 0;
    // One object for the instance's life, changed in place.
    virtual RemoteConfigValues& RemoteConfig() = 0;
    // The outcome comes through the two loading events.
    virtual void FetchRemoteConfig() = 0;
    // Joins the open fetch or starts one; exactly one callback runs when it ends.
    virtual void FetchRemoteConfig(std::function<void(const RemoteConfigValues&)> successCallback,
                                   std::function<void()> failCallback) = 0;
    virtual Engine::Task<RemoteConfigResult> FetchRemoteConfigAsync() = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
};

}  // namespace Lumora::Firebase
