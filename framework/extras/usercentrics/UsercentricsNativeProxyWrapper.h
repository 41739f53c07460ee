#pragma once
#include <functional>

#include "framework/modules/consent/ConsentViewResult.h"

namespace Lumora::Privacy::Usercentrics {

// The platform seam of the consent view: shows a layer of the consent
// platform and delivers its result through the callback, on the main thread.
class UsercentricsNativeProxyWrapper {
public:
    using Callback = std::function<void(ConsentViewResult)>;

    virtual ~UsercentricsNativeProxyWrapper() = default;
    virtual void ShowFirstLayerIfNeeded(Callback callback) = 0;
    virtual void ShowSecondLayer(Callback callback) = 0;
};

}  // namespace Lumora::Privacy::Usercentrics
