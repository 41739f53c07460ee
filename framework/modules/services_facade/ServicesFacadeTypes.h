#pragma once
#include "framework/modules/foundation/ReflectionUtility.h"

namespace Lumora {

// The service host's contracts, attributes and default services, in the
// order discovery finds them.
void RegisterServicesFacadeTypes(Utility::ReflectionUtility& types);
// The two halves: the contracts and configuration nodes, then the default
// services and remote-configuration handler (tests may register only the first).
void RegisterServiceContracts(Utility::ReflectionUtility& types);
void RegisterDefaultServices(Utility::ReflectionUtility& types);

// Every framework module the runner starts, in module order.
// `mediation` false leaves out the ad networks' providers (mediation and cross-promotion) and app-open ads (for
// tests of the ad layer with providers of their own).
void RegisterFrameworkTypes(Utility::ReflectionUtility& types, bool mediation = true);

}  // namespace Lumora
