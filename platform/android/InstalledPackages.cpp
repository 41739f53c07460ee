/*
 * Keeps a map from package name to whether the package has a launcher; being in the map is what
 * counts as installed. The game's own package is entered at construction, with a launcher.
 */
#include "platform/android/InstalledPackages.h"

#include "engine/core/World.h"
#include "platform/device/ApplicationInfo.h"

namespace Platform::Android {

InstalledPackages::InstalledPackages(Engine::World& world) : WorldSystem(world) {
    packages_[world.GetSystem<ApplicationInfo>().identifier()] = true;
}

void InstalledPackages::Install(const std::string& package, bool withLauncher) {
    std::lock_guard lock(mutex_);
    // Installing again overwrites the flag. A package put in without a launcher is installed, but
    // HasLauncher is false for it.
    packages_[package] = withLauncher;
}

void InstalledPackages::Uninstall(const std::string& package) {
    std::lock_guard lock(mutex_);
    packages_.erase(package);
}

bool InstalledPackages::IsInstalled(const std::string& package) const {
    std::lock_guard lock(mutex_);
    return packages_.contains(package);
}

bool InstalledPackages::HasLauncher(const std::string& package) const {
    std::lock_guard lock(mutex_);
    auto it = packages_.find(package);
    return it != packages_.end() && it->second;
}

// Only sets a flag that callers ask for through QueriesFail(); the other lookups answer as before.
void InstalledPackages::SetQueriesFail(bool fail) {
    std::lock_guard lock(mutex_);
    queriesFail_ = fail;
}

bool InstalledPackages::QueriesFail() const {
    std::lock_guard lock(mutex_);
    return queriesFail_;
}

}  // namespace Platform::Android
