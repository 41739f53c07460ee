/*
 * Splits the version string at its slashes into a version number and an optional stream.
 */
#include "framework/modules/foundation/CoreModuleData.h"

#include <string_view>

namespace Lumora::ModuleInfo::Data {

Utility::VersionNumber CoreModuleData::Version() const {
    const std::string_view text(version);
    return Utility::VersionNumber::Parse(text.substr(0, text.find('/')));
}

std::optional<std::string> CoreModuleData::Stream() const {
    const std::size_t slash = version.find('/');
    if (slash == std::string::npos) return std::nullopt;
    // In "1.2/beta/7" the slashes are at 3 and 8, so four characters from 4 give "beta".
    const std::size_t end = version.find('/', slash + 1);
    return version.substr(slash + 1, end == std::string::npos ? end : end - slash - 1);
}

}  // namespace Lumora::ModuleInfo::Data
