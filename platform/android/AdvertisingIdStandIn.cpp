/*
 * Receives the static fetch call, asks the settings for an answer and passes it to the listener
 * through the bridge. When the settings hold or drop the fetch, the call still returns normally
 * and the listener hears nothing for now.
 */
#include "platform/android/AdvertisingIdStandIn.h"

#include "platform/android/AdvertisingIdSettings.h"
#include "platform/java/JavaBridge.h"

namespace Platform::Android {

AdvertisingIdStandIn::AdvertisingIdStandIn(Java::JavaBridge& bridge, AdvertisingIdSettings& settings) {
    AddStatic("fetchAdvertisingIdInfo", {Java::JavaType::Proxy},
              [&bridge, &settings](const std::vector<Java::JavaValue>& arguments) {
                  std::shared_ptr<Java::JavaProxy> listener = arguments[0].AsProxy();
                  if (!listener) throw Java::JavaException("java.lang.NullPointerException: listener is null");
                  AdvertisingIdAnswer answer;
                  if (settings.TakeAnswer(listener, answer)) Answer(bridge, listener, answer);
                  return Java::JavaValue();
              });
}

// Static and apart from the fetch, so that ReleaseHeldAnswers can deliver late answers in the same
// form.
void AdvertisingIdStandIn::Answer(Java::JavaBridge& bridge, const std::shared_ptr<Java::JavaProxy>& listener,
                                  const AdvertisingIdAnswer& answer) {
    bridge.CallProxy(listener, ListenerMethod,
                     {Java::JavaValue(answer.limitAdTracking), Java::JavaValue(answer.id), Java::JavaValue(answer.error)});
}

}  // namespace Platform::Android
