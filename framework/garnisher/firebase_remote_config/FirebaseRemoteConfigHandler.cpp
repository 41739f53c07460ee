/*
 * Fetches the remote values once and patches the core configuration with the text found under one
 * key. Initialize chooses when: at once, after the core has started, or after starting Firebase
 * itself when the core waits for the result. These paths meet in GetRemoteConfig, and both of its
 * outcomes end in CallBack, so the core can go on with or without a patch.
 */
#include "framework/garnisher/firebase_remote_config/FirebaseRemoteConfigHandler.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "framework/garnisher/firebase_remote_config/FirebaseRemoteConfigConfigNode.h"
#include "framework/garnisher/firebase_remote_config/FirebaseRemoteConfigWrapper.h"
#include "framework/garnisher/firebase_sdk/FirebaseWrapper.h"
#include "framework/garnisher/firebase_sdk/IFirebase.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/services_facade/ServicesFacadeConfigNode.h"

namespace Lumora::Firebase {

FirebaseRemoteConfigHandler::FirebaseRemoteConfigHandler()
    : firebase(FirebaseWrapper::Firebase()), firebaseRemoteConfig(FirebaseRemoteConfigWrapper::FirebaseRemoteConfig()) {}

// Marks the handler as gone for the fetch callbacks, which capture this and test the flag before
// using it.
FirebaseRemoteConfigHandler::~FirebaseRemoteConfigHandler() { *alive_ = false; }

void FirebaseRemoteConfigHandler::Initialize(std::function<void()> configDownloadedCallback) {
    // Stored first, because several paths below can reach CallBack before Initialize returns.
    coreConfigPatchingCompletedCallback = std::move(configDownloadedCallback);
    auto config = ::Core::Config();
    const auto node = config ? config->GetDeserializedPropertyTree<FirebaseRemoteConfigConfigNode>(
                                   FirebaseRemoteConfigConfigNode::ConfigKey)
                             : std::make_shared<FirebaseRemoteConfigConfigNode>();
    const bool waitForRemoteConfig =
        config && config->GetDeserializedPropertyTree<ServicesFacadeConfigNode>(ServicesFacadeConfigNode::ConfigKey)
                      ->waitForRemoteConfig;
    coreDiffKey = node->coreDiffKey;
    // An empty key leaves nothing to look up. A core that waits gets an exception; otherwise a
    // warning is logged and the callback runs at once, without a fetch.
    if (coreDiffKey.empty()) {
        if (waitForRemoteConfig) throw std::runtime_error(EmptyKeyError);
        Log::Warning(EmptyKeyError);
        CallBack();
        return;
    }
    if (waitForRemoteConfig) {
        Log::Info("Waiting for config.");
        InitializeRemoteConfig();
        return;
    }
    if (::Core::IsInitialized()) {
        GetRemoteConfig();
        return;
    }
    coreInitialized_ = ::Core::InitializationSucceeded().Subscribe([this] { GetRemoteConfig(); });
}

void FirebaseRemoteConfigHandler::InitializeRemoteConfig() {
    try {
        firebase->Initialize();
        // Subscribed before Initialize, so a readiness event raised inside that call is not
        // missed.
        remoteConfigInitialized_ =
            firebaseRemoteConfig->FirebaseRemoteConfigInitializedSuccessful().Subscribe([this] { GetRemoteConfig(); });
        firebaseRemoteConfig->Initialize();
    } catch (const std::exception& e) {
        // The platform side cannot start: the core goes on unpatched.
        Log::ErrorFormat("Firebase Remote Config could not be initialized: {0}", e.what());
        // Dropped before CallBack, so a late readiness event cannot start a fetch after the core
        // has gone on.
        remoteConfigInitialized_.Reset();
        CallBack();
        return;
    }
    // Ready already (started earlier in this set-up): no readiness event will come.
    if (firebaseRemoteConfig->IsRemoteConfigInitialized()) GetRemoteConfig();
}

void FirebaseRemoteConfigHandler::GetRemoteConfig() {
    // Both subscriptions end here, since either may have led to this call. If the readiness event
    // arrives during Initialize, the check that follows it calls this method again, finds
    // fetchStarted_ true and returns.
    coreInitialized_.Reset();
    remoteConfigInitialized_.Reset();
    if (fetchStarted_) return;
    fetchStarted_ = true;
    Log::Info("Fetching remote config.");
    // The callbacks hold the flag weakly, so they see a destroyed handler either as an expired
    // pointer or as false.
    std::weak_ptr<bool> alive = alive_;
    firebaseRemoteConfig->FetchRemoteConfig(
        [this, alive](const RemoteConfigValues& values) {
            if (auto live = alive.lock(); live && *live) OnRemoteConfigLoadingSucceeded(values);
        },
        [this, alive] {
            if (auto live = alive.lock(); live && *live) OnRemoteConfigLoadingFailed();
        });
}

void FirebaseRemoteConfigHandler::OnRemoteConfigLoadingSucceeded(const RemoteConfigValues& values) {
    auto found = values.find(coreDiffKey);
    if (found != values.end()) {
        // A failed patch is logged and goes no further, so the callback below still runs.
        try {
            ApplyPatchFromRemoteConfig(found->second);
            Log::Info("Core Config patched with remote diff from Firebase Remote Config.");
        } catch (const std::exception& e) {
            Log::ErrorFormat("Applying the remote diff from Firebase Remote Config failed: {0}", e.what());
        }
    } else {
        Log::Warning("Cannot apply remote diff from Firebase Remote Config. No Core Config diff with key: " + coreDiffKey);
    }
    CallBack();
}

void FirebaseRemoteConfigHandler::OnRemoteConfigLoadingFailed() {
    Log::Error("Downloading Firebase Remote Config failed.");
    CallBack();
}

void FirebaseRemoteConfigHandler::ApplyPatchFromRemoteConfig(const std::string& diff) {
    // Empty text counts as nothing to patch and returns before the configuration is needed, so it
    // is not an error.
    if (diff.empty()) return;
    auto config = ::Core::Config();
    auto* tools = ::Core::ConfigTools();
    // This exception is caught and logged in OnRemoteConfigLoadingSucceeded.
    if (!config || tools == nullptr) throw std::logic_error("the framework has no configuration to patch");
    tools->ApplyPatch(*config, diff, true);
}

void FirebaseRemoteConfigHandler::CallBack() {
    // The member is emptied before the call, so a callback that leads back here finds nothing to
    // run a second time.
    if (auto callback = std::exchange(coreConfigPatchingCompletedCallback, nullptr)) callback();
}

// Ends the waiting for readiness, so a fetch that has not begun will not begin from these events.
// One already running is not cancelled.
void FirebaseRemoteConfigHandler::Deinitialize(std::function<void()> callback) {
    coreInitialized_.Reset();
    remoteConfigInitialized_.Reset();
    if (callback) callback();
}

}  // namespace Lumora::Firebase
