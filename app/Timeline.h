#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/AutoPlayer.h"
#include "engine/core/Subscription.h"

namespace Engine {
class World;
}

namespace App {

// --timeline FILE: one CSV row per simulated minute of play (minute 0 is the
// start), read from the game's state before the frame that begins the
// minute, for a designer to chart. The runner's final report prints the same
// columns for the end of the run.
class Timeline final : public AutoPlayer::Watcher {
public:
    static constexpr const char* Header =
        "minute,cash,gems,chefs_hats,income_per_minute,served_walk_in,cars_parked,served_drive_thru,served_drone,"
        "served_vip,seats,machines_unlocked,upgrade_levels,missions_claimed,tutorials_done,ads_watched,rating,"
        "live_objects";

    // What one row holds.
    struct Row {
        double minute = 0;
        double cash = 0;
        std::int64_t gems = 0;
        std::int64_t chefsHats = 0;
        double incomePerMinute = 0;
        std::int64_t walkIn = 0;
        std::int64_t carsParked = 0;
        std::int64_t driveThru = 0;
        std::int64_t drone = 0;
        std::int64_t vip = 0;
        std::int64_t seats = 0;
        std::int64_t machines = 0;
        std::int64_t upgradeLevels = 0;
        std::int64_t missionsClaimed = 0;
        std::int64_t tutorialsDone = 0;
        std::int64_t adsWatched = 0;
        std::string rating;
        std::int64_t liveObjects = 0;
    };

    // Rows go to `file` (empty: none, only the totals); false with `error` when it cannot be written.
    bool Open(const std::filesystem::path& file, std::string& error);
    // Counts from now on: the row of minute 0, then one per minute.
    void Begin(Engine::World& world, AutoPlayer& autoplay);
    // The row of a minute that ended with the last frame.
    void Finish(Engine::World& world);
    // "totals: minutes M, cash C, ...": the columns at the end of the run,
    // the income per minute over the whole play.
    std::string TotalsLine(Engine::World& world);
    bool Written() const { return !file_.is_open() || static_cast<bool>(file_); }

    static Row Read(Engine::World& world);
    static std::string CsvLine(const Row& row);

    void BeforeTurn(Engine::World& world) override;
    void AfterTurn(Engine::World&) override {}

private:
    double Elapsed(const Engine::World& world) const;
    void Follow();
    void WriteDue(Engine::World& world);

    std::ofstream file_;
    double start_ = 0;
    std::int64_t nextMinute_ = 0;
    // Cash earned: the rises of the wallet, seen as they happen.
    double earned_ = 0;
    double earnedAtLastRow_ = 0;
    double lastCash_ = 0;
    const void* wallet_ = nullptr;
    Engine::Subscription cashChanged_;
};

}  // namespace App
