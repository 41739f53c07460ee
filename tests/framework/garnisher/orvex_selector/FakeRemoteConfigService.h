/*
 * Holds the callbacks of remote-config fetches until a test answers or fails them, and lets it set
 * readiness and values directly. The state queries read the public `ready`, `values` and
 * `pending`, so changing those changes what the service reports. Answer and Fail run the waiting
 * callbacks before they return.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/garnisher/firebase_remote_config/IFirebaseRemoteConfigService.h"
#include "framework/modules/foundation/CoreService.h"

namespace OrvexTests {

// A remote-config service whose readiness and fetch answers the test gives:
// fetches wait in `pending` until Answer or Fail.
class FakeRemoteConfigService : public Lumora::CoreService, public virtual Lumora::Firebase::IFirebaseRemoteConfigService {
public:
    using Values = Lumora::Firebase::RemoteConfigValues;

    Engine::SyncEvent<>& FirebaseRemoteConfigInitializedSuccessful() override { return initialized_; }
    Engine::SyncEvent<const Values&>& RemoteConfigLoadingSucceeded() override { return succeeded_; }
    Engine::SyncEvent<>& RemoteConfigLoadingFailed() override { return failed_; }
    Engine::SyncEvent<const Values&, const std::vector<std::string>&>& RemoteConfigUpdated() override { return updated_; }
    bool IsRemoteConfigInitialized() const override { return ready; }
    // Filling `values` by hand is enough to count as loaded; an empty Answer leaves the service
    // unloaded.
    bool IsRemoteConfigLoaded() const override { return !values.empty(); }
    bool IsFetching() const override { return !pending.empty(); }
    Values& RemoteConfig() override { return values; }
    void FetchRemoteConfig() override {}
    void FetchRemoteConfig(std::function<void(const Values&)> success, std::function<void()> fail) override {
        pending.push_back({std::move(success), std::move(fail)});
    }
    // Completes at once with a null result and adds nothing to `pending`.
    Engine::Task<Lumora::Firebase::RemoteConfigResult> FetchRemoteConfigAsync() override {
        return Engine::FromResult<Lumora::Firebase::RemoteConfigResult>(nullptr);
    }

    // Ends every waiting fetch with these values.
    void Answer(const Values& answer) {
        // Stored first, so a callback that asks the service already sees these values.
        values = answer;
        // Taken out before the calls: a callback that fetches again then adds to the emptied
        // `pending` and not to the vector being walked.
        auto waiting = std::move(pending);
        for (auto& fetch : waiting) fetch.success(values);
    }
    void Fail() {
        auto waiting = std::move(pending);
        for (auto& fetch : waiting) fetch.fail();
    }
    void BecomeReady() {
        ready = true;
        initialized_.Invoke();
    }

    struct Fetch {
        std::function<void(const Values&)> success;
        std::function<void()> fail;
    };
    bool ready = true;
    Values values;
    std::vector<Fetch> pending;

private:
    Engine::SyncEvent<> initialized_;
    Engine::SyncEvent<const Values&> succeeded_;
    Engine::SyncEvent<> failed_;
    Engine::SyncEvent<const Values&, const std::vector<std::string>&> updated_;
};

}  // namespace OrvexTests
