#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/garnisher/firebase_remote_config/AndroidFirebaseRemoteConfig.h"
#include "framework/garnisher/firebase_remote_config/FirebaseRemoteConfigWrapper.h"
#include "platform/android/RemoteConfigSettings.h"
#include "tests/framework/extras/usercentrics/ConsentFrameworkFixture.h"

namespace RemoteConfigTesting {

// The framework over the simulated publisher classes, with the remote-config
// platform at hand. Settle lets the remote-config worker, the Java thread and
// the frames hand every answer over.
class RemoteConfigFixture : public ConsentTesting::ConsentFrameworkFixture {
protected:
    Platform::Android::RemoteConfigSettings& remote() { return world->GetSystem<Platform::Android::RemoteConfigSettings>(); }

    // The set-up's shared instance (made on first use).
    std::shared_ptr<Lumora::Firebase::Android::AndroidFirebaseRemoteConfig> Shared() {
        return std::dynamic_pointer_cast<Lumora::Firebase::Android::AndroidFirebaseRemoteConfig>(
            Lumora::Firebase::FirebaseRemoteConfigWrapper::FirebaseRemoteConfig());
    }

    void SettleRemote(int rounds = 4) {
        for (int i = 0; i < rounds; ++i) {
            for (const auto& wait : workers) wait();
            bridge().WaitUntilIdle();
            world->StepFrame();
        }
    }

    // How to wait for each remote-config instance's worker in play.
    std::vector<std::function<void()>> workers;
};

}  // namespace RemoteConfigTesting
