#pragma once
// The keyed service interfaces this system has no implementation of: only
// their contracts, as far as the service host and the default services call them.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "framework/modules/foundation/ICoreService.h"

namespace Lumora {

class IDataService : public virtual ICoreService {};
class IAdvertsService : public virtual ICoreService {};
class IAudioService : public virtual ICoreService {};
class ILocalizationService : public virtual ICoreService {};
class IDateTimeProviderService : public virtual ICoreService {};

// The state machine the activity mode and the host's start and stop use.
class IStateService : public virtual ICoreService {
public:
    virtual void StartUp() = 0;
    virtual void ShutDown(std::function<void()> callback) = 0;
    virtual void RequestBack() = 0;
    virtual bool IsStarted() const = 0;
    virtual bool IsShuttingDown() const = 0;
    virtual bool IsSwitchingStates() const = 0;
    virtual std::string ActiveStateId() const = 0;
    virtual void EnterState(std::string_view stateId) = 0;
    virtual void ExitState(std::string_view stateId) = 0;
    virtual Engine::Event<std::string_view>& ActiveStateChanged() = 0;  // the previous state's id
    virtual Engine::Event<bool>& StartSucceeded() = 0;
};

// The UI with its predefined activity window.
class IUIService : public virtual ICoreService {
public:
    virtual void RequestBack() = 0;
    virtual bool HasActivityWindow() const = 0;
    // `done` gets true when the window finished showing (or hiding), false when that was cancelled.
    virtual void ShowActivityWindow(bool withTransition, std::function<void(bool)> done) = 0;
    virtual void HideActivityWindow(bool withTransition, std::function<void(bool)> done) = 0;
};

// The native plug-ins: remote configuration, touch blocking and tracking.
class IPluginsService : public virtual ICoreService {
public:
    virtual Engine::Event<>& Initialized() = 0;
    virtual std::string GetParameter(std::string_view key, std::string_view defaultValue) = 0;
    virtual Engine::Event<>& NewConfigDownloaded() = 0;
    virtual Engine::Event<>& DisableAllTouches() = 0;
    virtual Engine::Event<>& EnableAllTouches() = 0;
    virtual void TrackEvent(std::string_view name) = 0;
};

}  // namespace Lumora
