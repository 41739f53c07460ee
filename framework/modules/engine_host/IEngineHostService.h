/*
 * Declares how framework services hook into engine callbacks, run routines and schedule calls
 * without knowing the host component. A scheduled call is known by the token it returned, a
 * routine by its handle, and each has its own way to be stopped.
 */
#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "engine/time/Routine.h"
#include "framework/modules/foundation/ICoreService.h"

namespace Lumora::Host {

// Identifies one delayed call (callbacks have no equality to cancel by).
struct InvokeToken {
    // Zero means no call; the service counts up before handing out an id, so the first real one is
    // 1.
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const InvokeToken&) const = default;
};

// Engine callbacks, timed routines and delayed calls for framework services.
// Keyed under "servicesFacade/servicesConfig/engineHostServiceType".
class IEngineHostService : public virtual ICoreService {
public:
    static constexpr const char* TypeKey = "servicesFacade/servicesConfig/engineHostServiceType";
    static constexpr const char* DefaultType = "Lumora.Host.EngineHostService";

    virtual Engine::Event<>& Update() = 0;
    virtual Engine::Event<>& LateUpdate() = 0;
    virtual Engine::Event<bool>& ApplicationPause() = 0;
    virtual Engine::Event<bool>& ApplicationFocus() = 0;
    virtual Engine::Event<>& ApplicationQuit() = 0;
    virtual Engine::Event<>& Disable() = 0;

    virtual InvokeToken InvokeAfterRealtime(std::function<void()> callback, float time) = 0;
    // Counts scaled time, so a positive delay stands still at time scale 0 while
    // InvokeAfterRealtime goes on.
    virtual InvokeToken InvokeAfter(std::function<void()> callback, float time) = 0;
    // A token whose call has already fired matches nothing and only logs a warning.
    virtual void CancelInvokeAfter(InvokeToken token) = 0;

    virtual Engine::RoutineHandle StartRoutine(Engine::Routine routine) = 0;
    // The callback receives the same handle that is returned here, once that routine has ended.
    virtual Engine::RoutineHandle StartRoutine(Engine::Routine routine,
                                               std::function<void(const Engine::RoutineHandle&)> callback) = 0;
    virtual void StopRoutine(const Engine::RoutineHandle& routine) = 0;
};

// The contract's former name.
class IEngineHostModule : public virtual IEngineHostService {};

}  // namespace Lumora::Host
