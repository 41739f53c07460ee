/*
 * Runs routines and delayed calls on a component attached to a host object in the world. A delayed
 * call is a Timed routine started with a callback, so it passes through Delay, StartRoutine and
 * Wrap, and has an entry in both maps while pending. Each entry is added with an empty handle
 * first and gets the real one once the start call returns. Without the host object, nothing is
 * started.
 */
#include "framework/modules/engine_host/EngineHostService.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/RoutineWaits.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora::Host {

void EngineHostService::InitializeService() {
    if (world_ == nullptr) {
        Log::Error("EngineHostService has no world to run in: engine events, routines and delayed calls stay off.");
        FailInitialization();
        return;
    }
    Engine::GameObject& host = world_->CreateGameObject("EngineHost");
    behaviour_ = &host.AddComponent<EngineHostBehaviour>(events_);
    world_->DontDestroyOnLoad(host);
}

void EngineHostService::DeinitializeService() {
    EngineHostBehaviour* behaviour = behaviour_.Get();
    if (behaviour == nullptr) return;
    // Stopped routines do not reach the lines that erase their own entries, so both maps are
    // cleared by hand. lastToken_ keeps counting, so a token from before a restart cannot match a
    // new call.
    behaviour->StopAllRoutines();
    callbackCoroutinesMap_.clear();
    invokeAfterCallbackMap_.clear();
    world_->Destroy(behaviour->gameObject());
    behaviour_ = nullptr;
}

Engine::RoutineHandle EngineHostService::StartRoutine(Engine::Routine routine) {
    EngineHostBehaviour* behaviour = behaviour_.Get();
    if (behaviour == nullptr) return {};
    return behaviour->StartRoutine(std::move(routine));
}

Engine::RoutineHandle EngineHostService::StartRoutine(Engine::Routine routine,
                                                      std::function<void(const Engine::RoutineHandle&)> callback) {
    EngineHostBehaviour* behaviour = behaviour_.Get();
    if (behaviour == nullptr) return {};
    auto inner = std::make_shared<Engine::RoutineHandle>();
    Engine::RoutineHandle wrapper = behaviour->StartRoutine(Wrap(std::move(routine), std::move(callback), inner));
    // By now Wrap must have run up to its wait, since it sets *inner and adds the entry. If the
    // routine has already finished and the entry is gone, the loop changes nothing.
    for (auto& [routineHandle, wrapperHandle] : callbackCoroutinesMap_) {
        if (routineHandle == *inner) wrapperHandle = wrapper;
    }
    return *inner;
}

Engine::Routine EngineHostService::Wrap(Engine::Routine routine,
                                        std::function<void(const Engine::RoutineHandle&)> callback,
                                        std::shared_ptr<Engine::RoutineHandle> inner) {
    *inner = behaviour_->StartRoutine(std::move(routine));
    const Engine::RoutineHandle handle = *inner;
    callbackCoroutinesMap_.emplace_back(handle, Engine::RoutineHandle{});
    co_await Engine::WaitFor(handle);
    // The entry goes before the callback runs, so a callback that stops this same handle finds no
    // wrapper and does not stop the one it is running in.
    std::erase_if(callbackCoroutinesMap_, [&](const auto& entry) { return entry.first == handle; });
    if (callback) callback(handle);
}

void EngineHostService::StopRoutine(const Engine::RoutineHandle& routine) {
    EngineHostBehaviour* behaviour = behaviour_.Get();
    if (behaviour == nullptr) return;
    for (auto it = callbackCoroutinesMap_.begin(); it != callbackCoroutinesMap_.end(); ++it) {
        if (it->first == routine) {
            // Copied because the erase invalidates the iterator. The wrapper is stopped too, so
            // none is left waiting on a stopped routine with its callback still to run.
            const Engine::RoutineHandle wrapper = it->second;
            callbackCoroutinesMap_.erase(it);
            behaviour->StopRoutine(wrapper);
            break;
        }
    }
    behaviour->StopRoutine(routine);
}

Engine::Routine EngineHostService::Timed(std::function<void()> callback, float time, bool realtime, InvokeToken token) {
    float progress = 0.0f;
    while (progress < 1.0f) {
        // A delay of zero or less would be 0/0 at time scale 0: it simply waits one frame.
        if (time <= 0.0f) {
            progress = 1.0f;
        } else {
            const Engine::Time& clock = world_->time();
            // Progress is a fraction of the delay: with time 0.5 and frames of 0.2 it goes 0.4,
            // 0.8, 1.2. The wait after the third step still applies, so the callback runs one
            // frame later.
            progress += (realtime ? clock.unscaledDeltaTime() : clock.deltaTime()) / time;
        }
        co_await Engine::NextFrame();
    }
    // Fired: from here on a cancel has nothing left to cancel, in this frame too.
    std::erase_if(invokeAfterCallbackMap_, [&](const auto& entry) { return entry.first == token; });
    callback();
}

InvokeToken EngineHostService::Delay(std::function<void()> callback, float time, bool realtime) {
    if (!callback) return {};
    // NaN would make progress NaN, end the loop after one pass and fire the call in the next
    // frame.
    if (std::isnan(time)) {
        Log::Error("Cannot delay a call by a time that is not a number; it will not be called.");
        return {};
    }
    if (behaviour_.Get() == nullptr) return {};
    const InvokeToken token{++lastToken_};
    // Added before the routine starts, so that Timed finds its entry to erase whenever it fires.
    invokeAfterCallbackMap_.emplace_back(token, Engine::RoutineHandle{});
    const Engine::RoutineHandle handle =
        StartRoutine(Timed(std::move(callback), time, realtime, token), [this, token](const Engine::RoutineHandle&) {
            std::erase_if(invokeAfterCallbackMap_, [&](const auto& entry) { return entry.first == token; });
        });
    for (auto& [key, routine] : invokeAfterCallbackMap_) {
        if (key == token) routine = handle;
    }
    return token;
}

InvokeToken EngineHostService::InvokeAfterRealtime(std::function<void()> callback, float time) {
    return Delay(std::move(callback), time, true);
}

InvokeToken EngineHostService::InvokeAfter(std::function<void()> callback, float time) {
    return Delay(std::move(callback), time, false);
}

void EngineHostService::CancelInvokeAfter(InvokeToken token) {
    for (auto it = invokeAfterCallbackMap_.begin(); it != invokeAfterCallbackMap_.end(); ++it) {
        if (it->first == token) {
            const Engine::RoutineHandle routine = it->second;
            invokeAfterCallbackMap_.erase(it);
            // The handle is that of the inner routine, which StopRoutine uses to find and stop its
            // wrapper.
            StopRoutine(routine);
            return;
        }
    }
    Log::Warning("Could not find delegate. Impossible to cancel invokation.");
}

}  // namespace Lumora::Host
