#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "platform/sdk/JsonLinesFile.h"

namespace Platform {

// Stand-in of the game analytics SDK: `world.GetSystem<GameAnalyticsSdk>()`.
// Every event is kept in memory and appended as one JSON line to
// "analytics/game_analytics.jsonl" in the persistent data folder, so a player
// or tester can read what the game reported. A file that cannot be opened is
// reported once; the events stay in memory. Nothing is recorded before the
// player answered the consent platform: events wait in a bounded queue (the
// oldest dropped), written on consent and dropped on refusal.
class GameAnalyticsSdk final : public Engine::WorldSystem {
public:
    enum class ProgressionStatus { Start, Complete, Fail };

    struct Event {
        std::string category;  // "design" or "progression"
        std::string eventId;   // design: the event name; progression: the parts joined by ':'
        std::optional<double> value;
        std::string status;    // progression: "Start", "Complete", "Fail"
    };

    static constexpr const char* NotInitializedMessage =
        "GameAnalytics is not initialized yet. Call GAEventManager.Init() to init the GA";

    explicit GameAnalyticsSdk(Engine::World& world) : WorldSystem(world) {}

    void Initialize();
    bool isInitialized() const { return initialized_; }

    // Each throws std::logic_error before Initialize.
    void NewDesignEvent(std::string_view eventId, std::optional<double> value = std::nullopt);
    void NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                             std::string_view progression02 = {}, std::string_view progression03 = {},
                             std::optional<std::int32_t> score = std::nullopt);

    // The player's answer on the game's analytics; the stored one is read on first use.
    void SetConsent(bool granted);
    std::optional<bool> consent() const { return consent_; }
    static constexpr std::size_t MaxWaitingEvents = 200;
    std::size_t waitingEvents() const { return waiting_.size(); }

    const std::vector<Event>& events() const { return events_; }
    std::filesystem::path LogFile() const;

private:
    void Record(Event event);
    void Append(const Event& event);

    void ReadStoredConsent();

    bool initialized_ = false;
    bool consentRead_ = false;
    std::optional<bool> consent_;
    std::deque<Event> waiting_;
    bool dropReported_ = false;
    std::unique_ptr<JsonLinesFile> file_;
    std::vector<Event> events_;
};

}  // namespace Platform
