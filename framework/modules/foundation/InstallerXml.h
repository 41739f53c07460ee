#pragma once
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace Lumora::ModuleInfo {

// The module installer's own record of what it installed (an editor file);
// the build ships the module list it produced, so nothing here runs on the device.
class InstallerXml {
public:
    struct Module {
        std::string Id;
        std::string version;
        std::string subscriptionStream;
        ENGINE_FIELDS(Module, Id, version, subscriptionStream)
    };
    struct Modules {
        std::vector<Module> modules;
        ENGINE_FIELDS(Modules, modules)
    };
    struct InstalledModules {
        Modules moduleRoot;
        ENGINE_FIELDS(InstalledModules, moduleRoot)
    };

    // Writes the packaged module list from the installer's record: an editor
    // step, so nothing in a device build.
    static void CreateModuleList() {}
};

}  // namespace Lumora::ModuleInfo
