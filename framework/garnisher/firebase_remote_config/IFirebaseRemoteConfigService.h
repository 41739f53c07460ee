#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "framework/garnisher/firebase_remote_config/IFirebaseRemoteConfig.h"
#include "framework/modules/foundation/ICoreService.h"

namespace Lumora::Firebase {

// The remote key-value configuration for modules: fetch it and follow its
// updates. Main thread.
class IFirebaseRemoteConfigService : public virtual ICoreService {
public:
    static constexpr const char* TypeName = "Lumora.Firebase.IFirebaseRemoteConfigService";

    // The platform side reported that remote config is ready.
    virtual Engine::SyncEvent<>& FirebaseRemoteConfigInitializedSuccessful() = 0;
    // After a fetch started by the argument-less FetchRemoteConfig.
    virtual Engine::SyncEvent<const RemoteConfigValues&>& RemoteConfigLoadingSucceeded() = 0;
    virtual Engine::SyncEvent<>& RemoteConfigLoadingFailed() = 0;
    // Pushed values: the whole dictionary and the changed, then removed, keys.
    virtual Engine::SyncEvent<const RemoteConfigValues&, const std::vector<std::string>&>& RemoteConfigUpdated() = 0;
    virtual bool IsRemoteConfigInitialized() const = 0;
    // The dictionary holds at least one entry.
    virtual bool IsRemoteConfigLoaded() const = 0;
    // A fetch exists that has neither succeeded nor failed.
    virtual bool IsFetching() const = 0;
    // The live dictionary: one object for the process, updated in place.
    virtual RemoteConfigValues& RemoteConfig() = 0;
    virtual void FetchRemoteConfig() = 0;
    // Joins the running fetch or starts one; exactly one callback runs when it ends.
    virtual void FetchRemoteConfig(std::function<void(const RemoteConfigValues&)> successCallback,
                                   std::function<void()> failCallback) = 0;
    // The dictionary on success, null on failure.
    virtual Engine::Task<RemoteConfigResult> FetchRemoteConfigAsync() = 0;
};

}  // namespace Lumora::Firebase
