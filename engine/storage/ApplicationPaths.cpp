/*
 * Works out where the application keeps its data from the environment and the executable's
 * location, without creating any folder. Defaults checks the name, finds the packaged data and
 * then derives the writable folders; RedirectTo replaces just the writable ones. Names are checked
 * first because they become part of a path.
 */
#include "engine/storage/ApplicationPaths.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include "SourceDir.h"

namespace Engine {
namespace {

std::filesystem::path XdgFolder(const char* variable, const char* fallbackUnderHome) {
    // Unset, empty or relative values are passed over in favour of the folder under HOME, or under
    // the temporary directory when HOME is unset or empty.
    if (const char* value = std::getenv(variable); value && *value && std::filesystem::path(value).is_absolute())
        return value;
    const char* home = std::getenv("HOME");
    std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
    return base / fallbackUnderHome;
}

// Joining ".." would climb out of the base folder, and a name starting with '/' would replace it.
void CheckName(std::string_view applicationName) {
    if (applicationName.empty() || applicationName == "." || applicationName == ".." ||
        applicationName.find('/') != std::string_view::npos)
        throw std::invalid_argument("application name must be a plain folder name");
}

}  // namespace

ApplicationPaths ApplicationPaths::Defaults(std::string_view applicationName) {
    CheckName(applicationName);
    ApplicationPaths paths;
    paths.dataPath_ = FindPackagedData(applicationName);
    paths.streamingAssetsPath_ = paths.dataPath_ / "StreamingAssets";
    paths.persistentDataPath_ = XdgFolder("XDG_DATA_HOME", ".local/share") / applicationName;
    paths.temporaryCachePath_ = XdgFolder("XDG_CACHE_HOME", ".cache") / applicationName;
    paths.logsPath_ = XdgFolder("XDG_STATE_HOME", ".local/state") / applicationName / "logs";
    return paths;
}

std::filesystem::path ApplicationPaths::FindPackagedData(std::string_view applicationName) {
    CheckName(applicationName);
    std::error_code ec;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto folder = executable.parent_path();
        // For /opt/app/bin/run and the name "demo" this tries /opt/app/bin/data, then
        // /opt/app/share/demo/data; a candidate counts only if it holds a "resources" folder.
        for (auto candidate : {folder / "data", folder.parent_path() / "share" / applicationName / "data"})
            if (std::filesystem::is_directory(candidate / "resources", ec)) return candidate;
    }
    return std::filesystem::path(RESTAURANT_SOURCE_DIR) / "data";
}

void ApplicationPaths::RedirectTo(const std::filesystem::path& root) {
    if (root.empty()) throw std::invalid_argument("redirect root must not be empty");
    persistentDataPath_ = root / "persistent";
    temporaryCachePath_ = root / "cache";
    logsPath_ = root / "logs";
}

}  // namespace Engine
