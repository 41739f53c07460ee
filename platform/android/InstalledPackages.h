#pragma once
#include <map>
#include <mutex>
#include <string>

#include "engine/core/WorldSystem.h"

namespace Platform::Android {

// The apps installed on the (simulated) device, as the package manager
// reports them: each with or without a launcher entry. The game itself is
// installed with one. `world.GetSystem<InstalledPackages>()`; any thread.
class InstalledPackages final : public Engine::WorldSystem {
public:
    explicit InstalledPackages(Engine::World& world);

    void Install(const std::string& package, bool withLauncher = true);
    void Uninstall(const std::string& package);
    bool IsInstalled(const std::string& package) const;
    // Installed and startable from the launcher (a launch intent exists).
    bool HasLauncher(const std::string& package) const;

    // While set, every package query fails as a broken package service would (tests).
    void SetQueriesFail(bool fail);
    bool QueriesFail() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, bool> packages_;  // package -> has a launcher entry
    bool queriesFail_ = false;
};

}  // namespace Platform::Android
