#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "platform/sdk/JsonLinesFile.h"

namespace Platform {

// Stand-in of the social network's SDK, app events only:
// `world.GetSystem<SocialSdk>()`. Every event is kept in memory and appended
// as one JSON line to "analytics/social_app_events.jsonl" in the persistent
// data folder.
class SocialSdk final : public Engine::WorldSystem {
public:
    using Parameters = std::map<std::string, std::string>;
    struct AppEvent {
        std::string name;
        Parameters parameters;
    };

    explicit SocialSdk(Engine::World& world) : WorldSystem(world) {}

    void LogAppEvent(std::string_view name, const Parameters& parameters = {});

    const std::vector<AppEvent>& events() const { return events_; }
    std::filesystem::path LogFile() const;

private:
    std::unique_ptr<JsonLinesFile> file_;
    std::vector<AppEvent> events_;
};

}  // namespace Platform
