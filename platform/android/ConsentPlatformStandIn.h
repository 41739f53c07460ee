#pragma once
#include <memory>
#include <mutex>

#include "platform/android/ConsentDialog.h"
#include "platform/java/JavaClassStandIn.h"

namespace Platform::Java {
class JavaBridge;
class JavaInstance;
class JavaProxy;
}  // namespace Platform::Java

namespace Platform::Android {

class ConsentPlatformSettings;

// The publisher's consent platform, simulated: static getInstance(); on the
// instance showFirstLayerIfNeeded(listener, shouldPauseEngine, popupLayout,
// forcePopupDisplay) and showSecondLayer(listener, shouldPauseEngine). The
// listener hears ResponseReceived(json) or ResponseFailed(message) on the
// "Java" thread. A first layer with a stored choice and no forced display
// answers the choice at once; otherwise the panel (or the settings' mode)
// decides. The panel does not pause the game: an unanswered panel must not
// stop a run.
class ConsentPlatformStandIn final : public Java::JavaClassStandIn {
public:
    static constexpr const char* JavaName = "com.lumora.privacy.usercentrics.CoreUsercentrics";

    ConsentPlatformStandIn(Java::JavaBridge& bridge, ConsentPlatformSettings& settings);

private:
    struct State {
        State(Java::JavaBridge& b, ConsentPlatformSettings& s, std::shared_ptr<Java::JavaInstance> i)
            : bridge(b), settings(s), instance(std::move(i)) {}
        Java::JavaBridge& bridge;
        ConsentPlatformSettings& settings;
        std::shared_ptr<Java::JavaInstance> instance;
        ConsentDialog dialog;  // main thread only
        std::shared_ptr<Java::JavaProxy> shownTo;
        bool lastShouldPauseEngine = false;
    };

    static void ShowLayer(const std::shared_ptr<State>& state, const std::shared_ptr<Java::JavaProxy>& listener,
                          bool secondLayer, bool forcePopupDisplay);
    static void ShowPanel(const std::shared_ptr<State>& state, const std::shared_ptr<Java::JavaProxy>& listener,
                          bool secondLayer);
    static void Answer(State& state, const std::shared_ptr<Java::JavaProxy>& listener, bool shouldCollectConsent);
    static void Choose(State& state, bool granted);

    std::shared_ptr<State> state_;
};

}  // namespace Platform::Android
