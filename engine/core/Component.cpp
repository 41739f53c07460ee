/*
 * Forwards a component's requests to its owning object and to the world's routine scheduler and
 * delayed calls. The component passes itself along when it starts or schedules work, which lets
 * StopAllRoutines and CancelInvoke later end everything that belongs to it. Of the functions here
 * that use owner_ directly, SetEnabled alone accepts a component not yet bound to an object.
 */
#include "engine/core/Component.h"

#include <atomic>

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/RoutineScheduler.h"

namespace Engine {

std::size_t Detail::NextCastSlot() {
    static std::atomic<std::size_t> next{0};
    // Relaxed order is enough: callers need distinct numbers, and no other data is published with
    // them.
    return next.fetch_add(1, std::memory_order_relaxed);
}


namespace Detail {

std::string DemangleTypeName(const char* mangled) {
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string result = (status == 0 && plain != nullptr) ? plain : mangled;
    // __cxa_demangle returns a malloc'd buffer, already copied into result here; after a failure
    // the pointer is null, which free accepts.
    std::free(plain);
    return result;
}

}  // namespace Detail

Component::~Component() = default;

const std::string& Component::name() const { return owner_->name(); }

const std::string& Component::typeName() const {
    static const std::string base = "Component";
    return type_ != nullptr ? type_->name : base;
}

bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Without an object only the flag changes; otherwise the world is told once the new value is
    // stored.
    if (owner_ != nullptr) owner_->world().RefreshComponent(*this);
}

// The default bodies mark the component so the world drops it from the frame
// lists after this first call.
void Component::Update() { defaultHookHit_ = true; }

// Sets the same flag as Update, so the flag alone does not tell which default body ran.
void Component::LateUpdate() { defaultHookHit_ = true; }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner_->activeInHierarchy()) {
        Log::Error("Routine could not be started because the game object '" + owner_->name() + "' is inactive",
                   owner_->name());
        return {};
    }
    return world().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { world().routines().Stop(handle); }

void Component::StopAllRoutines() { world().routines().StopAll(*this); }

InvokeHandle Component::Invoke(float seconds, Callback fn) {
    return world().delayedCalls().Schedule(*this, seconds, std::move(fn), false);
}

InvokeHandle Component::InvokeRealtime(float seconds, Callback fn) {
    return world().delayedCalls().Schedule(*this, seconds, std::move(fn), true);
}

InvokeHandle Component::InvokeRepeating(float delaySeconds, float repeatSeconds, Callback fn) {
    // Negated so that NaN is refused too; a plain `<= 0` test would let it through.
    if (!(repeatSeconds > 0.0f)) throw std::invalid_argument("InvokeRepeating: the interval must be > 0");
    return world().delayedCalls().Schedule(*this, delaySeconds, std::move(fn), false, repeatSeconds);
}

void Component::CancelInvoke() { world().delayedCalls().CancelAll(*this); }

}  // namespace Engine
