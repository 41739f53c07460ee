/*
 * Holds compile-time names and paths for configuration files, core resources, generated code and
 * settings.
 */
#pragma once
#include <string_view>

namespace Lumora {

struct Constants {
    static constexpr std::string_view ConfigFilename = "config.json";
    static constexpr std::string_view CompressedConfigFilename = "compressed_config.bytes";
    static constexpr std::string_view CoreResourcesPath = "Core/Resources/Core/";
    static constexpr std::string_view CoreSharedResourcesPath = "Core/Resources/Core/Shared/";
    static constexpr std::string_view SharedResourcesRelativePath = "Core/Shared/";
    static constexpr std::string_view CoreGeneratedCodePath = "Core/GeneratedCode/";
    // Has no trailing slash, unlike the paths above, so add a separator before a name.
    static constexpr std::string_view SettingsPath = "Core/Settings";
};

}  // namespace Lumora
