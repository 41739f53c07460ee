/*
 * Runs text commands against a live world and prints what came of them. Execute splits a line,
 * picks the command and checks its argument count; the command's method then injects input or
 * changes state, plays the frames needed for it to take effect, and writes its result to the
 * session's stream. Frames go through Step or Play, which both let the autoplay act first. Input
 * must be injected before the frame that is to see it, so the order within a command matters. The
 * report lines read the game's managers and cope with a scene that lacks them.
 */
#include "app/RunnerSession.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/AdsCommand.h"
#include "app/RunnerOptions.h"
#include "app/SignalWatch.h"
#include "app/TutorialScreen.h"
#include "app/autoplay/SupplyTrucks.h"
#include "app/autoplay/WorldLabels.h"
#include "app/autoplay/WorldMarks.h"
#include "app/autoplay/WorldTargets.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/docui/DocumentDump.h"
#include "engine/docui/DocumentInput.h"
#include "engine/input/Input.h"
#include "engine/imgui/Gui.h"
#include "engine/render/Screenshot.h"
#include "engine/storage/Prefs.h"
#include "engine/text/Parse.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScreenDump.h"
#include "game/core/EconomyManager.h"
#include "game/core/FoodMachineRecords.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/pools/GenericObjectPooling.h"
#include "game/core/pools/ObjectPooling.h"
#include "game/upgrades/LevelledUpgradeRecords.h"
#include "game/core/save/ManagerDatas.h"
#include "game/kitchen/managers/ManagersManager.h"
#include "game/customers/drivethru/DriveThruOrderUIManger.h"
#include "game/customers/drone/DroneDeliveryOrderUIManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/customers/CustomerCarSpawner.h"
#include "game/ftue/TutorialKeys.h"
#include "game/customers/MarketingUIManager.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/customers/ParkingManager.h"
#include "game/customers/RatingSystemManager.h"
#include "game/kitchen/repair/MachineRepairManager.h"
#include "game/kitchen/rest/SleepingCharacterManager.h"

namespace App {
namespace {

// Splits at white space, so leading blanks vanish and a run of blanks counts as one. A blank line
// gives an empty list, and no word in the list is ever empty.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The bound of a million either way keeps the value in the range where a float still holds whole
// pixels exactly. `value` is left alone on failure.
bool Coordinate(const std::string& text, float& value) {
    double parsed = 0;
    if (!RunnerOptionsParser::ParseNumber(text, parsed) || std::fabs(parsed) > 1e6) return false;
    value = static_cast<float>(parsed);
    return true;
}

}  // namespace

RunnerSession::RunnerSession(Engine::World& world, float frame, AutoPlayer& autoplay, std::ostream& out)
    : world_(world), frame_(frame), autoplay_(autoplay), out_(out) {}

// Written by hand beside Execute: a command added or changed there needs its line here, since
// "help" prints this text as it stands.
const char* RunnerSession::Help() {
    return "commands:\n"
           "  screen                        what is on screen, one element a line, then what\n"
           "                                can be tapped in the world, with its point, the supply\n"
           "                                trucks in view (parked, or on their way), and the\n"
           "                                camera's size and target\n"
           "  press ID                      tap an element by its id from the screen list\n"
           "  tap X Y                       tap at a screen point (pixels)\n"
           "  drag X1 Y1 X2 Y2 [X3 Y3 ...] SECONDS\n"
           "                                one touch through each point in turn\n"
           "  type TEXT                     the rest of the line into the focused text field\n"
           "  back                          the phone's back key\n"
           "  wait SECONDS                  play simulated time (and tell the game time played\n"
           "                                when the time scale is not 1)\n"
           "  zoom STEPS                    turn the mouse wheel over the middle of the screen:\n"
           "                                negative steps zoom in, positive out\n"
           "  wallet                        cash, gems and chef's hats\n"
           "  ad [MODE]                     how the simulated ads stand, or how later ones end:\n"
           "                                none, reward, cancel, fail, manual\n"
           "  ad finish reward|cancel|fail  end the ad on screen (a manual one)\n"
           "  pause                         the player leaves the game (focus lost, then paused)\n"
           "  resume                        the player comes back (resumed, then focused)\n"
           "  save                          save now\n"
           "  screenshot PATH               write a PNG picture of the screen\n"
           "  help                          this list\n"
           "  quit                          save and quit (so does the end of input)\n";
}

// The cash goes through the game's own formatter, while gems and hats are printed as plain whole
// numbers. Text longer than the buffer would be cut, not written past its end.
std::string RunnerSession::WalletLine() {
    Game::EconomyManager* wallet = Game::EconomyManager::Instance();
    if (wallet == nullptr) return "no wallet in this scene";
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "cash %s gems %lld chef's hats %lld",
                  Game::ValuesCalculator::GetFormattedEconomyValue(wallet->CashCount(), false).c_str(),
                  static_cast<long long>(wallet->GemsCount()), static_cast<long long>(wallet->ChefsHatCount()));
    return buffer;
}

// One key=0 or key=1 for each tutorial key. A key that was never stored reads as 0, and a stored
// value other than zero shows as 1.
std::string RunnerSession::TutorialsLine(Engine::World& world) {
    std::string line = "tutorials:";
    for (const char* key : Game::TutorialKeys::All)
        line += std::string(" ") + key + "=" + (world.prefs().GetInt(key, 0) != 0 ? "1" : "0");
    return line;
}

// Three of the counts come from the save data, but the kiosk orders come from the preferences,
// where they default to 0.
std::string RunnerSession::CustomersLine(Engine::World& world) {
    const Game::SaveDatasManager* save = Game::SaveDatasManager::Instance();
    if (save == nullptr) return "no customers in this scene";
    const Game::AllSaveDatas& state = save->allSaveDatas;
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "customers: served %lld, vip %lld, rated %lld, kiosk orders %d",
                  static_cast<long long>(state.diningcustomersServed), static_cast<long long>(state.vipCustomersServed),
                  static_cast<long long>(state.totalNormalCustomers),
                  world.prefs().GetInt(Game::OrderAndPayMachineManager::OrderMachineUsedKey, 0));
    return buffer;
}

// Packers are the sum of three separate counts: dining, drive-thru and drone.
std::string RunnerSession::UpgradesLine() {
    Game::SaveDatasManager* save = Game::SaveDatasManager::Instance();
    if (save == nullptr) return "no upgrades in this scene";
    Game::AllSaveDatas& state = save->allSaveDatas;
    return "upgrades: levels " + std::to_string(Game::LevelledUpgradeRecords::TotalLevels(state)) + ", seats " +
           std::to_string(state.seatsSaveData.seatUnlockedCount) + ", kiosks " +
           std::to_string(state.orderMachineDatas.orderMachineUnlockCount) + ", packers " +
           std::to_string(state.packingAreaDatas.diningPackingWorkersHiredCount +
                          state.packingAreaDatas.driveThruPackingWorkersHiredCount +
                          state.packingAreaDatas.dronePackingWorkersHiredCount) +
           ", cleaners " + std::to_string(state.cleanerWorkerDatas.numberOfCleanersHired) + ", drones " +
           std::to_string(state.droneDatas.numberOfDroneHired);
}

// Claimed missions are not read from a count of their own: they are the missions given minus those
// that still have a progress entry. With missionIndex 7 and 3 entries, 4 were claimed. The result
// is held at 0 for when there are more entries than missions given.
std::string RunnerSession::MissionsLine() {
    Game::SaveDatasManager* save = Game::SaveDatasManager::Instance();
    if (save == nullptr) return "no missions in this scene";
    const Game::AllSaveDatas& state = save->allSaveDatas;
    const auto live = static_cast<long long>(state.missionsProgresses.size());
    return "missions: given " + std::to_string(state.missionIndex) + ", completed " +
           std::to_string(state.completedMissionsIndices.size()) + ", claimed " +
           std::to_string(std::max(0LL, state.missionIndex - live));
}

// A missing manager counts as 0 here, so unlike most of these lines it does not tell an absent
// manager from one that has done nothing yet.
std::string RunnerSession::RepairsLine() {
    const Game::MachineRepairManager* repair = Game::MachineRepairManager::Instance();
    const Game::SleepingCharacterManager* sleepers = Game::SleepingCharacterManager::Instance();
    return "repairs: finished " + std::to_string(repair != nullptr ? repair->repairsFinished : 0) + ", workers woken " +
           std::to_string(sleepers != nullptr ? sleepers->workersWoken : 0);
}

// Only the parking manager decides whether there is a car park to report; without a car spawner
// the parked count is 0.
std::string RunnerSession::CarParkLine() {
    const Game::ParkingManager* park = Game::ParkingManager::Instance();
    if (park == nullptr) return "car park: none in this scene";
    const Game::CustomerCarSpawner* cars = Game::CustomerCarSpawner::Instance();
    return "car park: slots " + std::to_string(park->spotUnlockedCount) + ", cars parked " +
           std::to_string(cars != nullptr ? cars->carsParked : 0);
}

std::string RunnerSession::MachinesLine() {
    Game::SaveDatasManager* save = Game::SaveDatasManager::Instance();
    if (save == nullptr) return "no machines in this scene";
    Game::FoodMachineDatas& machines = save->allSaveDatas.foodMachineDatas;
    std::int64_t researched = 0;
    // A machine adds at most 2 to the researched total, whatever its level: levels 0, 1 and 5 add
    // 0, 1 and 2, which makes 3. Types without a record add nothing.
    for (std::int32_t type = 0; type < Game::FoodTypeCount; ++type)
        if (const Game::FoodMachineDatasSO* record = Game::MachineRecordOf(machines, static_cast<Game::FoodType>(type)))
            researched += std::clamp(record->machineLevel, 0, 2);
    int hired = 0;
    for (std::int32_t kind = 0; kind < Game::ManagerTypesCount; ++kind) {
        const Game::ManagerDatas* record = Game::ManagersManager::RecordOf(*save, static_cast<Game::ManagerTypes>(kind));
        // Adds 1 when the manager has a record with a level above 0; a record at level 0 is not a
        // hire.
        hired += record != nullptr && record->currentLevel > 0;
    }
    return "machines: unlocked " + std::to_string(machines.unlockedMachinesIndices.size()) + ", researched " +
           std::to_string(researched) + "; managers hired " + std::to_string(hired);
}

std::string RunnerSession::DriveThruLine() {
    const Game::DriveThruOrderUIManger* panel = Game::DriveThruOrderUIManger::Instance();
    if (panel == nullptr) return "drive-thru: none in this scene";
    return "drive-thru: completed " + std::to_string(panel->completedCount()) + ", claimed " +
           std::to_string(panel->claimedCount());
}

std::string RunnerSession::DronesLine() {
    const Game::DroneDeliveryOrderUIManager* panel = Game::DroneDeliveryOrderUIManager::Instance();
    if (panel == nullptr) return "drones: none in this scene";
    return "drones: completed " + std::to_string(panel->completedCount()) + ", claimed " +
           std::to_string(panel->claimedCount());
}

std::string RunnerSession::SuppliesLine() {
    const Game::SaveDatasManager* save = Game::SaveDatasManager::Instance();
    if (save == nullptr) return "no supplies in this scene";
    return "supplies: delivered " + std::to_string(save->allSaveDatas.totalOfSuppliesPurchased);
}

// The parts fall back one by one, so a scene without the marketing panel still shows its rating.
// The flow is the text on the panel's label, not a number worked out here.
std::string RunnerSession::MarketingLine() {
    const Game::MarketingUIManager* panel = Game::MarketingUIManager::Instance();
    const Game::RatingSystemManager* ratings = Game::RatingSystemManager::Instance();
    const std::string flow = panel != nullptr && panel->customerFlowCountText ? panel->customerFlowCountText->text() : "none";
    const std::string rating = ratings != nullptr ? ratings->RatingText() : "none";
    return "marketing: flow " + flow + ", campaigns started " + std::to_string(panel != nullptr ? panel->campaignsStarted : 0) +
           "; rating " + rating;
}

// Idle objects are part of the item count, not added to it. Two pools of 10 items with 4 idle and
// 5 items with 5 idle print as items 15 (idle 9) in 2 pools, with 10/4 and 5/5 in the list by
// type.
std::string RunnerSession::PoolsLine() {
    std::size_t items = 0, idle = 0, effects = 0;
    std::size_t pools = 0;
    // Per pool type "type items/idle", so a pool that grows is named.
    std::string byType;
    if (Game::GenericObjectPooling* stock = Game::GenericObjectPooling::instance) {
        for (auto& [type, data] : stock->poolDictionary) {
            // An entry whose pool does not exist yet is left out of both the pool count and the
            // list.
            if (!data.pool) continue;
            ++pools;
            const std::size_t all = data.pool->CountAll();
            const std::size_t inactive = data.pool->CountInactive();
            items += all;
            idle += inactive;
            byType += (byType.empty() ? "" : ", ") + std::to_string(static_cast<int>(type)) + " " + std::to_string(all) + "/" +
                      std::to_string(inactive);
        }
    }
    // Counts the copies that still test true, so an empty place in a ring is not counted.
    if (const Game::ObjectPooling* rings = Game::ObjectPooling::Instance)
        for (const auto& [tag, ring] : rings->poolDictionary)
            effects += static_cast<std::size_t>(std::count_if(ring.objects.begin(), ring.objects.end(),
                                                              [](const auto& copy) { return bool(copy); }));
    return "pools: items " + std::to_string(items) + " (idle " + std::to_string(idle) + ") in " + std::to_string(pools) +
           " pools, effect copies " + std::to_string(effects) + "; by type (items/idle) " + (byType.empty() ? "none" : byType);
}

// Reads the process's own figures from Linux's /proc: VmRSS is the memory resident now, VmHWM the
// highest it has been. If the file cannot be opened, both are reported as 0.
std::string RunnerSession::MemoryLine() {
    long long resident = 0, peak = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        std::istringstream words(line);
        std::string key;
        long long kb = 0;
        // Many lines there have no number as their second word, such as the process name; they are
        // skipped.
        if (!(words >> key >> kb)) continue;
        if (key == "VmRSS:") resident = kb;
        if (key == "VmHWM:") peak = kb;
    }
    return "memory: resident " + std::to_string(resident) + " kB, peak " + std::to_string(peak) + " kB";
}

// Plays one full frame. The autoplay goes before the world so that its input falls in this same
// frame, together with whatever the command has just injected.
void RunnerSession::Step() {
    if (world_.isQuitting()) return;  // the game quit itself: no frame after that
    autoplay_.BeforeFrame(world_);
    world_.Step(frame_);
}

// Plays whole frames and then one shorter frame for the rest, so the total matches the request: at
// 4 frames a second, 0.6 s is played as 0.25, 0.25 and 0.1. Zero seconds plays no frame. A quit
// signal, a halted autoplay or a quitting game ends it early, without a word to the caller.
void RunnerSession::Play(double seconds) {
    double remaining = seconds;
    // The small threshold absorbs the rounding left by repeated subtraction; comparing with 0
    // could add one last frame of almost no length.
    while (remaining > 1e-9 && !SignalWatch::QuitRequested() && !autoplay_.halted() && !world_.isQuitting()) {
        const double dt = std::min<double>(frame_, remaining);
        // The same pair of calls as in Step, repeated here because the last frame may be shorter
        // than frame_.
        autoplay_.BeforeFrame(world_);
        world_.Step(static_cast<float>(dt));
        remaining -= dt;
    }
}

// False means only that the scene has no save manager. True does not say that the data reached the
// disk: the "save" command flushes the preferences afterwards and reports that result itself.
bool RunnerSession::Save() {
    Game::SaveDatasManager* save = Game::SaveDatasManager::Instance();
    if (save == nullptr) return false;
    save->SaveAppCloseTime();
    save->SaveData();
    return true;
}

// The outcome is only printed. A picture that could not be written does not end the session.
void RunnerSession::Screenshot(const std::string& path) {
    std::string error;
    if (Engine::Render::SaveScreenshot(world_, path, &error)) out_ << "screenshot written to " << path << "\n";
    else out_ << "screenshot: " << error << "\n";
}

// Returns false when the session should end and true otherwise. Wrong arguments and unknown
// commands print a message and still return true, so a script goes on past them.
bool RunnerSession::Execute(const std::string& line) {
    const std::vector<std::string> words = Words(line);
    // A line whose first word starts with '#' is a comment, even when it is indented. The empty
    // check has to come first, as words[0] does not exist on a blank line.
    if (words.empty() || words[0][0] == '#') return true;
    const std::string& command = words[0];
    const std::vector<std::string> args(words.begin() + 1, words.end());
    // Checks for an exact number of arguments and prints the usage itself, so a caller has only to
    // skip the work on false.
    auto expect = [&](std::size_t count, const char* usage) {
        if (args.size() == count) return true;
        out_ << command << ": usage: " << usage << "\n";
        return false;
    };

    if (command == "quit" || command == "exit") {
        // Nothing is saved at this point; the result only tells the caller that the session is
        // over.
        return false;
    } else if (command == "help") {
        out_ << Help();
    } else if (command == "screen") {
        if (expect(0, "screen"))
            out_ << ScreenText(world_);
    } else if (command == "wallet") {
        if (expect(0, "wallet")) out_ << WalletLine() << "\n";
    } else if (command == "ad") {
        out_ << AdsCommand::Execute(world_, args) << "\n";
    } else if (command == "save") {
        if (expect(0, "save")) {
            // Three outcomes: no manager to ask, written, or a failed flush with its reason. The
            // flush runs only after Save has succeeded.
            if (!Save()) out_ << "nothing to save: no save manager\n";
            else if (world_.prefs().Flush()) out_ << "saved\n";
            else out_ << "not saved: " << world_.prefs().SaveProblem() << "\n";
        }
    } else if (command == "pause") {
        if (expect(0, "pause")) Leave(true);
    } else if (command == "resume") {
        if (expect(0, "resume")) Leave(false);
    } else if (command == "screenshot") {
        if (expect(1, "screenshot PATH")) Screenshot(args[0]);
    } else if (command == "press") {
        // Ids may hold blanks ("Canvas Dummy Ad IRewardedAdResult/..."): the rest of the line is the id.
        if (args.empty()) {
            out_ << command << ": usage: press ID\n";
        } else {
            std::string id = args[0];
            for (std::size_t i = 1; i < args.size(); ++i) id += " " + args[i];
            // The joined id goes in as a single element, because Press reads only args[0].
            Press({id});
        }
    } else if (command == "tap") {
        if (expect(2, "tap X Y")) Tap(args);
    } else if (command == "drag") {
        // Two points of two numbers and the seconds make 5 arguments, and each further point adds
        // 2, so a valid count is odd and at least 5.
        if (args.size() >= 5 && args.size() % 2 == 1) Drag(args);
        else out_ << command << ": usage: drag X1 Y1 X2 Y2 [X3 Y3 ...] SECONDS\n";
    } else if (command == "type") {
        // The text is the rest of the line as written, blanks and all.
        const std::size_t at = line.find(command) + command.size();
        // Uses the raw line, since splitting it into words would lose the blanks. One character
        // after the command is dropped as the separator and the rest is kept: with two blanks
        // after "type", the text starts with one. "type" alone gives an empty text.
        Type(at < line.size() ? line.substr(at + 1) : std::string());
    } else if (command == "back") {
        if (expect(0, "back")) Back();
    } else if (command == "wait") {
        if (expect(1, "wait SECONDS")) Wait(args);
    } else if (command == "zoom") {
        if (expect(1, "zoom STEPS")) Zoom(args);
    } else {
        out_ << "unknown command '" << command << "' (type help)\n";
    }
    // A command that made the game quit (the tester overlay's "Quit") ends the session as "quit" does.
    return !world_.isQuitting();
}

// `leaving` is true for pause and false for resume. Asking for the state the world is already in
// changes nothing and plays no frame, so the game does not get the same notice twice.
void RunnerSession::Leave(bool leaving) {
    if (leaving == world_.applicationPaused()) {
        out_ << (leaving ? "already paused\n" : "not paused\n");
        return;
    }
    // As a phone sends them: focus goes before the pause, and comes back after the resume.
    if (leaving) {
        world_.SetApplicationFocus(false);
        world_.SetApplicationPaused(true);
    } else {
        world_.SetApplicationPaused(false);
        world_.SetApplicationFocus(true);
    }
    // One frame is played so that the game has run once in its new state before the next command.
    Step();
    out_ << (leaving ? "paused\n" : "resumed\n");
}

// Both frames are needed before the result is printed: after the first one the element is only
// held down. When the press is refused, no frame is played.
void RunnerSession::Press(const std::vector<std::string>& args) {
    if (!Engine::ScreenDump::Press(world_, args[0])) {
        out_ << "press: '" << args[0] << "' cannot be pressed (not on screen, or covered)\n";
        return;
    }
    Step();  // the press
    Step();  // the release and the click
    out_ << "pressed " << args[0] << "\n";
}

// Joins the parts in the order Help describes. It takes the world as a parameter and uses no
// session state, and it plays no frame.
std::string RunnerSession::ScreenText(Engine::World& world) {
    return Engine::ScreenDump::Text(world) + WorldTargetsText(world) + SupplyTrucks::Text(world) + CameraText(world) +
           TutorialScreen::Print(world);
}

// One line for each target, with its point rounded to whole pixels in the form the tap command
// takes, followed by any marks and labels of the object.
std::string RunnerSession::WorldTargetsText(Engine::World& world) {
    std::ostringstream out;
    for (const WorldTargets::Target& target : WorldTargets::List(world))
        out << "world " << target.name << " tap " << std::lround(target.point.x) << ' ' << std::lround(target.point.y)
            << WorldMarks::Text(*target.object) << WorldLabels::Text(*target.object) << '\n';
    return out.str();
}

// Zero stands for a scene without a main camera.
float RunnerSession::CameraSize() const {
    const Engine::Camera* camera = world_.GetSystem<Engine::CameraSystem>().Main();
    return camera != nullptr ? camera->orthographicSize() : 0.0f;
}

std::string RunnerSession::CameraText(Engine::World& world) {
    const auto& cameras = world.GetSystem<Engine::CameraSystem>();
    const Engine::Camera* camera = cameras.Main();
    if (camera == nullptr) return "camera none\n";
    const Engine::VirtualCamera* rig = cameras.LiveVirtualCamera();
    // The target is the position of whatever the live virtual camera follows. Without such a
    // camera, or when it follows nothing, the main camera's own position is printed instead.
    const Engine::Vector3 target =
        rig != nullptr && rig->follow() != nullptr ? rig->follow()->position() : camera->transform().position();
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "camera size %.2f target %.2f %.2f %.2f\n", camera->orthographicSize(),
                  target.x, target.y, target.z);
    return buffer;
}

// Refuses anything but a whole number within MaxZoomSteps either way before touching the input.
// The pointer is placed and the wheel turned before the single frame, so both are seen together.
void RunnerSession::Zoom(const std::vector<std::string>& args) {
    int steps = 0;
    if (!Engine::TextFormat::TryParseInt32(args[0], steps) || steps < -MaxZoomSteps || steps > MaxZoomSteps) {
        out_ << "zoom: STEPS must be a whole number from -" << MaxZoomSteps << " to " << MaxZoomSteps << ", not '"
             << args[0] << "'\n";
        return;
    }
    auto& input = world_.GetSystem<Engine::Input>();
    const auto& screen = world_.GetSystem<Engine::CameraSystem>();
    // The wheel turns over the middle of the screen, where the restaurant is.
    input.InjectMousePosition(
        {static_cast<float>(screen.screenWidth()) * 0.5f, static_cast<float>(screen.screenHeight()) * 0.5f});
    // The wheel's positive side is away from the user, which zooms in.
    input.InjectScroll(static_cast<float>(-steps) * WheelUnitsPerStep);
    // Read after the injection but before the frame, so it is still the old size.
    const float before = CameraSize();
    Step();  // the wheel's frame; the camera takes the rig's new size at its end
    const float after = CameraSize();
    char buffer[128];
    // Compares the exact sizes, so even a change too small to show in two decimals is reported as
    // a zoom. An unchanged size means the wheel had no effect, which is reported but is not an
    // error.
    if (after != before) {
        std::snprintf(buffer, sizeof buffer, "zoomed from size %.2f to %.2f\n", before, after);
    } else {
        std::snprintf(buffer, sizeof buffer,
                      "zoom: the camera stays at size %.2f (at its limit, locked, or the interface is under the "
                      "pointer)\n",
                      after);
    }
    out_ << buffer;
}

// Only one layer gets the tap: when a GUI button lies at the point, the input system below is not
// told of it. Both coordinates are checked before anything is injected.
void RunnerSession::Tap(const std::vector<std::string>& args) {
    float x = 0, y = 0;
    if (!Coordinate(args[0], x) || !Coordinate(args[1], y)) {
        out_ << "tap: X and Y must be numbers\n";
        return;
    }
    // A button of the GUI pass (a simulated banner's) takes the tap before the interface below it.
    auto& gui = world_.GetSystem<Engine::Gui>();
    // The GUI pass has its own coordinates, and the conversion needs the screen's height.
    const Engine::Vector2 guiPoint = Engine::Gui::ToGui({x, y}, world_.GetSystem<Engine::EventSystem>().screenSize().y);
    if (const Engine::GuiDrawCall* button = gui.ButtonAt(guiPoint)) {
        // Copied before the frame is played, so the message does not depend on the button still
        // being there afterwards.
        const std::string text = button->text;
        gui.InjectPress(guiPoint);
        Step();
        out_ << "tapped " << args[0] << " " << args[1] << " (gui button \"" << text << "\")\n";
        return;
    }
    // A tap through the input system gets two frames, as a press does, where the GUI button above
    // needs one.
    world_.GetSystem<Engine::Input>().InjectTap({x, y});
    Step();
    Step();
    out_ << "tapped " << args[0] << " " << args[1] << "\n";
}

// Checks all its arguments before the touch goes down, so a bad number cannot leave a finger on
// the screen. The touch then takes one frame to go down, at least one for each segment, and one to
// lift.
void RunnerSession::Drag(const std::vector<std::string>& args) {
    std::vector<Engine::Vector2> points;
    // The points are read in pairs. With an odd number of arguments the condition stops before the
    // last one, which is the seconds: for 5 arguments, i is 0 and then 2.
    for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
        Engine::Vector2 p;
        if (!Coordinate(args[i], p.x) || !Coordinate(args[i + 1], p.y)) {
            out_ << "drag: the points must be numbers\n";
            return;
        }
        points.push_back(p);
    }
    double seconds = 0;
    const std::string& time = args.back();
    if (!RunnerOptionsParser::ParsePlaySeconds(time, seconds) || seconds > 60.0) {
        out_ << "drag: SECONDS must be a number from 0 to 60, not '" << time << "'\n";
        return;
    }
    // The time is shared by the segments' lengths; every segment gets a frame at least.
    double total = 0;
    for (std::size_t i = 1; i < points.size(); ++i) total += (points[i] - points[i - 1]).magnitude();
    // The requested time as a number of frames, never less than 1, so a drag of 0 seconds still
    // moves.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / frame_)));
    auto& input = world_.GetSystem<Engine::Input>();
    input.InjectTouchDown(0, points.front());
    Step();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Engine::Vector2 from = points[i - 1], to = points[i];
        // Longer segments get more of the frames, which keeps the speed even. From 0,0 to 300,0 to
        // 300,100 in 1 s at 60 frames a second, the shares are 0.75 and 0.25, so 45 and 15 frames.
        // When all the points are the same, the total is 0 and the shares are equal, which avoids
        // dividing by zero.
        const double share = total > 0 ? (to - from).magnitude() / total : 1.0 / static_cast<double>(points.size() - 1);
        const int steps = std::max(1, static_cast<int>(std::lround(share * frames)));
        // Starts at 1 because the touch is already at the segment's start; at the last step t is
        // 1, which puts it at the segment's end.
        for (int k = 1; k <= steps; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(steps);
            input.InjectTouchMove(0, from + (to - from) * t);
            Step();
        }
    }
    // Lifts where the last move ended, in a frame of its own, so the final move has been played
    // before the release.
    input.InjectTouchUp(0, points.back());
    Step();
    // The last point is printed as the user typed it: it is the two arguments before the seconds.
    out_ << "dragged to " << args[args.size() - 3] << " " << args[args.size() - 2] << "\n";
}

// Without a focused field the text is refused and no frame is played. The document input may be
// absent from a world, hence the lookup that can return null.
void RunnerSession::Type(const std::string& text) {
    const auto* documents = world_.FindSystem<Engine::DocUi::DocumentInput>();
    if (documents == nullptr || documents->focusedTextField() == nullptr) {
        out_ << "type: no text field has the focus\n";
        return;
    }
    world_.GetSystem<Engine::Input>().InjectText(text);
    Step();
    // Only the printed message is escaped; the field has already been given the text as typed.
    std::string shown;
    Engine::DocUi::DocumentDump::AppendEscaped(shown, text);
    out_ << "typed \"" << shown << "\"\n";
}

// Sends Escape as the phone's back key. The message says only that the key was sent, not that the
// game did anything with it.
void RunnerSession::Back() {
    world_.GetSystem<Engine::Input>().InjectKey(Engine::Key::Escape);
    Step();
    out_ << "back\n";
}

void RunnerSession::Wait(const std::vector<std::string>& args) {
    double seconds = 0;
    if (!RunnerOptionsParser::ParsePlaySeconds(args[0], seconds)) {
        out_ << "wait: SECONDS must be a number from 0 to 1000000, not '" << args[0] << "'\n";
        return;
    }
    // Both clocks are read before and after the play, so the message gives the time really played.
    // If Play stops early, the figure is smaller than the one asked for.
    const double start = world_.time().unscaledTime();
    const double gameStart = world_.time().time();
    Play(seconds);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "waited %.2f s", world_.time().unscaledTime() - start);
    out_ << buffer;
    // The scale is read after the play, so the game time is added only when the wait ends with a
    // scale other than 1.
    if (world_.time().timeScale() != 1.0f) {
        std::snprintf(buffer, sizeof buffer, ", game time %.2f s", world_.time().time() - gameStart);
        out_ << buffer;
    }
    out_ << "\n";
}

}  // namespace App
