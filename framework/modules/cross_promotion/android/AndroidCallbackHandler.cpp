/*
 * Turns the listener call from Java into a C++ callback that runs on the main thread.
 */
#include "framework/modules/cross_promotion/android/AndroidCallbackHandler.h"

#include <utility>
#include <vector>

#include "framework/modules/foundation/ThreadUtility.h"

namespace Lumora::CrossPromo::Android {

AndroidCallbackHandler::AndroidCallbackHandler(AndroidAdEventReceivedDelegate callback)
    : JavaProxy(ListenerInterface), callback_(std::move(callback)) {
    using Platform::Java::JavaType;
    using Platform::Java::JavaValue;
    // The three declared strings are what allows arguments 0 to 2 to be read by index. The lambda
    // copies the callback instead of capturing this, so a queued event does not depend on the
    // handler's lifetime.
    Handle(EventMethod, {JavaType::String, JavaType::String, JavaType::String},
           [callback = callback_](const std::vector<JavaValue>& arguments) {
               if (callback) {
                   Utility::ThreadUtility::ExecuteOnMainThread(
                       [callback, adId = arguments[0].AsString(), eventId = arguments[1].AsString(),
                        data = arguments[2].AsString()] { callback(adId, eventId, data); });
               }
               return JavaValue();
           });
}

}  // namespace Lumora::CrossPromo::Android
