/*
 * Plays the consent platform towards Java callers: both layer calls go through ShowLayer, which
 * answers the listener at once, stays silent or lets ShowPanel ask the user. A decision passes
 * through Choose, which saves it, and then Answer, which builds the reply from what is saved, so
 * that order matters. The handlers, a posted panel and the dialog's callback work on one shared
 * State, whose dialog and waiting listener are touched only on the main thread.
 */
#include "platform/android/ConsentPlatformStandIn.h"

#include "engine/core/World.h"
#include "engine/tasks/MainThreadDispatcher.h"
#include "platform/android/ConsentPlatformSettings.h"
#include "platform/java/JavaBridge.h"
#include "platform/sdk/GameAnalyticsSdk.h"

namespace Platform::Android {
namespace {

constexpr const char* kConsentListenerReceived = "ResponseReceived";
constexpr const char* kConsentListenerFailed = "ResponseFailed";
// Breaks off inside a string, so a JSON parser has to reject it.
constexpr const char* kConsentMalformedAnswer = R"({"consents": [{"templateId": "sim_an)";

// Runs before ShowLayer is entered, so a null listener throws in each mode, even Silent.
std::shared_ptr<Java::JavaProxy> ConsentListenerOf(const std::vector<Java::JavaValue>& arguments) {
    std::shared_ptr<Java::JavaProxy> listener = arguments[0].AsProxy();
    if (!listener) throw Java::JavaException("java.lang.NullPointerException: listener is null");
    return listener;
}

}  // namespace

ConsentPlatformStandIn::ConsentPlatformStandIn(Java::JavaBridge& bridge, ConsentPlatformSettings& settings)
    : state_(std::make_shared<State>(bridge, settings, std::make_shared<Java::JavaInstance>(JavaName))) {
    std::shared_ptr<State> state = state_;
    AddStatic("getInstance", {}, [state](const std::vector<Java::JavaValue>&) { return Java::JavaValue(state->instance); });
    AddMethod("showFirstLayerIfNeeded", {Java::JavaType::Proxy, Java::JavaType::Boolean, Java::JavaType::Int, Java::JavaType::Boolean},
              [state](Java::JavaInstance&, const std::vector<Java::JavaValue>& arguments) {
                  state->lastShouldPauseEngine = arguments[1].AsBool();
                  ShowLayer(state, ConsentListenerOf(arguments), false, arguments[3].AsBool());
                  return Java::JavaValue();
              });
    AddMethod("showSecondLayer", {Java::JavaType::Proxy, Java::JavaType::Boolean},
              [state](Java::JavaInstance&, const std::vector<Java::JavaValue>& arguments) {
                  state->lastShouldPauseEngine = arguments[1].AsBool();
                  ShowLayer(state, ConsentListenerOf(arguments), true, false);
                  return Java::JavaValue();
              });
}

// The order of the checks decides what wins. Silent, Fail and Malformed come first, so a stored
// choice cannot hide them. A stored choice then beats Accept and Deny: with a denial stored and
// the mode Accept, an unforced first layer answers the denial, while a forced one or the second
// layer stores a grant.
void ConsentPlatformStandIn::ShowLayer(const std::shared_ptr<State>& state,
                                       const std::shared_ptr<Java::JavaProxy>& listener, bool secondLayer,
                                       bool forcePopupDisplay) {
    ConsentPlatformSettings& settings = state->settings;
    const ConsentPlatformSettings::Mode mode = settings.AnswerMode();
    switch (mode) {
        case ConsentPlatformSettings::Mode::Silent: return;
        case ConsentPlatformSettings::Mode::Fail:
            state->bridge.CallProxy(listener, kConsentListenerFailed, {Java::JavaValue(settings.FailMessage())});
            return;
        case ConsentPlatformSettings::Mode::Malformed:
            state->bridge.CallProxy(listener, kConsentListenerReceived, {Java::JavaValue(kConsentMalformedAnswer)});
            return;
        default: break;
    }
    // Only this path answers with shouldCollectConsent false, as nothing new was decided.
    if (!secondLayer && !forcePopupDisplay && settings.StoredChoice()) {
        Answer(*state, listener, false);
        return;
    }
    if (mode == ConsentPlatformSettings::Mode::Accept || mode == ConsentPlatformSettings::Mode::Deny) {
        Choose(*state, mode == ConsentPlatformSettings::Mode::Accept);
        Answer(*state, listener, true);
        return;
    }
    // The panel is interface: built on the main thread.
    Engine::MainThreadDispatcher& mainThread = state->bridge.world().mainThread();
    // The posted task holds its own shares of the state and the listener, since this call returns
    // before it runs.
    if (mainThread.IsMainThread()) ShowPanel(state, listener, secondLayer);
    else mainThread.Post([state, listener, secondLayer] { ShowPanel(state, listener, secondLayer); });
}

void ConsentPlatformStandIn::ShowPanel(const std::shared_ptr<State>& state,
                                       const std::shared_ptr<Java::JavaProxy>& listener, bool secondLayer) {
    // A layer opened over another one: the earlier ask ends as closed.
    if (std::shared_ptr<Java::JavaProxy> earlier = std::move(state->shownTo)) Answer(*state, earlier, true);
    state->shownTo = listener;
    // The state owns the dialog and the dialog keeps this callback; a strong pointer here would
    // form a ring that keeps the state alive while the panel waits.
    std::weak_ptr<State> weak = state;
    state->dialog.Show(state->bridge.world(), state->settings.PanelText(), secondLayer,
                       [weak](ConsentDialog::Choice choice) {
                           std::shared_ptr<State> alive = weak.lock();
                           if (!alive) return;
                           std::shared_ptr<Java::JavaProxy> shownTo = std::move(alive->shownTo);
                           // Close saves nothing, yet the listener still gets an answer: the
                           // earlier choice, or false for each service if there was none.
                           if (choice != ConsentDialog::Choice::Close) Choose(*alive, choice == ConsentDialog::Choice::AcceptAll);
                           if (shownTo) Answer(*alive, shownTo, true);
                       });
}

void ConsentPlatformStandIn::Answer(State& state, const std::shared_ptr<Java::JavaProxy>& listener,
                                    bool shouldCollectConsent) {
    state.bridge.CallProxy(listener, kConsentListenerReceived,
                           {Java::JavaValue(state.settings.AnswerJson(shouldCollectConsent))});
}

// The same grant or denial goes to the analytics SDK, so it and the stored services agree.
void ConsentPlatformStandIn::Choose(State& state, bool granted) {
    state.settings.StoreChoice(granted);
    state.bridge.world().GetSystem<GameAnalyticsSdk>().SetConsent(granted);
}

}  // namespace Platform::Android
