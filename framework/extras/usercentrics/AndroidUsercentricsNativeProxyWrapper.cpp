/*
 * Passes both layer requests of the consent view on to one Java listener proxy and logs each. The
 * callback is moved along, so the wrapper keeps no copy.
 */
#include "framework/extras/usercentrics/AndroidUsercentricsNativeProxyWrapper.h"

#include <utility>

#include "framework/extras/usercentrics/AndroidUsercentricsNativeProxy.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora::Privacy::Usercentrics::Android {

// The proxy derives from enable_shared_from_this, which needs a shared owner; hence make_shared.
AndroidUsercentricsNativeProxyWrapper::AndroidUsercentricsNativeProxyWrapper()
    : proxy_(std::make_shared<AndroidUsercentricsNativeProxy>()) {}

void AndroidUsercentricsNativeProxyWrapper::ShowFirstLayerIfNeeded(Callback callback) {
    Log::InfoFormat("{0}::ShowFirstLayerIfNeeded", ClassName);
    proxy_->ShowFirstLayerIfNeeded(std::move(callback));
}

void AndroidUsercentricsNativeProxyWrapper::ShowSecondLayer(Callback callback) {
    Log::InfoFormat("{0}::ShowSecondLayer", ClassName);
    proxy_->ShowSecondLayer(std::move(callback));
}

}  // namespace Lumora::Privacy::Usercentrics::Android
