/*
 * Runs a shared activity mode that several callers may enter and exit. A semaphore counts the
 * entries: the first Enter starts the work, and the Exit that brings the count to zero ends it.
 * Entering goes through the activity state when there is a state service, waiting for startup or a
 * running transition, and then shows the window; exiting hides the window and leaves the state.
 * Callbacks are queued while an entry or exit is under way and answered together when it settles,
 * and state events pick up the step that was left waiting.
 */
#include "framework/modules/services_facade/ActivityService.h"

#include <string>
#include <utility>

#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora {
namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

void ActivityService::InitializeService(std::function<void(bool)> callback) {
    // Window callbacks hold a copy of this flag and may arrive after shutdown; DeinitializeService
    // turns it false so that late answers are ignored.
    alive_ = std::make_shared<bool>(true);
    auto config = Core::Config();
    config_ = config ? config->GetConfigNode<Config::ActivityConfig>(Config::ActivityConfig::ConfigKey)
                     : std::make_shared<Config::ActivityConfig>();
    entered_ = std::make_unique<Semaphore>();
    if (auto states = Core::GetService<IStateService>()) {
        subscriptions_.push_back(
            states->ActiveStateChanged().Subscribe([this](std::string_view previous) { OnActiveStateChanged(previous); }));
        subscriptions_.push_back(states->StartSucceeded().Subscribe([this](bool success) { OnStateServiceStarted(success); }));
    }
    if (auto plugins = Core::GetService<IPluginsService>()) {
        // Touch events use the same counter as direct calls, so each disable has to be matched by
        // an enable before the activity can end.
        subscriptions_.push_back(plugins->DisableAllTouches().Subscribe([this] { Enter(); }));
        subscriptions_.push_back(plugins->EnableAllTouches().Subscribe([this] { Exit(); }));
    }
    callback(true);
}

void ActivityService::DeinitializeService(std::function<void()> callback) {
    // Events are cut off before anyone is answered, so a state change set off by one of the
    // callbacks below no longer reaches this service.
    subscriptions_.clear();
    *alive_ = false;
    // Callers still waiting get their answer: the activity did not happen.
    isEntering_ = false;
    isAwaitingStateMachineStartup_ = false;
    isAwaitingStateTransition_ = false;
    isAwaitingStateTransitionDuringExit_ = false;
    // The exchange empties the member before the calls, so a callback that calls Enter or Exit
    // queues into a fresh list.
    CallAll(std::exchange(enterCallback_, {}), false);
    CallAll(std::exchange(exitCallback_, {}), false);
    callback();
}

void ActivityService::CallAll(Callbacks callbacks, bool result) {
    for (auto& callback : callbacks)
        if (callback) callback(result);
}

void ActivityService::Enter(bool withTransition, std::function<void(bool)> callback) {
    Log::Info("Activity Enter");
    enterWithTransition_ = withTransition;
    entered_->Raise();
    if (isAwaitingStateTransitionDuringExit_) {
        // The exit that waited is called off: the activity simply stays on.
        isAwaitingStateTransitionDuringExit_ = false;
        CallExitCallbacks(false);
        if (callback) callback(true);
        return;
    }
    // Enter, Enter, Exit leaves the count at 1 and the activity on. A nested caller joins the
    // queue while the first entry is still under way; otherwise it is answered at once.
    if (entered_->Value() > 1) {
        Log::Info("Activity was already entered. Raising entered state to '" + std::to_string(entered_->Value()) + "'");
        if (isEntering_) enterCallback_.push_back(std::move(callback));
        else if (callback) callback(true);
        return;
    }
    isEntering_ = true;
    enterCallback_.push_back(std::move(callback));
    SwitchOn();
}

void ActivityService::SwitchOn() {
    if (Core::GetService<IStateService>()) EnterActivityState();
    else ShowWindow();
}

// Can run several times for one entry: each wait sets a flag and returns, and the matching state
// event calls it again, so all conditions are checked afresh.
void ActivityService::EnterActivityState() {
    auto states = Core::GetService<IStateService>();
    if (!states) {
        ShowWindow();
        return;
    }
    if (states->IsShuttingDown()) {
        Log::Warning("Activity attempting to enter activity state while state machine is shutting down. This is a "
                         "prohibited action.");
        isAwaitingStateMachineStartup_ = true;
        return;
    }
    if (!states->IsStarted()) {
        Log::Info("Activity awaiting for state machine startup.");
        isAwaitingStateMachineStartup_ = true;
        return;
    }
    if (states->IsSwitchingStates()) {
        Log::Info("Activity awaiting for end of state transition.");
        isAwaitingStateTransition_ = true;
        return;
    }
    if (config_->activityStateKey.empty()) {
        Log::Error("Activity State in activity config is not configured. Check ActivityConfig.");
        return;
    }
    Log::Info("Enter ActivityState '" + config_->activityStateKey + "'");
    // The window is not shown here; OnActiveStateChanged does that once this state is reported
    // active.
    states->EnterState(config_->activityStateKey);
}

void ActivityService::OnStateServiceStarted(bool) {
    if (!isAwaitingStateMachineStartup_) return;
    isAwaitingStateMachineStartup_ = false;
    EnterActivityState();
}

void ActivityService::OnActiveStateChanged(std::string_view previous) {
    auto states = Core::GetService<IStateService>();
    if (!states) return;
    // Pending work comes first: a waiting entry or exit takes this event whole, and the checks on
    // the active state below are skipped.
    if (isAwaitingStateTransition_) {
        isAwaitingStateTransition_ = false;
        EnterActivityState();
        return;
    }
    if (isAwaitingStateTransitionDuringExit_) {
        isAwaitingStateTransitionDuringExit_ = false;
        HideWindowAndLeave();
        return;
    }
    const std::string& key = config_->activityStateKey;
    if (states->ActiveStateId() == key) {
        Log::Info("ActivityState became active over '" + std::string(previous) + "'");
        if (!IsEntered()) {
            Log::Warning("Activity State became active without use of Core.Activity service. This is not "
                             "recommended.Use 'Core.Activity.Enter' instead of manipulating ActivityState yourself.");
            LeaveState();
            return;
        }
        ShowWindow();
        return;
    }
    // The state was left by someone else while callers still hold the activity, so it is entered
    // again; isLeavingState_ keeps an exit made by LeaveState from looking like this.
    if (previous == key && IsEntered() && !isLeavingState_) {
        Log::Info("ActivityState exited. It will be resumed once next state is loaded.");
        wasActivityStateAborted_ = true;
        EnterActivityState();
    }
}

void ActivityService::ShowWindow() {
    Log::Info("Activity show ActivityWindow");
    auto ui = Core::GetService<IUIService>();
    if (!ui || !ui->HasActivityWindow()) {
        Log::Info("Activity cannot show ActivityWindow. Reporting successful show anyways.");
        FinishEntering(true);
        return;
    }
    auto alive = alive_;
    // Each show gets its own number: if Exit cuts show 5 short it raises showSerial_ to 6, and the
    // answer still carrying 5 is dropped.
    const std::uint64_t serial = ++showSerial_;
    ui->ShowActivityWindow(enterWithTransition_, [this, alive, serial](bool shown) {
        // The alive flag is tested first, before any member is read.
        if (!*alive || serial != showSerial_ || !isEntering_) return;
        if (shown) {
            FinishEntering(true);
        } else if (IsEntered()) {
            Log::Error("Something is interfering with ActivityWindow while Activity is using it. This should never happen!");
            FinishEntering(false);
        }
    });
}

void ActivityService::FinishEntering(bool result) {
    Log::Info(std::string("Activity finish entering with result '") + BoolText(result) + "'");
    // Cleared before the callbacks, so a nested Enter made from one of them is answered at once
    // instead of waiting in the queue.
    isEntering_ = false;
    CallAll(std::exchange(enterCallback_, {}), result);
}

void ActivityService::Exit(bool withTransition, std::function<void(bool)> callback) {
    Log::Info("Activity Exit");
    exitCallback_.push_back(std::move(callback));
    // Checked before releasing, whatever the exception policy says.
    if (!IsEntered()) {
        Log::Error("Trying to exit Activity when it was not entered.\n Semaphore exception: Value is 0 when trying to release");
        CallExitCallbacks(false);
        return;
    }
    entered_->Release();
    // Only the last exit goes on; the callbacks of earlier ones stay queued and are answered with
    // it.
    if (entered_->IsLocked()) {
        Log::Info("Activity entered state released. Current entered state is '" + std::to_string(entered_->Value()) + "'");
        return;
    }
    lastExitStateWithTransition_ = withTransition;
    // Entry is still parked, so clearing the flags cancels it without touching the window or the
    // state; entering callers hear false and exiting ones true.
    if (isAwaitingStateMachineStartup_ || isAwaitingStateTransition_) {
        Log::Info(isAwaitingStateMachineStartup_ ? "Exit Activity during state during state machine startup wait"
                                                     : "Exit Activity during state transition wait");
        isAwaitingStateMachineStartup_ = false;
        isAwaitingStateTransition_ = false;
        FinishEntering(false);
        CallExitCallbacks(true);
        return;
    }
    if (isEntering_) {
        // The last exit came before the window finished showing: that entry did not happen.
        Log::Info("Exit Activity during ActivityWindow show");
        ++showSerial_;
        FinishEntering(false);
    }
    auto states = Core::GetService<IStateService>();
    // A switch that has not reached the activity state is still running, so hiding waits for
    // OnActiveStateChanged; an Enter in the meantime calls this exit off.
    if (states && states->IsSwitchingStates() && states->ActiveStateId() != config_->activityStateKey) {
        isAwaitingStateTransitionDuringExit_ = true;
        return;
    }
    HideWindowAndLeave();
}

void ActivityService::HideWindowAndLeave() {
    Log::Info("Activity hide ActivityWindow");
    auto onHidden = [this](bool hidden) {
        if (hidden) {
            Log::Info("Hide Activity Window Success. Leaving ActivityState '" + config_->activityStateKey + "'");
            LeaveState();
            CallExitCallbacks(true);
            return;
        }
        Log::Info("Hide Activity Window Fail.");
        // A failed hide leaves the state only if nobody has entered again since.
        if (!IsEntered()) {
            Log::Info("Leaving ActivityState on exit cancel");
            LeaveState();
        }
        CallExitCallbacks(false);
    };
    auto ui = Core::GetService<IUIService>();
    if (!ui || !ui->HasActivityWindow()) {
        Log::Info("Activity cannot hide ActivityWindow. Reporting successful hide anyways.");
        onHidden(true);
        return;
    }
    auto alive = alive_;
    ui->HideActivityWindow(lastExitStateWithTransition_, [alive, onHidden](bool hidden) {
        if (*alive) onHidden(hidden);
    });
}

void ActivityService::LeaveState() {
    auto states = Core::GetService<IStateService>();
    // Does nothing when another state is active, so callers need not check.
    if (!states || states->ActiveStateId() != config_->activityStateKey) return;
    // Covers only the state events raised during the ExitState call itself.
    isLeavingState_ = true;
    states->ExitState(config_->activityStateKey);
    isLeavingState_ = false;
}

void ActivityService::CallExitCallbacks(bool result) {
    Log::Info(std::string("Activity call exit callback with result '") + BoolText(result) + "'");
    CallAll(std::exchange(exitCallback_, {}), result);
}

}  // namespace Lumora
