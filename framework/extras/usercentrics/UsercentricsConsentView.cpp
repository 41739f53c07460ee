/*
 * Shows a layer of the consent platform and turns its callback into an awaitable result. Both
 * public methods run through ShowLayer, which finds the platform proxy by reflection, hands it a
 * callback and waits. The stored completion source doubles as the busy mark, so a second show
 * during the wait is turned away.
 */
#include "framework/extras/usercentrics/UsercentricsConsentView.h"

#include <exception>
#include <stdexcept>
#include <vector>

#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Privacy::Usercentrics {

Engine::Task<ConsentViewResult> UsercentricsConsentView::Show() { return ShowLayer(false); }

Engine::Task<ConsentViewResult> UsercentricsConsentView::ShowLegalConsentManagement() { return ShowLayer(true); }

// Made at the first show and kept. A candidate that yields no instance is passed over for the next
// one.
UsercentricsNativeProxyWrapper& UsercentricsConsentView::NativeProxy() {
    if (lazyNativeProxy_) return *lazyNativeProxy_;
    const Utility::ReflectionUtility* types = Core::Types();
    const Utility::TypeInfo* contract = types ? types->TypeOf<UsercentricsNativeProxyWrapper>() : nullptr;
    if (contract != nullptr) {
        for (const Utility::TypeInfo* type : types->GetInheritingTypes(*contract, false, false)) {
            lazyNativeProxy_ = types->CreateInstance<UsercentricsNativeProxyWrapper>(type);
            if (lazyNativeProxy_) return *lazyNativeProxy_;
        }
    }
    throw std::runtime_error("UsercentricsConsentView found no consent platform proxy.");
}

Engine::Task<ConsentViewResult> UsercentricsConsentView::ShowLayer(bool secondLayer) {
    Log::InfoFormat(secondLayer ? "{0}::ShowConsentManagement" : "{0}::Show", ClassName);
    if (taskCompletionSource_) {
        Log::Error(secondLayer ? "UsercentricsConsentView is unable to show consent management view, this instance is "
                                 "already busy showing another view."
                               : "UsercentricsConsentView is unable to show consent view, this instance is already busy "
                                 "showing another view.");
        // The refused caller gets an empty consent list at once; the show under way is not
        // disturbed.
        co_return ConsentViewResult(std::vector<Consent>{});
    }
    const Engine::TaskCompletionSource<ConsentViewResult> pending;
    // Set before the proxy is called, so the object already counts as busy if that call leads back
    // here.
    taskCompletionSource_ = pending;
    // Completes only this show's answer: a late callback finds it done.
    UsercentricsNativeProxyWrapper::Callback callback = [pending](ConsentViewResult result) {
        pending.TrySetResult(std::move(result));
    };
    try {
        UsercentricsNativeProxyWrapper& proxy = NativeProxy();
        if (secondLayer) proxy.ShowSecondLayer(std::move(callback));
        else proxy.ShowFirstLayerIfNeeded(std::move(callback));
    } catch (...) {
        // Without this reset a failed start would leave the object busy and every later show
        // refused.
        taskCompletionSource_.reset();
        throw;
    }
    ConsentViewResult result = co_await pending.Task();
    taskCompletionSource_.reset();
    co_return result;
}

}  // namespace Lumora::Privacy::Usercentrics
