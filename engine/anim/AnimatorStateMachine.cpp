/*
 * Compiles an animation controller into tables that refer to parameters and states by index, then
 * plays one state at a time from them. The tables are shared between machines that copy each
 * other, while parameter values, the current state and the playback position belong to each
 * machine. A step first takes at most one transition, then advances the clip and sends the events
 * it passed, and last counts down the cross-fade. Without a controller or states there is no
 * current state, and a step does nothing.
 */
#include "engine/anim/AnimatorStateMachine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log/Log.h"

namespace Engine {
namespace {

// Quoted name, or the hash when the caller only had the hash.
std::string NameOrHash(std::string_view name, int hash) {
    if (name.empty()) return std::to_string(hash);
    return "'" + std::string(name) + "'";
}

// Playback time is accumulated frame by frame; an event exactly on a frame
// boundary must not slip to the next frame because of rounding.
constexpr double kTimeTolerance = 1e-6;

// Gives CurrentStateName something that outlives the call, since it returns a reference even when
// no state plays.
const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}
}  // namespace

// 32-bit FNV-1a. The unsigned char keeps bytes above 127 from being sign-extended. An empty name
// gives the start value, which is -2128831035 as an int. Lookups compare hashes alone, so two
// names with the same hash count as the same name.
int AnimatorStateMachine::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

// Builds complete new tables before replacing the old ones. A faulty entry is reported and left
// out or reduced, and the rest of the controller is still used.
void AnimatorStateMachine::SetController(AnimatorController controller, std::string_view context) {
    SetContext(context);
    auto tables = std::make_shared<Tables>();
    Tables& t = *tables;
    // Moved in before anything is compiled, because the parameter table stores pointers to the
    // names inside this controller. Its parameter list must not change afterwards.
    t.controller = std::move(controller);
    // Problems are kept as well as logged, so that ShareController can repeat them for each copy
    // without compiling again.
    auto report = [&](const std::string& problem) {
        Log::Error(problem, context_);
        t.problems.push_back(problem);
    };
    auto findParameter = [&t](int id) {
        for (std::size_t i = 0; i < t.parameters.size(); ++i)
            if (t.parameters[i].id == id) return static_cast<int>(i);
        return -1;
    };
    auto findState = [&t](int hash) {
        for (std::size_t i = 0; i < t.states.size(); ++i)
            if (t.states[i].hash == hash) return static_cast<int>(i);
        return -1;
    };

    // Parameters come first, then states, then transitions: each stage looks up indices in the
    // tables built before it. Of two parameters with the same hash, the first stays.
    for (const auto& desc : t.controller.parameters) {
        if (findParameter(StringToHash(desc.name)) >= 0) {
            report("Animator parameter '" + desc.name + "' is declared twice");
            continue;
        }
        t.parameters.push_back({StringToHash(desc.name), &desc.name, desc.type, desc.defaultFloat, desc.defaultInt,
                                desc.defaultBool});
    }
    for (const auto& desc : t.controller.states) {
        State state;
        state.hash = StringToHash(desc.name);
        if (!desc.speedParameter.empty()) {
            state.speedParameter = findParameter(StringToHash(desc.speedParameter));
            if (state.speedParameter < 0 ||
                t.parameters[static_cast<std::size_t>(state.speedParameter)].type != AnimatorParameterType::Float) {
                report("Animator state '" + desc.name + "' names speed parameter '" + desc.speedParameter +
                       "', which is no float parameter");
                // The state remains usable and just plays without the extra multiplier.
                state.speedParameter = -1;
            }
        }
        // Sorts indices and leaves the controller's own list alone. The sort is stable, so events
        // at the same time keep their declared order: times 0.5, 0.2, 0.5 give the order 1, 0, 2.
        for (std::size_t i = 0; i < desc.events.size(); ++i) state.eventOrder.push_back(i);
        std::stable_sort(state.eventOrder.begin(), state.eventOrder.end(), [&](std::size_t a, std::size_t b) {
            return desc.events[a].normalizedTime < desc.events[b].normalizedTime;
        });
        // Every description gets an entry, even a faulty one, because one index is used for both
        // this table and controller.states.
        t.states.push_back(std::move(state));
    }
    for (const auto& desc : t.controller.transitions) {
        Transition transition;
        const std::string label = "Animator transition '" + desc.fromState + "' -> '" + desc.toState + "'";
        // An empty source name skips the lookup and leaves the transition open to any state.
        if (!desc.fromState.empty()) {
            transition.from = findState(StringToHash(desc.fromState));
            if (transition.from < 0) {
                report(label + " starts at an unknown state");
                continue;
            }
        }
        transition.to = findState(StringToHash(desc.toState));
        if (transition.to < 0) {
            report(label + " leads to an unknown state");
            continue;
        }
        bool valid = true;
        for (const auto& conditionDesc : desc.conditions) {
            Condition condition;
            condition.parameter = findParameter(StringToHash(conditionDesc.parameter));
            condition.mode = conditionDesc.mode;
            condition.threshold = conditionDesc.threshold;
            if (condition.parameter < 0) {
                report(label + " tests unknown parameter '" + conditionDesc.parameter + "'");
                // One unknown parameter drops the whole transition; without that condition it
                // would fire more readily than the scene data asks.
                valid = false;
                break;
            }
            transition.conditions.push_back(condition);
        }
        if (!valid) continue;
        // Such a transition would hold on every frame and leave its source state at once.
        if (transition.conditions.empty() && !desc.hasExitTime) {
            report(label + " has neither a condition nor an exit time");
            continue;
        }
        transition.hasExitTime = desc.hasExitTime;
        transition.exitTime = desc.exitTime;
        transition.duration = std::max(0.0f, desc.duration);
        // Each frame asks only the transitions that can leave the current state.
        if (transition.from < 0) t.anyStateTransitions.push_back(t.transitions.size());
        else t.states[static_cast<std::size_t>(transition.from)].transitions.push_back(t.transitions.size());
        // Must follow the index lists above, which recorded the size before this push as the new
        // transition's index.
        t.transitions.push_back(std::move(transition));
    }

    if (!t.states.empty() && !t.controller.defaultState.empty()) {
        t.start = findState(StringToHash(t.controller.defaultState));
        if (t.start < 0) {
            report("Animator default state '" + t.controller.defaultState + "' is unknown");
            // Falls back to the first state, so playback can still start.
            t.start = 0;
        }
    }
    // Machines sharing the old tables keep them alive through their own pointers, as does an
    // Advance that is sending events from them.
    tables_ = std::move(tables);
    StartFresh();
}

// Takes over the other machine's tables but none of its values or position. The context is cleared
// first, so repeated problems are logged without a name until SetContext supplies one.
void AnimatorStateMachine::ShareController(const AnimatorStateMachine& other) {
    context_.clear();
    tables_ = other.tables_;
    if (tables_)
        for (const std::string& problem : tables_->problems) Log::Error(problem, context_);
    StartFresh();
}

const AnimatorController& AnimatorStateMachine::Controller() const {
    static const AnimatorController none;
    return tables_ ? tables_->controller : none;
}

// Parameters at their defaults, in the default state from its start.
void AnimatorStateMachine::StartFresh() {
    parameters_.clear();
    current_ = -1;
    if (!tables_) return;
    // A private copy of the defaults: setting a value here leaves the shared tables and the other
    // machines untouched.
    parameters_.assign(tables_->parameters.begin(), tables_->parameters.end());
    if (!tables_->states.empty()) Enter(tables_->start, 0.0f, 0.0f);
}

int AnimatorStateMachine::FindParameter(int id) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].id == id) return static_cast<int>(i);
    return -1;
}

int AnimatorStateMachine::FindState(int hash) const {
    if (!tables_) return -1;
    for (std::size_t i = 0; i < tables_->states.size(); ++i)
        if (tables_->states[i].hash == hash) return static_cast<int>(i);
    return -1;
}

// Finds a parameter for the setters and getters. An unknown id or a different type gives a warning
// and null, so a setter then changes nothing and a getter returns zero or false.
const AnimatorStateMachine::Parameter* AnimatorStateMachine::ParameterFor(int id, std::string_view name,
                                                                          AnimatorParameterType type,
                                                                          const char* operation) const {
    const int index = FindParameter(id);
    if (index < 0) {
        const std::string label = NameOrHash(name, id);
        Log::Warning(std::string(operation) + ": parameter " + label + " does not exist", context_);
        return nullptr;
    }
    const Parameter& parameter = parameters_[static_cast<std::size_t>(index)];
    if (parameter.type != type) {
        Log::Warning(std::string(operation) + ": parameter '" + *parameter.name + "' is a " + TypeName(parameter.type),
                     context_);
        return nullptr;
    }
    return &parameter;
}

AnimatorStateMachine::Parameter* AnimatorStateMachine::ParameterFor(int id, std::string_view name,
                                                                    AnimatorParameterType type, const char* operation) {
    // The cast is sound because this overload runs only on a non-const machine, whose parameters_
    // are its own.
    return const_cast<Parameter*>(std::as_const(*this).ParameterFor(id, name, type, operation));
}

void AnimatorStateMachine::SetFloat(int id, float value, std::string_view name) {
    if (auto* p = ParameterFor(id, name, AnimatorParameterType::Float, "SetFloat")) p->f = value;
}
void AnimatorStateMachine::SetInteger(int id, int value, std::string_view name) {
    if (auto* p = ParameterFor(id, name, AnimatorParameterType::Int, "SetInteger")) p->i = value;
}
void AnimatorStateMachine::SetBool(int id, bool value, std::string_view name) {
    if (auto* p = ParameterFor(id, name, AnimatorParameterType::Bool, "SetBool")) p->b = value;
}
void AnimatorStateMachine::SetTrigger(int id, std::string_view name) {
    // A trigger lives in the same flag as a bool, which lets ConditionsHold test both alike. It
    // stays set until a transition that tests it is taken or ResetTrigger clears it.
    if (auto* p = ParameterFor(id, name, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}
void AnimatorStateMachine::ResetTrigger(int id, std::string_view name) {
    if (auto* p = ParameterFor(id, name, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}
float AnimatorStateMachine::GetFloat(int id, std::string_view name) const {
    const auto* p = ParameterFor(id, name, AnimatorParameterType::Float, "GetFloat");
    return p ? p->f : 0.0f;
}
int AnimatorStateMachine::GetInteger(int id, std::string_view name) const {
    const auto* p = ParameterFor(id, name, AnimatorParameterType::Int, "GetInteger");
    return p ? p->i : 0;
}
bool AnimatorStateMachine::GetBool(int id, std::string_view name) const {
    const auto* p = ParameterFor(id, name, AnimatorParameterType::Bool, "GetBool");
    return p && p->b;
}
bool AnimatorStateMachine::IsTriggerSet(int id, std::string_view name) const {
    const auto* p = ParameterFor(id, name, AnimatorParameterType::Trigger, "IsTriggerSet");
    return p && p->b;
}

// During a cross-fade this is already the target state, as Enter switches at once.
const std::string& AnimatorStateMachine::CurrentStateName() const {
    if (current_ < 0) return EmptyName();
    return tables_->controller.states[static_cast<std::size_t>(current_)].name;
}

int AnimatorStateMachine::CurrentStateHash() const {
    return current_ < 0 ? 0 : tables_->states[static_cast<std::size_t>(current_)].hash;
}

float AnimatorStateMachine::CurrentClipLength() const {
    return current_ < 0 ? 0.0f : tables_->controller.states[static_cast<std::size_t>(current_)].clipLength;
}

// A state without a clip name is matched by its own name. The first match wins, and an unknown
// clip gives 0.
float AnimatorStateMachine::ClipLength(std::string_view clipName) const {
    if (!tables_) return 0.0f;
    for (const auto& state : tables_->controller.states)
        if (state.clipName == clipName || (state.clipName.empty() && state.name == clipName)) return state.clipLength;
    return 0.0f;
}

bool AnimatorStateMachine::Play(int stateHash, float normalizedTime, std::string_view name) {
    return CrossFade(stateHash, 0.0f, normalizedTime, name);
}

bool AnimatorStateMachine::CrossFade(int stateHash, float durationSeconds, float normalizedTime,
                                     std::string_view name) {
    const int state = FindState(stateHash);
    if (state < 0) {
        const std::string label = NameOrHash(name, stateHash);
        Log::Warning("Animator has no state " + label, context_);
        return false;
    }
    // Continuing the state that already plays leaves its position and any running cross-fade
    // alone. An explicit time restarts it, even in the same state.
    if (normalizedTime == kContinue) {
        if (state == current_) return true;
        normalizedTime = 0.0f;
    }
    Enter(state, std::max(0.0f, durationSeconds), normalizedTime);
    return true;
}

// Makes a state current and places the event cursor to match the start time. The state index must
// be valid for the present tables.
void AnimatorStateMachine::Enter(int state, float duration, float normalizedTime) {
    current_ = state;
    // Changes even when the same state is entered again, which is how Advance notices that a
    // handler restarted playback.
    ++playId_;
    transitionRemaining_ = duration;
    cycle_ = 0.0;
    normalizedTime_ = std::max(0.0, static_cast<double>(normalizedTime));
    // Events before the start point belong to no pass of this play.
    const auto& desc = tables_->controller.states[static_cast<std::size_t>(state)];
    const auto& order = tables_->states[static_cast<std::size_t>(state)].eventOrder;
    // A looping clip may start in a later pass: 2.25 sets cycle_ to 2, so an event at 0.1 (due at
    // 2.1) is skipped and one at 0.5 is sent at 2.5. A clip that does not loop stays in pass 0.
    if (desc.loop && normalizedTime_ >= 1.0) cycle_ = std::floor(normalizedTime_);
    nextEvent_ = 0;
    // The tolerance keeps an event that lies exactly at the start point, so it is still sent.
    while (nextEvent_ < order.size() &&
           cycle_ + desc.events[order[nextEvent_]].normalizedTime < normalizedTime_ - kTimeTolerance)
        ++nextEvent_;
}

bool AnimatorStateMachine::ConditionsHold(const Transition& transition) const {
    // normalizedTime_ keeps growing across loops, so the exit time is a threshold and not a point
    // in each pass: with 0.9, a time of 0.5 fails and 1.3 passes.
    if (transition.hasExitTime && normalizedTime_ + kTimeTolerance < transition.exitTime) return false;
    for (const auto& condition : transition.conditions) {
        const Parameter& p = parameters_[static_cast<std::size_t>(condition.parameter)];
        // Ints are compared as floats, which is exact for magnitudes up to 16,777,216.
        const float value = p.type == AnimatorParameterType::Int ? static_cast<float>(p.i) : p.f;
        bool holds = false;
        switch (condition.mode) {
            case AnimatorConditionMode::If: holds = p.b; break;
            case AnimatorConditionMode::IfNot: holds = !p.b; break;
            case AnimatorConditionMode::Greater: holds = value > condition.threshold; break;
            case AnimatorConditionMode::Less: holds = value < condition.threshold; break;
            case AnimatorConditionMode::Equals: holds = value == condition.threshold; break;
            case AnimatorConditionMode::NotEqual: holds = value != condition.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

bool AnimatorStateMachine::TryTransitions() {
    // Any-state transitions first, then those of the current state, each in
    // declaration order; at most one is taken per frame.
    const Tables& t = *tables_;
    // Clears only the triggers that the taken transition tests; others stay set for a later frame.
    // Clearing waits until all conditions have held, so a failed attempt uses up no trigger.
    const auto take = [&](const Transition& transition) {
        for (const auto& condition : transition.conditions) {
            Parameter& p = parameters_[static_cast<std::size_t>(condition.parameter)];
            if (p.type == AnimatorParameterType::Trigger) p.b = false;
        }
        Enter(transition.to, transition.duration, 0.0f);
    };
    for (const std::size_t index : t.anyStateTransitions) {
        const Transition& transition = t.transitions[index];
        // Without the check against the current state, a bool condition that stays true would
        // restart the state on every frame.
        if (transition.to == current_ || !ConditionsHold(transition)) continue;
        take(transition);
        return true;
    }
    for (const std::size_t index : t.states[static_cast<std::size_t>(current_)].transitions) {
        const Transition& transition = t.transitions[index];
        // Here a transition may lead back to its own state, which then restarts.
        if (!ConditionsHold(transition)) continue;
        take(transition);
        return true;
    }
    return false;
}

// Transitions are tested before time moves, so a new state receives the whole dt, while an exit
// time reached now is acted on in the next step. With a 1 s clip, exit time 1 and dt 0.5, the
// third step leaves the state.
void AnimatorStateMachine::Step(float dt, const EventSink& sink) {
    if (current_ < 0) return;
    TryTransitions();
    Advance(dt, sink);
    // Counts in the dt passed in, regardless of the state's own speed: a fade of 0.25 with dt 0.1
    // goes to 0.15, 0.05 and then 0.
    if (transitionRemaining_ > 0.0f) transitionRemaining_ = std::max(0.0f, transitionRemaining_ - dt);
}

// Moves the current clip forward and sends each event passed on the way, in time order.
void AnimatorStateMachine::Advance(float dt, const EventSink& sink) {
    const Tables* tables = tables_.get();
    const auto& desc = tables->controller.states[static_cast<std::size_t>(current_)];
    const State& state = tables->states[static_cast<std::size_t>(current_)];
    float speed = desc.speed;
    // Multiplies the state's constant speed: 2 with a parameter of 0.5 plays at 1.
    if (state.speedParameter >= 0) speed *= parameters_[static_cast<std::size_t>(state.speedParameter)].f;
    // A negative speed holds the clip where it is; clips do not play backwards here.
    const double step = std::max(0.0, static_cast<double>(dt) * speed);
    // An instant clip is at its end after the first step, even when step is 0, and each moving
    // frame adds a whole pass. Otherwise time is divided by the length: dt 0.5 at speed 2 on a 4 s
    // clip adds 0.25.
    if (desc.clipLength <= 0.0f)
        normalizedTime_ = std::max(normalizedTime_ + (step > 0.0 ? 1.0 : 0.0), 1.0);
    else
        normalizedTime_ += step / desc.clipLength;

    const std::uint64_t play = playId_;
    const auto& order = state.eventOrder;
    // Held from the first event on: a handler may give this machine another
    // controller. Most frames send none, and the count's atomic update in
    // every animator's step was a visible part of a frame.
    std::shared_ptr<const Tables> held;
    // Catches up over several passes in a long frame: for a looping clip with one event at 0.5,
    // moving from 0.4 to 2.6 sends it three times, for 0.5, 1.5 and 2.5. An empty list must stay
    // out, as a looping clip would never leave the loop.
    while (!order.empty()) {
        if (nextEvent_ >= order.size()) {
            if (!desc.loop) break;
            nextEvent_ = 0;
            cycle_ += 1.0;
        }
        const AnimationEvent& event = desc.events[order[nextEvent_]];
        // The cursor stays on this event, so the next frame resumes with it.
        if (cycle_ + event.normalizedTime > normalizedTime_ + kTimeTolerance) break;
        // Moved on before the handler runs: Enter may set the cursor for a new state, and an
        // increment afterwards would skip an event there.
        ++nextEvent_;
        if (!held) held = tables_;
        if (sink) sink(event);
        // The position and cursor now belong to the new play, while desc and order still describe
        // the old one, so going on would mix the two.
        if (playId_ != play) return;  // the handler started another state
    }
}

}  // namespace Engine
