/*
 * Declares the launch classification, the event calls and the two timer records. Calls come in
 * through the static overloads, which look up the world's instance, or directly on it; both ways
 * meet in two private senders, one for design events and one for progression events. The timed
 * level and timed infinite calls each keep their own record, so the two can run side by side
 * without touching one another's start time.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/WorldSystem.h"

namespace Engine {
class World;
}

namespace Game {

// The game's bridge to the analytics platform. It starts the platform itself
// before its first use and records the kind of this launch. One per world:
// the static calls reach the world's instance.
class GameAnalyticsController final : public Engine::WorldSystem {
public:
    enum class AppStateType : std::int32_t { Normal_Open = 0, First_Open = 1, Version_Update = 2 };
    enum class GameplayStateType : std::int32_t { Default = 0, Start = 1, End = 2, Resume = 3 };
    // Name indexes a table by these numbers, so they must stay consecutive from 0.
    enum class BuildVariant : std::int32_t { Control = 0, Variant1, Variant2, Variant3, Variant4, Variant5, Variant6 };

    // Written by the timed level start and read by the matching end and fail; it holds one level
    // at a time.
    struct LevelProgressTimeData {
        std::int32_t level = 0;
        float levelStartTime = 0.0f;  // real seconds since start-up
    };
    // Kept on the game clock, so its times cannot be compared with those of LevelProgressTimeData.
    struct InfiniteLevelProgressTimeData {
        std::string level;
        float levelStartTime = 0.0f;  // game seconds
    };

    // Appended to the application's identifier to form the key of the stored version. With another
    // suffix the old entry would not be found and an existing install would count as First_Open.
    static constexpr const char* VersionKeySuffix = "_version_0987654321";

    explicit GameAnalyticsController(Engine::World& world) : WorldSystem(world) {}

    bool IsInitialized = false;
    // Holds its default until the app state has been captured, so it tells nothing about the
    // launch before that.
    AppStateType AppState = AppStateType::Normal_Open;

    static GameAnalyticsController& Of(Engine::World& world);

    // Starts the platform once and captures the app state.
    void Initialize();
    void Setup() {}
    void CaptureAppState();

    void NewDesignEvent(std::string_view eventName);
    void NewDesignEvent(std::string_view eventName, float value);
    static void NewDesignEvent(Engine::World& world, std::string_view eventName);
    static void NewDesignEvent(Engine::World& world, std::string_view eventName, float value);

    // The same calls under the nested name some callers use.
    struct Miscellaneous {
        static void NewDesignEvent(Engine::World& world, std::string_view eventName) {
            GameAnalyticsController::NewDesignEvent(world, eventName);
        }
        static void NewDesignEvent(Engine::World& world, std::string_view eventName, float value) {
            GameAnalyticsController::NewDesignEvent(world, eventName, value);
        }
    };

    // Operations the game does not call; their event formats are kept.
    void LogStageLevelStartEvent(std::int32_t stage, std::int32_t level);
    void LogStageLevelEndEvent(std::int32_t stage, std::int32_t level);
    void LogStageLevelFailEvent(std::int32_t stage, std::int32_t level);
    void LogLevelStartEvent(std::int32_t level);
    void LogLevelEndEvent(std::int32_t level);
    void LogLevelFailEvent(std::int32_t level);
    // Start first: the end and fail calls below take no level and use the one recorded here.
    void LogLevelStartEventWithTime(std::int32_t level);
    void LogLevelEndEventWithTime();
    void LogLevelFailEventWithTime();
    void LogInfiniteGameStartEvent(std::string_view name, std::int32_t score);
    void LogInfiniteGameEndEvent(std::string_view name, std::int32_t score);
    void LogInfiniteGameStartEventWithTimer(std::string_view name, std::int32_t score);
    void LogInfiniteGameEndEventWithTimer(std::string_view name, std::int32_t score);
    void LogTutorialStartEvent(std::string_view type = {});
    void LogTutorialEndEvent(std::string_view type = {});
    void LogTutorialEvent(std::string_view step);
    void LogRewardAdCloseEvent(std::string_view placement);
    void LogRewardAdCloseEventWithLevel(std::string_view placement, std::int32_t level);
    void LogRewardAdButtonClicked(std::string_view placement, std::int32_t level);
    void LogInterstitialAdOpenEvent(std::string_view placement);
    void LogInterstitialAdOpenEventWithLevel(std::string_view placement, std::int32_t level);
    void LogInterstitialAdCloseEvent(std::string_view placement);
    void LogInterstitialAdCloseEventWithLevel(std::string_view placement, std::int32_t level);
    void LogAbTestVariantEvent(BuildVariant variant);
    void LogAppBootEvent(AppStateType state);
    void LogGameplayStatusEvent(std::string_view levelName, GameplayStateType state);
    void LogLevelTimeOnly(std::int32_t level, bool passed, float seconds);
    static std::string GetLevelNumberInEventFormat(std::int32_t level);

    // The returned texts are literals that live as long as the program; they become part of event
    // names, so changing one changes the event that is sent.
    static const char* Name(AppStateType state);
    static const char* Name(GameplayStateType state);
    static const char* Name(BuildVariant variant);

private:
    enum class Progression { Start, Complete, Fail };
    // Steps left out are sent empty, and a missing score is passed on as absent, not as 0.
    void SendProgression(Progression status, std::string_view p1, std::string_view p2 = {},
                         std::optional<std::int32_t> score = std::nullopt);
    void SendDesign(std::string_view eventName, std::optional<double> value);

    LevelProgressTimeData levelProgress_;
    InfiniteLevelProgressTimeData infiniteProgress_;
};

}  // namespace Game
