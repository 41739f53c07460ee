#pragma once
// The running state machine of one animator: parameter values, the current
// state and its playback time, transitions and clip events. Knows nothing of
// objects; the Animator component steps it each frame and routes the events.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/BlockRecycler.h"

namespace Engine {

class AnimatorStateMachine {
public:
    using EventSink = std::function<void(const AnimationEvent&)>;

    // Parameter and state ids are hashes of their names (FNV-1a, 32 bits).
    static int StringToHash(std::string_view name);

    // Validates the description: unknown states and transitions that could
    // never wait are reported and left out. Enters the default state.
    void SetController(AnimatorController controller, std::string_view context = {});
    // The same as SetController(other.Controller()), without copying or
    // checking the description again: the checked tables are shared (a copied
    // animator starts fresh, so copies of an object cost little).
    void ShareController(const AnimatorStateMachine& other);
    const AnimatorController& Controller() const;
    // Names the owner in log messages.
    void SetContext(std::string_view context) { context_.assign(context.begin(), context.end()); }
    bool HasStates() const { return tables_ && !tables_->states.empty(); }

    // One frame. `dt` is already multiplied by the animator speed. Order:
    // transitions are evaluated on the values set so far, then the current
    // state advances and fires the events it crossed. A handler may call
    // Play, CrossFade or set parameters; an interrupted clip stops firing.
    void Step(float dt, const EventSink& sink);

    // Playing the state that already plays continues it unless a time is given.
    static constexpr float kContinue = -std::numeric_limits<float>::infinity();
    bool Play(int stateHash, float normalizedTime = kContinue, std::string_view name = {});
    bool CrossFade(int stateHash, float durationSeconds, float normalizedTime = kContinue, std::string_view name = {});

    // Parameters by id; `name` (when known) only makes the warning for a
    // missing or mistyped parameter readable.
    void SetFloat(int id, float value, std::string_view name = {});
    void SetInteger(int id, int value, std::string_view name = {});
    void SetBool(int id, bool value, std::string_view name = {});
    void SetTrigger(int id, std::string_view name = {});
    void ResetTrigger(int id, std::string_view name = {});
    float GetFloat(int id, std::string_view name = {}) const;
    int GetInteger(int id, std::string_view name = {}) const;
    bool GetBool(int id, std::string_view name = {}) const;
    bool IsTriggerSet(int id, std::string_view name = {}) const;
    bool HasParameter(int id) const { return FindParameter(id) >= 0; }

    // Current state queries; empty/zero when the controller has no states.
    const std::string& CurrentStateName() const;
    int CurrentStateHash() const;
    bool IsInState(int stateHash) const { return CurrentStateHash() == stateHash && HasStates(); }
    float NormalizedTime() const { return static_cast<float>(normalizedTime_); }
    float CurrentClipLength() const;
    bool IsInTransition() const { return transitionRemaining_ > 0.0f; }
    // Length of the clip called `clipName` (or of the state of that name); 0 when unknown.
    float ClipLength(std::string_view clipName) const;
    // Increases each time a state is entered (Play, CrossFade, transition).
    std::uint64_t PlayCount() const { return playId_; }

private:
    struct Parameter {
        int id = 0;
        const std::string* name = nullptr;  // in the shared controller
        AnimatorParameterType type = AnimatorParameterType::Float;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Condition {
        int parameter = -1;  // index into parameters_
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0.0f;
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        float duration = 0.0f;
    };
    struct State {
        int hash = 0;
        int speedParameter = -1;
        std::vector<std::size_t> eventOrder;  // events sorted by time
        std::vector<std::size_t> transitions;  // those leaving it, in declaration order
    };

    // What SetController works out once; shared by the copies, never changed.
    struct Tables {
        AnimatorController controller;
        std::vector<Parameter> parameters;  // at their defaults
        std::vector<State> states;
        std::vector<Transition> transitions;
        std::vector<std::size_t> anyStateTransitions;  // in declaration order
        std::vector<std::string> problems;  // reported again for each copy
        int start = 0;
    };

    void StartFresh();
    int FindParameter(int id) const;
    int FindState(int hash) const;
    Parameter* ParameterFor(int id, std::string_view name, AnimatorParameterType type, const char* operation);
    const Parameter* ParameterFor(int id, std::string_view name, AnimatorParameterType type,
                                  const char* operation) const;
    bool ConditionsHold(const Transition& transition) const;
    bool TryTransitions();
    void Enter(int state, float duration, float normalizedTime);
    void Advance(float dt, const EventSink& sink);

    std::shared_ptr<const Tables> tables_;
    std::basic_string<char, std::char_traits<char>, Detail::RecyclingAllocator<char>> context_;
    std::vector<Parameter, Detail::RecyclingAllocator<Parameter>> parameters_;
    int current_ = -1;
    double normalizedTime_ = 0.0;
    std::size_t nextEvent_ = 0;  // index into eventOrder of the current state
    double cycle_ = 0.0;         // completed loops of the current play
    float transitionRemaining_ = 0.0f;
    std::uint64_t playId_ = 0;
};

}  // namespace Engine
