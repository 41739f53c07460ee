/*
 * Turns game events into analytics calls. The public methods build an event name or progression
 * steps and pass them to SendDesign or SendProgression, which both call Initialize first, so no
 * caller has to start the platform. The first such call also compares the stored version with the
 * running one to classify the launch. The timed methods work in pairs: the start call stores a
 * time that the matching end or fail call subtracts.
 */
#include "game/analytics/GameAnalyticsController.h"

#include <cstdio>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/text/StringUtil.h"
#include "platform/device/ApplicationInfo.h"
#include "platform/sdk/GameAnalyticsSdk.h"

namespace Game {
namespace {

using Sdk = Platform::GameAnalyticsSdk;

// Zero-pads to at least three digits: level_ with 7 gives level_007, and 1234 stays whole as
// level_1234. With a prefix as short as level_ the longest int32 still fits the 32-byte buffer.
std::string Padded(const char* prefix, std::int32_t number) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%03d", prefix, number);
    return buffer;
}

// Levels count from 1: 0 or a negative number logs the message and returns false, and the caller
// then sends nothing.
bool CheckLevel(std::int32_t level, const char* message) {
    if (level >= 1) return true;
    Engine::Log::Error(message, "GameAnalyticsController");
    return false;
}

}  // namespace

GameAnalyticsController& GameAnalyticsController::Of(Engine::World& world) {
    return world.GetSystem<GameAnalyticsController>();
}

void GameAnalyticsController::Initialize() {
    if (IsInitialized) return;
    world().GetSystem<Sdk>().Initialize();
    IsInitialized = true;
    CaptureAppState();
}

// Compares the version stored by the last launch with the current one: no key gives First_Open,
// 1.2 against 1.2 gives Normal_Open, 1.2 against 1.3 gives Version_Update.
void GameAnalyticsController::CaptureAppState() {
    auto& app = world().GetSystem<Platform::ApplicationInfo>();
    Engine::Prefs& prefs = world().prefs();
    const std::string key = app.identifier() + VersionKeySuffix;
    if (!prefs.HasKey(key)) AppState = AppStateType::First_Open;
    else if (Engine::TextFormat::EqualsIgnoreCase(prefs.GetString(key), app.version())) AppState = AppStateType::Normal_Open;
    else AppState = AppStateType::Version_Update;
    // Written last: storing it before the comparison would make each launch look like Normal_Open.
    // For the same reason a second capture in one run reports Normal_Open and loses the first
    // answer.
    prefs.SetString(key, app.version());
}

void GameAnalyticsController::SendDesign(std::string_view eventName, std::optional<double> value) {
    Initialize();
    world().GetSystem<Sdk>().NewDesignEvent(eventName, value);
}

void GameAnalyticsController::SendProgression(Progression status, std::string_view p1, std::string_view p2,
                                              std::optional<std::int32_t> score) {
    Initialize();
    // Maps the private status to the SDK's own enum; whatever is neither Start nor Complete
    // becomes Fail.
    const Sdk::ProgressionStatus sdkStatus = status == Progression::Start      ? Sdk::ProgressionStatus::Start
                                             : status == Progression::Complete ? Sdk::ProgressionStatus::Complete
                                                                               : Sdk::ProgressionStatus::Fail;
    // The empty argument is the third progression step, which no event here uses.
    world().GetSystem<Sdk>().NewProgressionEvent(sdkStatus, p1, p2, {}, score);
}

void GameAnalyticsController::NewDesignEvent(std::string_view eventName) { SendDesign(eventName, std::nullopt); }
void GameAnalyticsController::NewDesignEvent(std::string_view eventName, float value) { SendDesign(eventName, value); }
void GameAnalyticsController::NewDesignEvent(Engine::World& world, std::string_view eventName) {
    Of(world).NewDesignEvent(eventName);
}
void GameAnalyticsController::NewDesignEvent(Engine::World& world, std::string_view eventName, float value) {
    Of(world).NewDesignEvent(eventName, value);
}

std::string GameAnalyticsController::GetLevelNumberInEventFormat(std::int32_t level) { return Padded("level_", level); }

void GameAnalyticsController::LogStageLevelStartEvent(std::int32_t stage, std::int32_t level) {
    if (!CheckLevel(level, "Level num should start from 1")) return;
    SendProgression(Progression::Start, Padded("stage_", stage), GetLevelNumberInEventFormat(level));
}
// Both numbers are checked before anything is sent, and the test stops at the first bad one, so at
// most one error is logged. Stage 2, level 5 is sent as stage_002 and level_005.
void GameAnalyticsController::LogStageLevelEndEvent(std::int32_t stage, std::int32_t level) {
    if (!CheckLevel(stage, "Level/stage num should start from 1") ||
        !CheckLevel(level, "Level/stage num should start from 1"))
        return;
    SendProgression(Progression::Complete, Padded("stage_", stage), GetLevelNumberInEventFormat(level));
}
void GameAnalyticsController::LogStageLevelFailEvent(std::int32_t stage, std::int32_t level) {
    if (!CheckLevel(stage, "Level/stage num should start from 1") ||
        !CheckLevel(level, "Level/stage num should start from 1"))
        return;
    SendProgression(Progression::Fail, Padded("stage_", stage), GetLevelNumberInEventFormat(level));
}
void GameAnalyticsController::LogLevelStartEvent(std::int32_t level) {
    if (CheckLevel(level, "Level num should start from 1"))
        SendProgression(Progression::Start, GetLevelNumberInEventFormat(level));
}
void GameAnalyticsController::LogLevelEndEvent(std::int32_t level) {
    if (CheckLevel(level, "Level num should start from 1"))
        SendProgression(Progression::Complete, GetLevelNumberInEventFormat(level));
}
void GameAnalyticsController::LogLevelFailEvent(std::int32_t level) {
    if (CheckLevel(level, "Level num should start from 1"))
        SendProgression(Progression::Fail, GetLevelNumberInEventFormat(level));
}
// Also remembers the level and the start time for the matching end or fail call. A rejected level
// returns early and leaves the earlier record untouched.
void GameAnalyticsController::LogLevelStartEventWithTime(std::int32_t level) {
    if (!CheckLevel(level, "Level num should start from 1")) return;
    SendProgression(Progression::Start, GetLevelNumberInEventFormat(level));
    levelProgress_ = {level, static_cast<float>(world().time().realtimeSinceStartup())};
}
// Needs LogLevelStartEventWithTime first, since level and start time come from its record. Sends a
// Complete event and then a design event with the elapsed seconds: started at 100.0 and ended at
// 142.5, level 5 reports 42.5 under level_end_time:level_005.
void GameAnalyticsController::LogLevelEndEventWithTime() {
    const std::string level = GetLevelNumberInEventFormat(levelProgress_.level);
    SendProgression(Progression::Complete, level);
    const float seconds = static_cast<float>(world().time().realtimeSinceStartup()) - levelProgress_.levelStartTime;
    SendDesign("level_end_time:" + level, seconds);
}
// The fail twin of LogLevelEndEventWithTime; the record is read but not cleared.
void GameAnalyticsController::LogLevelFailEventWithTime() {
    const std::string level = GetLevelNumberInEventFormat(levelProgress_.level);
    SendProgression(Progression::Fail, level);
    const float seconds = static_cast<float>(world().time().realtimeSinceStartup()) - levelProgress_.levelStartTime;
    SendDesign("level_fail_time:" + level, seconds);
}
void GameAnalyticsController::LogInfiniteGameStartEvent(std::string_view name, std::int32_t score) {
    SendProgression(Progression::Start, name, {}, score);
}
void GameAnalyticsController::LogInfiniteGameEndEvent(std::string_view name, std::int32_t score) {
    SendProgression(Progression::Complete, name, {}, score);
}
void GameAnalyticsController::LogInfiniteGameStartEventWithTimer(std::string_view name, std::int32_t score) {
    SendProgression(Progression::Start, name, {}, score);
    // Uses the game clock, unlike the level timer, which uses real time; the end call must read
    // the same clock.
    infiniteProgress_ = {std::string(name), static_cast<float>(world().time().time())};
}
// The event name uses the name passed here, while the start time comes from the last timed start,
// so both calls must use the same name.
void GameAnalyticsController::LogInfiniteGameEndEventWithTimer(std::string_view name, std::int32_t score) {
    SendProgression(Progression::Complete, name, {}, score);
    const float seconds = static_cast<float>(world().time().time()) - infiniteProgress_.levelStartTime;
    SendDesign("level_end_time:" + std::string(name), seconds);
}
// An empty type drops the last segment together with its colon: GameFlow:Tuto_Start, but
// GameFlow:Tuto_Start:intro for intro.
void GameAnalyticsController::LogTutorialStartEvent(std::string_view type) {
    SendDesign(type.empty() ? std::string("GameFlow:Tuto_Start") : "GameFlow:Tuto_Start:" + std::string(type),
               std::nullopt);
}
void GameAnalyticsController::LogTutorialEndEvent(std::string_view type) {
    SendDesign(type.empty() ? std::string("GameFlow:Tuto_End") : "GameFlow:Tuto_End:" + std::string(type),
               std::nullopt);
}
void GameAnalyticsController::LogTutorialEvent(std::string_view step) {
    SendDesign("GameFlow:Tuto_Step_" + std::string(step), std::nullopt);
}
void GameAnalyticsController::LogRewardAdCloseEvent(std::string_view placement) {
    SendDesign("Ads_Log:RV_Close:" + std::string(placement), std::nullopt);
}
// Placement shop at level 7 gives Ads_Log:RV_Close:shop:level_007. The level is not checked here,
// only formatted.
void GameAnalyticsController::LogRewardAdCloseEventWithLevel(std::string_view placement, std::int32_t level) {
    SendDesign("Ads_Log:RV_Close:" + std::string(placement) + ":" + GetLevelNumberInEventFormat(level), std::nullopt);
}
void GameAnalyticsController::LogRewardAdButtonClicked(std::string_view placement, std::int32_t level) {
    SendDesign("Ads_Log:RV_Clicked:" + std::string(placement) + ":" + GetLevelNumberInEventFormat(level),
               std::nullopt);
}
void GameAnalyticsController::LogInterstitialAdOpenEvent(std::string_view placement) {
    SendDesign("Ads_Log:FS_Open:" + std::string(placement), std::nullopt);
}
void GameAnalyticsController::LogInterstitialAdOpenEventWithLevel(std::string_view placement, std::int32_t level) {
    SendDesign("Ads_Log:FS_Open:" + std::string(placement) + ":" + std::to_string(level), std::nullopt);
}
void GameAnalyticsController::LogInterstitialAdCloseEvent(std::string_view placement) {
    SendDesign("Ads_Log:FS_Close:" + std::string(placement), std::nullopt);
}
void GameAnalyticsController::LogInterstitialAdCloseEventWithLevel(std::string_view placement, std::int32_t level) {
    SendDesign("Ads_Log:FS_Close:" + std::string(placement) + ":" + GetLevelNumberInEventFormat(level), std::nullopt);
}
void GameAnalyticsController::LogAbTestVariantEvent(BuildVariant variant) {
    SendDesign(std::string("Variant:") + Name(variant), std::nullopt);
}
void GameAnalyticsController::LogAppBootEvent(AppStateType state) {
    SendDesign(std::string("GameFlow:Boot:") + Name(state), std::nullopt);
}
// With a level name of level_003 and Start the id is GameFlow:state:level_003:Start; an empty name
// leaves out its segment, giving GameFlow:state:Start.
void GameAnalyticsController::LogGameplayStatusEvent(std::string_view levelName, GameplayStateType state) {
    std::string id = "GameFlow:state:";
    if (!levelName.empty()) id.append(levelName).append(":");
    SendDesign(id + Name(state), std::nullopt);
}
// Sends the time without a progression event, under the same names as the timed level calls but
// with seconds the caller supplies.
void GameAnalyticsController::LogLevelTimeOnly(std::int32_t level, bool passed, float seconds) {
    SendDesign((passed ? "level_end_time:" : "level_fail_time:") + GetLevelNumberInEventFormat(level), seconds);
}

const char* GameAnalyticsController::Name(AppStateType state) {
    switch (state) {
        case AppStateType::Normal_Open: return "Normal_Open";
        case AppStateType::First_Open: return "First_Open";
        case AppStateType::Version_Update: return "Version_Update";
    }
    // Reached only by a number cast to the enum that matches no case; the switch itself covers
    // each declared value.
    return "Normal_Open";
}

const char* GameAnalyticsController::Name(GameplayStateType state) {
    switch (state) {
        case GameplayStateType::Default: return "Default";
        case GameplayStateType::Start: return "Start";
        case GameplayStateType::End: return "End";
        case GameplayStateType::Resume: return "Resume";
    }
    return "Default";
}

// The table is in enum order, so a new variant needs an entry here and a higher bound; a number
// outside 0 to 6 is reported as Control.
const char* GameAnalyticsController::Name(BuildVariant variant) {
    static constexpr const char* names[] = {"Control",  "Variant1", "Variant2", "Variant3",
                                            "Variant4", "Variant5", "Variant6"};
    const auto index = static_cast<std::int32_t>(variant);
    return index >= 0 && index < 7 ? names[index] : "Control";
}

}  // namespace Game
