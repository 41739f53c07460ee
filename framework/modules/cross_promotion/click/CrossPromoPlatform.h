#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/ApplicationInfo.h"

namespace Lumora::CrossPromo {

// What cross-promotion asks of the device it runs on: the platform, the kind
// of build, the installer, and the system's opening of an address. Without a
// framework world: Android, a device build, nothing opened.
class CrossPromoPlatform {
public:
    using RuntimePlatform = Platform::ApplicationInfo::RuntimePlatform;

    static RuntimePlatform Runtime();
    static bool IsEditor();
    static bool IsDevelopmentBuild();
    // The package that installed the app; empty when unknown.
    static std::string InstallerName();

    // The address as the system may open it, or nothing when refused. Campaign
    // addresses are outside input: https (no scheme becomes https, http is
    // upgraded), "market:" and "samsungapps:" only.
    static std::optional<std::string> OpenableUrl(std::string_view url);
    // Opens the address in the system; a refused one logs a warning and answers false.
    static bool OpenUrl(std::string_view url);
};

}  // namespace Lumora::CrossPromo
