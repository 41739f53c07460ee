#include "platform/sdk/SocialSdk.h"

#include "engine/core/World.h"
#include "engine/text/DateTimeFormat.h"

namespace Platform {
namespace {

constexpr const char* SocialAppEventsLogName = "analytics/social_app_events.jsonl";

}  // namespace

std::filesystem::path SocialSdk::LogFile() const {
    return world().paths().PersistentDataPath() / SocialAppEventsLogName;
}

void SocialSdk::LogAppEvent(std::string_view name, const Parameters& parameters) {
    events_.push_back({std::string(name), parameters});
    if (!file_) file_ = std::make_unique<JsonLinesFile>(world(), SocialAppEventsLogName, "Social SDK");
    nlohmann::ordered_json line;
    line["time"] = Engine::TextFormat::FormatRoundTrip(world().clock().Now());
    line["event"] = events_.back().name;
    if (!parameters.empty()) line["parameters"] = parameters;
    file_->Append(line);
}

}  // namespace Platform
