#pragma once
// Older names of the service contracts, kept so that configuration and
// dependency declarations written against them still resolve. None of them
// ever becomes a service itself.
#include "framework/modules/foundation/AsyncCoreService.h"
#include "framework/modules/foundation/CoreService.h"
#include "framework/modules/services_facade/IActivityService.h"
#include "framework/modules/services_facade/IInputService.h"
#include "framework/modules/services_facade/ServiceContracts.h"

namespace Lumora {

class ICoreModuleBase : public ICoreServiceBase {};
class ICoreModule : public virtual ICoreService {};
class IAsyncCoreModule : public IAsyncCoreService {};
class CoreModule : public CoreService {};
class AsyncCoreModule : public AsyncCoreService {};
class IActivityModule : public virtual IActivityService {};
class IInputModule : public virtual Input::IInputService {};
class IStateModule : public virtual IStateService {};
class IUIModule : public virtual IUIService {};
class ILocaleModule : public virtual ILocalizationService {};
class IPluginsModule : public virtual IPluginsService {};
class ActivityModule {};
class DefaultInputModule {};

}  // namespace Lumora
