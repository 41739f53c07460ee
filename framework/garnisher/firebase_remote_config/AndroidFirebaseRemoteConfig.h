#pragma once
#include <cstdint>
#include <memory>

#include "framework/garnisher/firebase_remote_config/AndroidFetchData.h"
#include "framework/garnisher/firebase_remote_config/AndroidNativeProxy.h"
#include "framework/garnisher/firebase_remote_config/NativeFirebaseRemoteConfig.h"
#include "platform/java/JavaObject.h"

namespace Lumora::Firebase::Android {

// Remote config over the publisher's Java class. Java calls are made on the
// main thread; the Java instance is main-thread state.
class AndroidFirebaseRemoteConfig final : public NativeFirebaseRemoteConfig<AndroidFetchData, AndroidNativeProxy> {
public:
    static constexpr const char* FirebaseRemoteConfigJavaClass = "com.lumora.firebase.remoteconfig.FirebaseRemoteConfigWrapper";
    static constexpr std::int64_t MinimumFetchInterval = 3600;

    void OnValuesUpdated(const AndroidFetchData& fetchData) override;

protected:
    void OnInitialize(const std::shared_ptr<AndroidNativeProxy>& proxy) override;
    void OnDeinitialize() override;
    bool ParseDataFromResult(const AndroidFetchData& fetchData) override;
    void NativeFetchCall() override;

private:
    Platform::Java::JavaObject remoteConfigJava_;
};

}  // namespace Lumora::Firebase::Android
