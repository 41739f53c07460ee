#pragma once
#include <functional>
#include <string>

#include "platform/java/JavaProxy.h"

namespace Lumora::CrossPromo::Android {

// The web-view plug-in's event listener. The plug-in calls it on its own
// thread; the ads and their tables are main-thread state, so each event is
// handed to the main thread before the callback sees it.
class AndroidCallbackHandler final : public Platform::Java::JavaProxy {
public:
    static constexpr const char* ListenerInterface = "com.vantor.crosspromotion.WebViewAdEventListener";
    static constexpr const char* EventMethod = "OnAdEventReceived";
    using AndroidAdEventReceivedDelegate =
        std::function<void(const std::string& adId, const std::string& eventId, const std::string& data)>;

    explicit AndroidCallbackHandler(AndroidAdEventReceivedDelegate callback);

private:
    AndroidAdEventReceivedDelegate callback_;
};

}  // namespace Lumora::CrossPromo::Android
