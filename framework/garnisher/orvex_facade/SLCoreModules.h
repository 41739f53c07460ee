#pragma once
#include "framework/modules/foundation/CoreModuleInfo.h"

namespace Lumora {

// The framework's module versions (module id to version text), as the facade's callers read them.
class SLCoreModules {
public:
    static const ModuleInfo::CoreModuleInfo::VersionMap& Modules() { return ModuleInfo::CoreModuleInfo::Versions(); }
};

}  // namespace Lumora
