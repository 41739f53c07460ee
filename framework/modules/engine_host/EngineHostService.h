#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/modules/engine_host/EngineHostBehaviour.h"
#include "framework/modules/engine_host/IEngineHostService.h"
#include "framework/modules/foundation/CoreService.h"

namespace Engine {
class World;
}

namespace Lumora::Host {

class EngineHostService : public CoreService, public virtual IEngineHostService {
public:
    EngineHostService() = default;
    // The world whose frames drive the host (the service host sets it before starting services).
    explicit EngineHostService(Engine::World& world) : world_(&world) {}
    void SetWorld(Engine::World* world) { world_ = world; }

    Engine::Event<>& Update() override { return events_->updateEvent; }
    Engine::Event<>& LateUpdate() override { return events_->lateUpdateEvent; }
    Engine::Event<bool>& ApplicationPause() override { return events_->applicationPauseEvent; }
    Engine::Event<bool>& ApplicationFocus() override { return events_->applicationFocusEvent; }
    Engine::Event<>& ApplicationQuit() override { return events_->applicationQuitEvent; }
    Engine::Event<>& Disable() override { return events_->disableEvent; }

    // The callback runs once, in the first frame that begins with the
    // accumulated frame times (scaled, or real) at or above `time`; never in
    // the frame of the call. A time of 0 or less runs it next frame; a time
    // that is not a number is an error (logged, an empty token).
    InvokeToken InvokeAfterRealtime(std::function<void()> callback, float time) override;
    InvokeToken InvokeAfter(std::function<void()> callback, float time) override;
    void CancelInvokeAfter(InvokeToken token) override;

    // Nothing (an empty handle) while the host object does not exist.
    Engine::RoutineHandle StartRoutine(Engine::Routine routine) override;
    Engine::RoutineHandle StartRoutine(Engine::Routine routine,
                                       std::function<void(const Engine::RoutineHandle&)> callback) override;
    void StopRoutine(const Engine::RoutineHandle& routine) override;

    EngineHostBehaviour* Behaviour() const { return behaviour_.Get(); }

protected:
    void InitializeService() override;
    void DeinitializeService() override;

private:
    InvokeToken Delay(std::function<void()> callback, float time, bool realtime);
    Engine::Routine Wrap(Engine::Routine routine, std::function<void(const Engine::RoutineHandle&)> callback,
                         std::shared_ptr<Engine::RoutineHandle> inner);
    Engine::Routine Timed(std::function<void()> callback, float time, bool realtime, InvokeToken token);

    Engine::World* world_ = nullptr;
    std::shared_ptr<EngineHostEvents> events_ = std::make_shared<EngineHostEvents>();
    Engine::Ref<EngineHostBehaviour> behaviour_;
    // Routine started with a callback -> the wrapper running it.
    std::vector<std::pair<Engine::RoutineHandle, Engine::RoutineHandle>> callbackCoroutinesMap_;
    // Pending delayed call -> its timed routine.
    std::vector<std::pair<InvokeToken, Engine::RoutineHandle>> invokeAfterCallbackMap_;
    std::uint64_t lastToken_ = 0;
};

}  // namespace Lumora::Host
