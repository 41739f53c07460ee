#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Subscription.h"
#include "framework/modules/foundation/AsyncCoreService.h"
#include "framework/modules/foundation/Semaphore.h"
#include "framework/modules/services_facade/ActivityConfig.h"
#include "framework/modules/services_facade/IActivityService.h"

namespace Lumora {

// The default activity mode. The first Enter switches it on (the activity
// state of the state service, else the UI's activity window, else nothing
// but a log line), the last Exit switches it off; callers that arrive while a
// switch is on its way are answered together when it ends.
class ActivityService : public AsyncCoreService, public IActivityService {
public:
    ActivityService() = default;
    ActivityService(const ActivityService&) = delete;
    ActivityService& operator=(const ActivityService&) = delete;
    // A window show or hide still on its way must not reach a service that is gone.
    ~ActivityService() override { *alive_ = false; }

    bool IsEntered() const override { return entered_ && entered_->IsLocked(); }
    void Enter(bool withTransition, std::function<void(bool)> callback) override;
    void Exit(bool withTransition, std::function<void(bool)> callback) override;
    using IActivityService::Enter;
    using IActivityService::Exit;

protected:
    void InitializeService(std::function<void(bool)> callback) override;
    void DeinitializeService(std::function<void()> callback) override;

private:
    using Callbacks = std::vector<std::function<void(bool)>>;

    void SwitchOn();
    void EnterActivityState();
    void ShowWindow();
    void HideWindowAndLeave();
    void LeaveState();
    void FinishEntering(bool result);
    void CallExitCallbacks(bool result);
    void OnActiveStateChanged(std::string_view previous);
    void OnStateServiceStarted(bool success);
    static void CallAll(Callbacks callbacks, bool result);

    std::shared_ptr<Config::ActivityConfig> config_;
    Callbacks enterCallback_;
    bool enterWithTransition_ = true;
    Callbacks exitCallback_;
    bool isAwaitingStateTransition_ = false;
    bool isAwaitingStateMachineStartup_ = false;
    bool isAwaitingStateTransitionDuringExit_ = false;
    bool lastExitStateWithTransition_ = true;
    bool wasActivityStateAborted_ = false;
    bool isLeavingState_ = false;
    std::unique_ptr<Semaphore> entered_ = std::make_unique<Semaphore>();
    bool isEntering_ = false;
    std::vector<Engine::Subscription> subscriptions_;
    // Cleared when the service stops or goes away; window answers check it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Which show the window's answer belongs to: an exit may have ended the entry meanwhile.
    std::uint64_t showSerial_ = 0;
};

}  // namespace Lumora
