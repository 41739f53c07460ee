#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Subscription.h"
#include "framework/garnisher/firebase_remote_config/IFirebaseRemoteConfig.h"
#include "framework/modules/services_facade/IRemoteConfigHandler.h"

namespace Lumora::Firebase {

class IFirebase;

// The core's remote-config handler: fetches remote config and applies the
// text under the configured key as a permanent patch of the framework's
// configuration, before the services start when the core waits for it.
// Main thread.
class FirebaseRemoteConfigHandler final : public IRemoteConfigHandler {
public:
    static constexpr const char* TypeName = "Lumora.Firebase.FirebaseRemoteConfigHandler";
    static constexpr const char* EmptyKeyError =
        "Core remote config key is empty in Firebase Remote Config Config Node. Cannot download remote diff.";

    // Takes the set-up's analytics and remote-config instances; throws when either has no implementation.
    FirebaseRemoteConfigHandler();
    ~FirebaseRemoteConfigHandler() override;

    bool IsAwaitable() const override { return true; }
    void Initialize(std::function<void()> configDownloadedCallback) override;
    void Deinitialize(std::function<void()> callback) override;

private:
    void InitializeRemoteConfig();
    void GetRemoteConfig();
    void OnRemoteConfigLoadingSucceeded(const RemoteConfigValues& values);
    void OnRemoteConfigLoadingFailed();
    void ApplyPatchFromRemoteConfig(const std::string& diff);
    // The core's callback, at most once.
    void CallBack();

    std::string coreDiffKey;
    std::function<void()> coreConfigPatchingCompletedCallback;
    std::shared_ptr<IFirebase> firebase;
    std::shared_ptr<IFirebaseRemoteConfig> firebaseRemoteConfig;
    Engine::Subscription coreInitialized_;
    Engine::Subscription remoteConfigInitialized_;
    bool fetchStarted_ = false;
    // The fetch's callbacks outlive a handler that is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Lumora::Firebase
