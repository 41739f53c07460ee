/*
 * Gives design and progression events one record shape and passes both through Record, where
 * consent decides: an unanswered question queues the event, a refusal discards it, and a grant
 * keeps it in memory and appends it to the log file. SetConsent later settles whatever has queued,
 * in arrival order. Initialize has to come first, because Record throws without it.
 */
#include "platform/sdk/GameAnalyticsSdk.h"

#include <nlohmann/json.hpp>
#include <memory>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/text/DateTimeFormat.h"
#include "platform/android/ConsentPlatformSettings.h"

namespace Platform {
namespace {

constexpr const char* GameAnalyticsLogName = "analytics/game_analytics.jsonl";

const char* StatusName(GameAnalyticsSdk::ProgressionStatus status) {
    switch (status) {
        case GameAnalyticsSdk::ProgressionStatus::Start: return "Start";
        case GameAnalyticsSdk::ProgressionStatus::Complete: return "Complete";
        case GameAnalyticsSdk::ProgressionStatus::Fail: return "Fail";
    }
    // Reached only by a value outside the enum, since the switch covers every named status.
    return "Start";
}

}  // namespace

void GameAnalyticsSdk::Initialize() { initialized_ = true; }

// Only builds the path; the file itself is created by the first Append.
std::filesystem::path GameAnalyticsSdk::LogFile() const {
    return world().paths().PersistentDataPath() / GameAnalyticsLogName;
}

void GameAnalyticsSdk::NewDesignEvent(std::string_view eventId, std::optional<double> value) {
    Record({"design", std::string(eventId), value, {}});
}

void GameAnalyticsSdk::NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                           std::string_view progression02, std::string_view progression03,
                                           std::optional<std::int32_t> score) {
    std::string id(progression01);
    // Empty parts are skipped without leaving a gap: "w1", "" and "boss" give "w1:boss".
    for (std::string_view part : {progression02, progression03})
        if (!part.empty()) id.append(":").append(part);
    std::optional<double> value;
    if (score) value = *score;
    Record({"progression", std::move(id), value, StatusName(status)});
}

void GameAnalyticsSdk::ReadStoredConsent() {
    if (consentRead_) return;
    // Marked before the lookup, so the stored choice is consulted once at most. If nothing is
    // stored, consent_ stays unset and events wait for SetConsent.
    consentRead_ = true;
    auto& platform = world().GetSystem<Android::ConsentPlatformSettings>();
    if (auto choice = platform.StoredChoice()) {
        auto it = choice->find(platform.GameAnalyticsService());
        // A stored choice that does not list this service counts as a refusal, not as unanswered.
        consent_ = it != choice->end() && it->second;
    }
}

void GameAnalyticsSdk::SetConsent(bool granted) {
    // Keeps a later Record from replacing this answer with the stored one.
    consentRead_ = true;
    consent_ = granted;
    std::deque<Event> waiting = std::move(waiting_);
    waiting_.clear();
    if (!granted) return;
    for (Event& event : waiting) {
        events_.push_back(std::move(event));
        Append(events_.back());
    }
}

void GameAnalyticsSdk::Record(Event event) {
    if (!initialized_) throw std::logic_error(NotInitializedMessage);
    ReadStoredConsent();
    if (!consent_) {
        // With 200 waiting, the next event pushes out the oldest, so the size stays at 200.
        if (waiting_.size() >= MaxWaitingEvents) {
            waiting_.pop_front();
            if (!dropReported_) Engine::Log::Warning("GameAnalytics: too many events before the consent answer; the oldest are dropped");
            dropReported_ = true;
        }
        waiting_.push_back(std::move(event));
        return;
    }
    if (!*consent_) return;
    events_.push_back(std::move(event));
    Append(events_.back());
}

void GameAnalyticsSdk::Append(const Event& event) {
    if (!file_) file_ = std::make_unique<JsonLinesFile>(world(), GameAnalyticsLogName, "GameAnalytics");
    nlohmann::ordered_json line;
    // Stamped when the line is written, so events that waited carry the time consent was given.
    line["time"] = Engine::TextFormat::FormatRoundTrip(world().clock().Now());
    line["category"] = event.category;
    line["event"] = event.eventId;
    if (!event.status.empty()) line["status"] = event.status;
    if (event.value) line["value"] = *event.value;
    file_->Append(line);
}

}  // namespace Platform
