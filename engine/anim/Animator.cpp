#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace Engine {

Animator::Animator(AnimatorController controller) { machine_.SetController(std::move(controller)); }

Animator::Animator(const Animator& other)
    : Component(other), handlers_(other.handlers_), speed_(other.speed_), unscaledTime_(other.unscaledTime_) {
    machine_.SetController(other.machine_.Controller());
}

void Animator::SetController(AnimatorController controller) {
    machine_.SetController(std::move(controller), name());
}

void Animator::OnEvent(std::string_view functionName, EventHandler handler) {
    if (!handler) throw std::invalid_argument("Animator::OnEvent: handler is empty");
    handlers_.emplace_back(StringToHash(functionName), std::move(handler));
}

void Animator::RemoveEventHandlers(std::string_view functionName) {
    const int id = StringToHash(functionName);
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

void Animator::OnEnable() {
    machine_.SetContext(name());
    world().GetSystem<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
    if (auto* system = world().FindSystem<AnimatorSystem>()) system->Remove(*this);
}

void Animator::Step(float dt) {
    machine_.Step(dt * speed_, [this](const AnimationEvent& event) { Deliver(event); });
}

void Animator::Deliver(const AnimationEvent& event) {
    const int id = StringToHash(event.functionName);
    std::vector<EventHandler> matching;
    for (const auto& [handlerId, handler] : handlers_)
        if (handlerId == id) matching.push_back(handler);
    if (matching.empty()) {
        Log::Error("Animation event '" + event.functionName + "' of state '" + currentStateName() + "' has no receiver",
                   name());
        return;
    }
    for (const auto& handler : matching) {
        try {
            handler(event);
        } catch (const std::exception& error) {
            Log::Exception(error, name());
        }
    }
}

}  // namespace Engine
