#pragma once
#include <memory>

#include "framework/extras/usercentrics/UsercentricsNativeProxyWrapper.h"

namespace Lumora::Privacy::Usercentrics::Android {

class AndroidUsercentricsNativeProxy;

// The consent platform on Android: one listener proxy, made with the wrapper.
class AndroidUsercentricsNativeProxyWrapper final : public UsercentricsNativeProxyWrapper {
public:
    static constexpr const char* ClassName = "AndroidUsercentricsNativeProxyWrapper";

    AndroidUsercentricsNativeProxyWrapper();

    void ShowFirstLayerIfNeeded(Callback callback) override;
    void ShowSecondLayer(Callback callback) override;

private:
    std::shared_ptr<AndroidUsercentricsNativeProxy> proxy_;
};

}  // namespace Lumora::Privacy::Usercentrics::Android
