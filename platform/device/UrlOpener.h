#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace Platform {

// The system's "open this address" (browser, store app, deep link): here it
// records and logs each address it is handed. `world.GetSystem<UrlOpener>()`;
// any thread.
class UrlOpener final : public Engine::WorldSystem {
public:
    explicit UrlOpener(Engine::World& world) : WorldSystem(world) {}

    void OpenUrl(const std::string& url);
    std::vector<std::string> Opened() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> opened_;
};

}  // namespace Platform
