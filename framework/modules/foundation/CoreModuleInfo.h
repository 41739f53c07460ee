#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "framework/modules/foundation/CoreModuleData.h"
#include "framework/modules/foundation/OrderedDictionary.h"

namespace Engine {
class Resources;
}

namespace Lumora::ModuleInfo {

// Which framework modules the build holds, in which versions: read once from
// the packaged resource "Core/CoreModuleVersions" (a JSON list of module
// records) and kept until the service host's set-up goes. Main thread only.
class CoreModuleInfo {
public:
    static constexpr std::string_view FileName = "CoreModuleVersions";
    static constexpr std::string_view FileExtension = ".json";
    static constexpr std::string_view ResourceLoadPath = "Core/CoreModuleVersions";
    static constexpr std::string_view RelativeFilePath = "Core/Resources/Core/CoreModuleVersions.json";
    static constexpr std::string_view InstallerXmlPath = "Assets/Core/Settings/Installer.xml";

    using ModuleMap = Utility::OrderedDictionary<Data::CoreModuleData>;
    using VersionMap = Utility::OrderedDictionary<std::string>;

    // Where the module installer writes the file, below the application's data folder.
    static std::string FullFilePath();

    // Id -> record, in the file's order. A missing resource is logged once and
    // leaves the map empty; a repeated id stops the reading (earlier records stay).
    static const ModuleMap& Modules();
    // The records ordered by display name, ignoring case; equal names keep
    // their order. A new list at each call.
    static std::vector<Data::CoreModuleData> ModulesSorted();
    // Id -> version text.
    static const VersionMap& Versions();
    static bool HasKey(std::string_view moduleId);

    // The service host's packaged resources (none: every lookup finds the
    // resource missing). Forgets what was read.
    static void UseResources(const Engine::Resources* resources);
};

}  // namespace Lumora::ModuleInfo
