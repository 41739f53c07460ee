#pragma once
// An animation state machine on an object. The states, clips and transitions
// come from scene data (AnimatorController); the animator advances every
// frame in the animator phase, after tweens, and clip events fire there.
//
// Clip events are delivered to handlers registered by function name with
// OnEvent. Handlers are copied with the animator when its object is
// instantiated, so capture Ref handles (which then point into the copy), not
// raw pointers. An event without a handler is logged as an error. A disabled
// animator holds its state and time and goes on from there when enabled.
#include <functional>
#include <string>
#include <string_view>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/InlineFunction.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateMachine.h"
#include "engine/core/Component.h"

namespace Engine {


class Animator final : public Component {
public:
    using EventHandler = InlineFunction<void(const AnimationEvent&)>;

    Animator() = default;
    explicit Animator(AnimatorController controller);
    // A copy plays its controller from the default state, with the handlers.
    Animator(const Animator& other);

    static int StringToHash(std::string_view name) { return AnimatorStateMachine::StringToHash(name); }

    void SetController(AnimatorController controller);
    const AnimatorController& controller() const { return machine_.Controller(); }

    void OnEvent(std::string_view functionName, EventHandler handler);
    void RemoveEventHandlers(std::string_view functionName);

    void SetFloat(std::string_view name, float value) { machine_.SetFloat(StringToHash(name), value, name); }
    void SetFloat(int id, float value) { machine_.SetFloat(id, value); }
    void SetInteger(std::string_view name, int value) { machine_.SetInteger(StringToHash(name), value, name); }
    void SetInteger(int id, int value) { machine_.SetInteger(id, value); }
    void SetBool(std::string_view name, bool value) { machine_.SetBool(StringToHash(name), value, name); }
    void SetBool(int id, bool value) { machine_.SetBool(id, value); }
    void SetTrigger(std::string_view name) { machine_.SetTrigger(StringToHash(name), name); }
    void SetTrigger(int id) { machine_.SetTrigger(id); }
    void ResetTrigger(std::string_view name) { machine_.ResetTrigger(StringToHash(name), name); }
    void ResetTrigger(int id) { machine_.ResetTrigger(id); }
    float GetFloat(std::string_view name) const { return machine_.GetFloat(StringToHash(name), name); }
    int GetInteger(std::string_view name) const { return machine_.GetInteger(StringToHash(name), name); }
    bool GetBool(std::string_view name) const { return machine_.GetBool(StringToHash(name), name); }
    bool IsTriggerSet(std::string_view name) const { return machine_.IsTriggerSet(StringToHash(name), name); }

    // Play continues the state that already plays unless a normalised time is given.
    bool Play(std::string_view state, float normalizedTime = AnimatorStateMachine::kContinue) {
        return machine_.Play(StringToHash(state), normalizedTime, state);
    }
    bool Play(int stateHash, float normalizedTime = AnimatorStateMachine::kContinue) {
        return machine_.Play(stateHash, normalizedTime);
    }
    // Cross-fade over a fixed time in seconds.
    bool CrossFade(std::string_view state, float seconds, float normalizedTime = AnimatorStateMachine::kContinue) {
        return machine_.CrossFade(StringToHash(state), seconds, normalizedTime, state);
    }
    bool CrossFade(int stateHash, float seconds, float normalizedTime = AnimatorStateMachine::kContinue) {
        return machine_.CrossFade(stateHash, seconds, normalizedTime);
    }

    // Multiplies the playback of every state; 0 pauses the clips.
    float speed() const { return speed_; }
    void SetSpeed(float value) { speed_ = value; }
    // Advance on unscaled time (ignoring the time scale).
    bool unscaledTime() const { return unscaledTime_; }
    void SetUnscaledTime(bool value) { unscaledTime_ = value; }

    const std::string& currentStateName() const { return machine_.CurrentStateName(); }
    int currentStateHash() const { return machine_.CurrentStateHash(); }
    bool IsInState(std::string_view state) const { return machine_.IsInState(StringToHash(state)); }
    float normalizedTime() const { return machine_.NormalizedTime(); }
    float currentClipLength() const { return machine_.CurrentClipLength(); }
    float ClipLength(std::string_view clip) const { return machine_.ClipLength(clip); }
    bool IsInTransition() const { return machine_.IsInTransition(); }
    const AnimatorStateMachine& stateMachine() const { return machine_; }

    // One frame of `dt` seconds (the animator phase calls it).
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Deliver(const AnimationEvent& event);

    AnimatorStateMachine machine_;
    // An event runs over the list of its moment without copying the
    // handlers; a change while one runs builds a new list, so it shows from
    // the next event on.
    using HandlerList = std::vector<std::pair<int, EventHandler>, Detail::RecyclingAllocator<std::pair<int, EventHandler>>>;
    HandlerList& WritableHandlers();
    static std::shared_ptr<HandlerList> MakeHandlerList(const HandlerList& from);
    std::shared_ptr<HandlerList> handlers_;
    float speed_ = 1.0f;
    bool unscaledTime_ = false;
};

}  // namespace Engine
