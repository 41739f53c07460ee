/*
 * Connects an animation state machine to an object: while enabled, the component is registered
 * with the AnimatorSystem, and each Step passes scaled time to the machine, which calls back into
 * Deliver for every clip event that falls due. Handlers are kept under the hash of their function
 * name in a shared list that is replaced rather than edited while a delivery holds it.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace Engine {

std::shared_ptr<Animator::HandlerList> Animator::MakeHandlerList(const HandlerList& from) {
    return std::allocate_shared<HandlerList>(Detail::RecyclingAllocator<HandlerList>(), from);
}

Animator::Animator(AnimatorController controller) { machine_.SetController(std::move(controller)); }

Animator::Animator(const Animator& other)
    // Own copies: the handlers' references are remapped into the clone.
    : Component(other),
      handlers_(other.handlers_ ? MakeHandlerList(*other.handlers_) : nullptr),
      speed_(other.speed_), unscaledTime_(other.unscaledTime_) {
    // The copy shares the built tables, while its parameters and current state start from the
    // defaults.
    machine_.ShareController(other.machine_);
}

void Animator::SetController(AnimatorController controller) {
    machine_.SetController(std::move(controller), name());
}

void Animator::OnEvent(std::string_view functionName, EventHandler handler) {
    if (!handler) throw std::invalid_argument("Animator::OnEvent: handler is empty");
    WritableHandlers().emplace_back(StringToHash(functionName), std::move(handler));
}

void Animator::RemoveEventHandlers(std::string_view functionName) {
    const int id = StringToHash(functionName);
    auto named = [id](const auto& entry) { return entry.first == id; };
    // Looks before asking for a writable list, so that removing an unregistered name neither
    // creates nor copies one.
    if (!handlers_ || std::none_of(handlers_->begin(), handlers_->end(), named)) return;
    std::erase_if(WritableHandlers(), named);
}

// Copy on write: Deliver holds a second reference while handlers run, so a count above one means
// that the list must not be changed in place.
Animator::HandlerList& Animator::WritableHandlers() {
    if (!handlers_) {
        handlers_ = MakeHandlerList({});
    } else if (handlers_.use_count() > 1) {
        handlers_ = MakeHandlerList(*handlers_);  // an event is running over the current one
    }
    return *handlers_;
}

void Animator::OnEnable() {
    machine_.SetContext(name());
    world().GetSystem<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
    if (auto* system = world().FindSystem<AnimatorSystem>()) system->Remove(*this);
}

void Animator::Step(float dt) {
    // The speed scales cross-fade time as well as clip time; at 0 the machine still tests its
    // transitions.
    machine_.Step(dt * speed_, [this](const AnimationEvent& event) { Deliver(event); });
}

void Animator::Deliver(const AnimationEvent& event) {
    const int id = StringToHash(event.functionName);
    const std::shared_ptr<const HandlerList> list = handlers_;  // keeps it whole under the handlers
    const bool heard = list && std::any_of(list->begin(), list->end(), [id](const auto& e) { return e.first == id; });
    if (!heard) {
        Log::Error("Animation event '" + event.functionName + "' of state '" + currentStateName() + "' has no receiver",
                   name());
        return;
    }
    // Handlers run in the order they were registered. Each has its own try block, so one that
    // throws a std::exception is logged and the later ones still run.
    for (const auto& [handlerId, handler] : *list) {
        if (handlerId != id) continue;
        try {
            handler(event);
        } catch (const std::exception& error) {
            Log::Exception(error, name());
        }
    }
}

}  // namespace Engine
