/*
 * Samples the game's progress into one CSV row per whole simulated minute and one closing line of
 * totals. Open writes the header, so it belongs before Begin, which fixes the start time,
 * registers for the autoplayer's turns and writes the row for minute 0. From then on BeforeTurn
 * follows the current wallet and writes the rows that have come due, and Finish does so a last
 * time. Income comes from earned_, which a subscription to the wallet's cash changes adds to; the
 * other figures are read from the managers on the spot.
 */
#include "app/Timeline.h"

#include <algorithm>
#include <cstdio>

#include "app/SimulatedAdModes.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/CustomerCarSpawner.h"
#include "game/customers/RatingSystemManager.h"
#include "game/customers/drivethru/DriveThruOrderUIManger.h"
#include "game/customers/drone/DroneDeliveryOrderUIManager.h"
#include "game/ftue/TutorialKeys.h"
#include "game/upgrades/LevelledUpgradeRecords.h"

namespace App {
namespace {

// Float time adds up 1/60 s steps a hair past each whole minute.
constexpr double TimelineSlack = 1e-6;

}  // namespace

// An existing file is emptied. Without an open file the minutes are still counted and income still
// adds up, but no rows are written.
bool Timeline::Open(const std::filesystem::path& file, std::string& error) {
    file_.open(file, std::ios::binary | std::ios::trunc);
    if (!file_) {
        error = "cannot write the timeline " + file.string();
        return false;
    }
    file_ << Header << '\n';
    return true;
}

double Timeline::Elapsed(const Engine::World& world) const { return world.time().unscaledTime() - start_; }

// The wallet instance can be replaced or vanish during a run, so the subscription is renewed
// whenever the pointer differs. earned_ carries over from wallet to wallet.
void Timeline::Follow() {
    Game::EconomyManager* wallet = Game::EconomyManager::Instance();
    if (wallet == wallet_) return;
    wallet_ = wallet;
    cashChanged_.Reset();
    if (wallet == nullptr) return;
    // Starting from the new wallet's own balance keeps the difference between two wallets from
    // counting as income.
    lastCash_ = wallet->CashCount();
    cashChanged_ = wallet->OnCashCountChanged.Subscribe([this] {
        const auto* now = Game::EconomyManager::Instance();
        if (now == nullptr) return;
        const double cash = now->CashCount();
        // Only rises count, so spending does not lower income: cash going 100, 80, 130 earns 50,
        // not 30. lastCash_ must follow the falls as well for that to work.
        if (cash > lastCash_) earned_ += cash - lastCash_;
        lastCash_ = cash;
    });
}

void Timeline::Begin(Engine::World& world, AutoPlayer& autoplay) {
    // Set before WriteDue, which measures from it: time played before Begin does not count, and
    // minute 0 is due at once.
    start_ = world.time().unscaledTime();
    Follow();
    autoplay.AddWatcher(*this);
    WriteDue(world);
}

// A manager that does not exist leaves its fields at the row's initial values. The minute and
// incomePerMinute are not set here; WriteDue fills them in, and TotalsLine works out its own.
Timeline::Row Timeline::Read(Engine::World& world) {
    Row row;
    if (const Game::EconomyManager* wallet = Game::EconomyManager::Instance()) {
        row.cash = wallet->CashCount();
        row.gems = wallet->GemsCount();
        row.chefsHats = wallet->ChefsHatCount();
    }
    if (Game::SaveDatasManager* save = Game::SaveDatasManager::Instance()) {
        Game::AllSaveDatas& state = save->allSaveDatas;
        row.walkIn = state.diningcustomersServed;
        row.vip = state.vipCustomersServed;
        row.seats = state.seatsSaveData.seatUnlockedCount;
        row.machines = static_cast<std::int64_t>(state.foodMachineDatas.unlockedMachinesIndices.size());
        row.upgradeLevels = Game::LevelledUpgradeRecords::TotalLevels(state);
        // Missions given less those still in progress: an index of 7 with 3 in progress gives 4
        // claimed. The floor keeps the figure from going negative.
        row.missionsClaimed =
            std::max<std::int64_t>(0, state.missionIndex - static_cast<std::int64_t>(state.missionsProgresses.size()));
    }
    if (const Game::CustomerCarSpawner* cars = Game::CustomerCarSpawner::Instance()) row.carsParked = cars->carsParked;
    if (const Game::DriveThruOrderUIManger* lane = Game::DriveThruOrderUIManger::Instance())
        row.driveThru = lane->completedCount();
    if (const Game::DroneDeliveryOrderUIManager* drones = Game::DroneDeliveryOrderUIManager::Instance())
        row.drone = drones->completedCount();
    // Each key adds at most 1, whatever nonzero number it holds; a key never written counts as not
    // done.
    for (const char* key : Game::TutorialKeys::All) row.tutorialsDone += world.prefs().GetInt(key, 0) != 0;
    if (const SimulatedAdModes* ads = world.FindSystem<SimulatedAdModes>()) row.adsWatched = ads->adsShown();
    const Game::RatingSystemManager* ratings = Game::RatingSystemManager::Instance();
    row.rating = ratings != nullptr ? ratings->RatingText() : Game::RatingSystemManager::NoRatingText;
    row.liveObjects = static_cast<std::int64_t>(world.objectCount());
    return row;
}

// The values must stay in the order of Header's columns. The casts match %lld on platforms where a
// 64-bit integer is not a long long.
std::string Timeline::CsvLine(const Row& row) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer,
                  "%.0f,%.2f,%lld,%lld,%.2f,%lld,%lld,%lld,%lld,%lld,%lld,%lld,%lld,%lld,%lld,%lld,%s,%lld", row.minute,
                  row.cash, static_cast<long long>(row.gems), static_cast<long long>(row.chefsHats),
                  row.incomePerMinute, static_cast<long long>(row.walkIn), static_cast<long long>(row.carsParked),
                  static_cast<long long>(row.driveThru), static_cast<long long>(row.drone),
                  static_cast<long long>(row.vip), static_cast<long long>(row.seats),
                  static_cast<long long>(row.machines), static_cast<long long>(row.upgradeLevels),
                  static_cast<long long>(row.missionsClaimed), static_cast<long long>(row.tutorialsDone),
                  static_cast<long long>(row.adsWatched), row.rating.c_str(), static_cast<long long>(row.liveObjects));
    return buffer;
}

void Timeline::WriteDue(Engine::World& world) {
    // A loop, because one long frame can pass several minutes; each gets its row, the later ones
    // with the same state and no income. The slack lets an elapsed 59.9999995 s count as minute 1.
    while (Elapsed(world) + TimelineSlack >= 60.0 * static_cast<double>(nextMinute_)) {
        Row row = Read(world);
        row.minute = static_cast<double>(nextMinute_);
        // Minute 0 has no minute behind it.
        row.incomePerMinute = nextMinute_ == 0 ? 0.0 : earned_ - earnedAtLastRow_;
        // Moves the mark so that the next row holds only its own minute: with 500 earned by one
        // row and 650 by the next, the latter shows 150.
        earnedAtLastRow_ = earned_;
        if (file_.is_open()) file_ << CsvLine(row) << '\n';
        ++nextMinute_;
    }
}

void Timeline::BeforeTurn(Engine::World& world) {
    Follow();
    WriteDue(world);
}

// Writes rows that came due after the last turn. A begun minute gets none: a run of 150 s ends
// with the row for minute 2.
void Timeline::Finish(Engine::World& world) {
    Follow();
    WriteDue(world);
    if (file_.is_open()) file_.flush();
}

std::string Timeline::TotalsLine(Engine::World& world) {
    const Row row = Read(world);
    const double minutes = Elapsed(world) / 60.0;
    char buffer[512];
    std::snprintf(buffer, sizeof buffer,
                  "totals: minutes %.2f, cash %.2f, gems %lld, chef's hats %lld, income per minute %.2f; served walk-in "
                  "%lld, cars parked %lld, drive-thru %lld, drone %lld, vip %lld; seats %lld, machines unlocked %lld, "
                  "upgrade levels %lld, missions claimed %lld, tutorials done %lld, ads watched %lld, rating %s, live "
                  "objects %lld",
                  minutes, row.cash, static_cast<long long>(row.gems), static_cast<long long>(row.chefsHats),
                  minutes > 0 ? earned_ / minutes : 0.0, static_cast<long long>(row.walkIn),
                  static_cast<long long>(row.carsParked), static_cast<long long>(row.driveThru),
                  static_cast<long long>(row.drone), static_cast<long long>(row.vip), static_cast<long long>(row.seats),
                  static_cast<long long>(row.machines), static_cast<long long>(row.upgradeLevels),
                  static_cast<long long>(row.missionsClaimed), static_cast<long long>(row.tutorialsDone),
                  static_cast<long long>(row.adsWatched), row.rating.c_str(), static_cast<long long>(row.liveObjects));
    return buffer;
}

}  // namespace App
