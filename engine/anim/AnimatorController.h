#pragma once
// The scene-data description of an animation state machine: parameters,
// states with their clip timing and events, and the transitions between them.
// Plain records so a scene builder or a data file can fill them in.
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace Engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
    ENGINE_FIELDS(AnimatorParameter, name, type, defaultFloat, defaultInt, defaultBool)
};

// A call made by a clip when its playback reaches `normalizedTime` (0 = clip
// start, 1 = clip end). The handler registered under `functionName` receives
// the record with its optional arguments.
struct AnimationEvent {
    float normalizedTime = 0.0f;
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
    ENGINE_FIELDS(AnimationEvent, normalizedTime, functionName, intParameter, floatParameter, stringParameter)
};

struct AnimatorState {
    std::string name;
    std::string clipName;  // empty: the clip is named like the state
    float clipLength = 1.0f;  // seconds at speed 1; 0 or less plays as an instant clip
    bool loop = false;
    float speed = 1.0f;  // constant multiplier of the state
    std::string speedParameter;  // float parameter multiplying the speed; empty: none
    std::vector<AnimationEvent> events;
    ENGINE_FIELDS(AnimatorState, name, clipName, clipLength, loop, speed, speedParameter, events)
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// `If` on a trigger or bool parameter means "is set"; the numeric modes compare
// a float or int parameter with `threshold`.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
    ENGINE_FIELDS(AnimatorCondition, parameter, mode, threshold)
};

// A transition from `fromState` (empty: from any state) to `toState`, taken
// when all conditions hold and, with `hasExitTime`, once the source state has
// played to `exitTime` (normalised). `duration` is the cross-fade in seconds.
// A transition needs at least one condition or an exit time.
struct AnimatorTransition {
    std::string fromState;
    std::string toState;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    ENGINE_FIELDS(AnimatorTransition, fromState, toState, conditions, hasExitTime, exitTime, duration)
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state
    ENGINE_FIELDS(AnimatorController, parameters, states, transitions, defaultState)
};

}  // namespace Engine
