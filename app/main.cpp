// The command-line runner: boots the restaurant through the boot scene on its
// default scene data, then plays it from commands (a terminal or a script) or
// for a fixed simulated time, saves and quits.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AdsCommand.h"
#include "app/AutoPlayer.h"
#include "app/RestaurantAutoplay.h"
#include "app/ConfigOverrides.h"
#include "app/CustomerWatch.h"
#include "app/FrameworkHost.h"
#include "app/RunnerOptions.h"
#include "app/RunnerSession.h"
#include "app/RunRecording.h"
#include "app/SaveReport.h"
#include "app/SignalWatch.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/log/LogFile.h"
#include "engine/random/Xoshiro256.h"
#include "engine/render/Screenshot.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Prefs.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/time/SimulatedClock.h"
#include "engine/time/OffsetClock.h"
#include "engine/ui/ScreenDump.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/scene/BootScene.h"
#include "game/scene/RestaurantScene.h"
#include "platform/device/DeviceSeed.h"

namespace {

constexpr const char* ApplicationName = "restaurant";
// restaurant.log, restaurant.1.log, restaurant.2.log.
constexpr int KeptLogRuns = 3;
// The boot scene hands over in a little more than a second.
constexpr double MaxBootSeconds = 10.0;

// From the loaded boot scene into the restaurant's first frame, the framework started.
bool BootToRestaurant(Engine::World& world, float frame, App::FrameworkHost& framework) {
    double booted = 0;
    while ((world.activeScene().buildIndex() != Game::RestaurantScene::BuildIndex || framework.IsStarting()) &&
           booted < MaxBootSeconds) {
        framework.LetStartAnswersArrive();
        world.Step(frame);
        booted += frame;
    }
    if (world.activeScene().buildIndex() != Game::RestaurantScene::BuildIndex) return false;
    world.Step(frame);  // the restaurant's first frame: everything has started
    return Game::SaveDatasManager::Instance() != nullptr && Game::EconomyManager::Instance() != nullptr;
}

// The end of a batch run: what was played, the wallet, the screen, the save.
int FinishBatch(Engine::World& world, const App::RunnerOptions& options, const std::filesystem::path& store,
                double playStart, long long frameStart, App::Timeline& timeline, App::CustomerWatch& customers) {
    std::printf("played %.2f s in %lld frames\n", world.time().unscaledTime() - playStart,
                static_cast<long long>(world.time().frameCount()) - frameStart);
    std::printf("%s\n", App::RunnerSession::WalletLine().c_str());
    std::printf("%s\n", App::RunnerSession::CustomersLine(world).c_str());
    std::printf("%s\n", App::RunnerSession::TutorialsLine(world).c_str());
    std::printf("%s\n", App::RunnerSession::UpgradesLine().c_str());
    std::printf("%s\n", App::RunnerSession::MissionsLine().c_str());
    std::printf("%s\n", App::RunnerSession::MachinesLine().c_str());
    std::printf("%s\n", App::RunnerSession::CarParkLine().c_str());
    std::printf("%s\n", App::RunnerSession::RepairsLine().c_str());
    std::printf("%s\n", App::RunnerSession::DriveThruLine().c_str());
    std::printf("%s\n", App::RunnerSession::DronesLine().c_str());
    std::printf("%s\n", App::RunnerSession::SuppliesLine().c_str());
    std::printf("%s\n", App::RunnerSession::MarketingLine().c_str());
    std::printf("%s\n", timeline.TotalsLine(world).c_str());
    customers.Sample(world);
    std::printf("%s\n", customers.Line().c_str());
    std::printf("%s\n", App::RunnerSession::PoolsLine().c_str());
    // To the log, not the report: it differs from run to run, and a replay repeats the report byte for byte.
    Engine::Log::Info("restaurant: " + App::RunnerSession::MemoryLine());
    if (options.dumpScreen) std::printf("%s", Engine::ScreenDump::Text(world).c_str());
    bool pictureFailed = false;
    if (!options.screenshot.empty()) {
        std::string error;
        pictureFailed = !Engine::Render::SaveScreenshot(world, options.screenshot, &error);
        if (pictureFailed) std::fprintf(stderr, "restaurant: no screenshot: %s\n", error.c_str());
        else std::printf("screenshot written to %s\n", options.screenshot.c_str());
    }

    Game::SaveDatasManager* save = Game::SaveDatasManager::Instance();
    save->SaveAppCloseTime();
    save->SaveData();
    world.Quit();
    const int saved = App::SaveReport::Final(world.prefs(), store, stdout, stderr);
    return saved != 0 ? saved : (pictureFailed ? 1 : 0);
}

using CommandSource = App::RunRecording::CommandSource;
// How play ended: "time", "input", "quit" or "signal".
using PlayEnded = std::function<void(const char*)>;

// Commands, one a line, until quit, the end of input or a signal; then the
// quit path saves.
int RunCommands(Engine::World& world, App::RunnerSession& session, const CommandSource& next, bool echo, bool prompt,
                const std::filesystem::path& store, const PlayEnded& ended) {
    if (prompt) std::cout << "restaurant: type help for the commands\n";
    std::string line;
    const char* how = "input";
    while (!App::SignalWatch::QuitRequested()) {
        if (prompt) std::cout << "> " << std::flush;
        if (!next(line)) break;
        if (echo && !line.empty()) std::cout << "> " << line << std::endl;
        const bool goOn = session.Execute(line);
        std::cout << std::flush;
        if (!goOn) {
            how = "quit";
            break;
        }
    }
    if (App::SignalWatch::QuitRequested()) {
        how = "signal";
        std::cout << "stopped by signal " << App::SignalWatch::signalNumber() << "\n";
    }
    ended(how);
    world.Quit();  // the game manager saves on quit
    std::cout << std::flush;
    return App::SaveReport::Final(world.prefs(), store, stdout, stderr);
}

// Every log line goes to the run's log file; the terminal keeps warnings and
// errors, and info lines too with --verbose or when there is no file.
std::unique_ptr<Engine::LogFile> OpenLog(const Engine::ApplicationPaths& paths, bool verbose) {
    std::string problem;
    auto file = Engine::LogFile::Open(paths.LogsPath(), ApplicationName, KeptLogRuns, problem);
    if (!file) std::fprintf(stderr, "restaurant: no log file (%s); its lines go to the terminal\n", problem.c_str());
    Engine::Log::SetConsoleShowsInfo(verbose || !file);
    return file;
}

int Run(const App::RunnerOptions& options, App::RunReplayer* replay) {
    Engine::ApplicationPaths startPaths = Engine::ApplicationPaths::Defaults(ApplicationName);
    if (!options.dataDir.empty()) startPaths.RedirectTo(options.dataDir);
    startPaths.SetBatchMode(true);
    // Outlives the world, whose last lines come as it goes.
    const std::unique_ptr<Engine::LogFile> log = OpenLog(startPaths, options.verbose);

    // One clock for dates and frames: the machine's time at the start, moved
    // only by the simulated time the run plays.
    // An --away launch starts that far ahead of the machine's time.
    const Engine::DateTime clockStart = options.startTime ? *options.startTime : Engine::SystemClock().Now();
    std::unique_ptr<Engine::Clock> clock = std::make_unique<Engine::SimulatedClock>(clockStart);
    if (options.awaySeconds > 0.0)
        clock = std::make_unique<Engine::OffsetClock>(std::move(clock), Engine::TimeSpan::FromSeconds(options.awaySeconds));
    Engine::World world(std::move(clock));
    App::AdsCommand::SetMode(world, options.ads.empty() ? "none" : options.ads);
    Engine::ApplicationPaths& paths = world.paths();
    paths = startPaths;
    const std::uint64_t seed = options.seed ? *options.seed : Engine::Xoshiro256::FreshSeed();
    world.random().SetSeed(seed);
    world.GetSystem<Platform::DeviceSeed>().Set(seed);
    Engine::Log::Info("restaurant: random seed " + std::to_string(seed) +
                      (options.seed ? std::string(" (--seed)") : " (fresh; --seed " + std::to_string(seed) + " plays it again)"));
    Engine::Log::Info("restaurant: the world clock starts at " + Engine::TextFormat::FormatRoundTrip(world.clock().Now()));
    const auto store = paths.PersistentDataPath() / "prefs.db";
    App::RunRecording recording(options, replay);
    if (const std::string problem = recording.Prepare(store); !problem.empty()) {
        std::fprintf(stderr, "restaurant: %s\n", problem.c_str());
        return 2;
    }
    world.SetPrefs(Engine::Prefs::OpenFile(store));

    Game::BootScene::Register(world);
    Game::RestaurantScene::Register(world);
    world.LoadScene(Game::BootScene::BuildIndex);
    // The framework starts once the first scene has loaded, as the engine's hook does.
    if (!options.configOverrides.empty()) App::ConfigOverrides::Apply(options.configOverrides);
    App::FrameworkHost framework(world);
    if (!BootToRestaurant(world, options.frame, framework)) {
        std::fprintf(stderr, "restaurant: the restaurant scene could not be built (see the log%s%s)\n",
                     log ? " in " : "", log ? log->path().c_str() : "");
        return 1;
    }
    App::SignalWatch::Install();

    App::AutoPlayer autoplay(options.autoplay);
    App::RestaurantAutoplay::AddActions(autoplay, true, options.ads == "reward");
    App::RunnerSession session(world, options.frame, autoplay, std::cout);
    recording.Begin(world, autoplay, seed, clockStart);
    const PlayEnded ended = [&](const char* how) { recording.Ended(world, how); };
    if (options.batch()) {
        App::CustomerWatch customers;
        customers.Begin(world, autoplay);
        const double playStart = world.time().unscaledTime();
        const long long frameStart = static_cast<long long>(world.time().frameCount());
        session.Play(*options.seconds);
        ended(App::SignalWatch::QuitRequested() ? "signal" : "time");
        return recording.Status(FinishBatch(world, options, store, playStart, frameStart, recording.timeline(), customers));
    }
    std::ifstream script;
    if (replay == nullptr && recording.commands() == "script") {
        script.open(options.scriptFile);
        if (!script) {
            std::fprintf(stderr, "restaurant: cannot read the script %s\n", options.scriptFile.c_str());
            world.Quit();
            return 2;
        }
    }
    std::istream& in = recording.commands() == "script" ? static_cast<std::istream&>(script) : std::cin;
    return recording.Status(RunCommands(world, session, recording.Commands(world, in), recording.commands() == "script",
                                        recording.prompt(), store, ended));
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = App::RunnerOptionsParser::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "restaurant: %s\n%s", error.c_str(), App::RunnerOptionsParser::Usage());
        return 2;
    }
    if (options->help) {
        std::printf("%s", App::RunnerOptionsParser::Usage());
        return 0;
    }
    if (!options->dataDir.empty()) {
        if (auto problem = App::SaveReport::DataDirProblem(options->dataDir)) {
            std::fprintf(stderr, "restaurant: %s\n", problem->c_str());
            return 2;
        }
    }
    std::optional<App::RunReplayer> replay;
    if (!options->replay.empty()) {
        std::string problem;
        auto record = App::RunRecord::Read(options->replay, problem);
        if (!record) {
            std::fprintf(stderr, "restaurant: %s is not a run record this runner can replay: %s\n",
                         options->replay.c_str(), problem.c_str());
            return 2;
        }
        replay.emplace(std::move(*record), options->replay);
    }
    try {
        return replay ? Run(replay->Options(*options), &*replay) : Run(*options, nullptr);
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, "restaurant");
        return 1;
    }
}
