// The command-line runner: boots the restaurant on its default scene data,
// plays it on simulated time, saves and quits.
#include <cstdio>
#include <string>
#include <vector>

#include "app/FrameworkHost.h"
#include "app/RunnerOptions.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/ScreenDump.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/scene/RestaurantScene.h"

namespace {

constexpr const char* ApplicationName = "restaurant";

int Run(const App::RunnerOptions& options) {
    Engine::World world;
    Engine::ApplicationPaths& paths = world.paths();
    paths = Engine::ApplicationPaths::Defaults(ApplicationName);
    if (!options.dataDir.empty()) paths.RedirectTo(options.dataDir);
    paths.SetBatchMode(true);
    const auto store = paths.PersistentDataPath() / "prefs.db";
    world.SetPrefs(Engine::Prefs::OpenFile(store));

    Game::RestaurantScene::Register(world);
    world.LoadScene(Game::RestaurantScene::BuildIndex);
    App::FrameworkHost framework(world);
    Game::SaveDatasManager* save = Game::SaveDatasManager::Instance();
    Game::EconomyManager* wallet = Game::EconomyManager::Instance();
    if (save == nullptr || wallet == nullptr) {
        std::fprintf(stderr, "restaurant: the restaurant scene could not be built (see the log above)\n");
        return 1;
    }

    world.Advance(static_cast<float>(options.seconds), options.frame);

    std::printf("played %.2f s in %lld frames\n", world.time().time(), static_cast<long long>(world.time().frameCount()));
    std::printf("cash %s gems %lld chef's hats %lld\n",
                Game::ValuesCalculator::GetFormattedEconomyValue(wallet->CashCount(), false).c_str(),
                static_cast<long long>(wallet->GemsCount()), static_cast<long long>(wallet->ChefsHatCount()));
    if (options.dumpScreen) std::printf("%s", Engine::ScreenDump::Text(world).c_str());

    save->SaveAppCloseTime();
    save->SaveData();
    world.Quit();
    std::printf("saved to %s\n", store.c_str());
    return 0;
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
    try {
        return Run(*options);
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, "restaurant");
        return 1;
    }
}
