// A restaurant frame while a tutorial speaks: the real scene, the tutorial
// hand following a machine in the world and the narrator box typing (a new
// text whenever the last one is out). Reports the frame time and the heap
// allocations per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/AllocationCounter.h"

#include "engine/storage/Prefs.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/NarratorChatBox.h"
#include "game/ftue/TypeWriter.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/scene/RestaurantScene.h"

namespace {

const std::string SpokenText =
    "Customers are waiting! Tap the <color=#73D936>Burger</color> machine to cook, then watch the runner carry it.";

void BM_TutorialFrame(benchmark::State& state) {
    const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("bench-tutorial");
    long long frames = 0, allocations = 0;
    {
        Engine::Testing::TestWorld world;
        world.SetPrefs(Engine::Prefs::OpenFile(folder / "prefs.db"));
        Game::RestaurantScene::Register(world);
        world.LoadScene(Game::RestaurantScene::BuildIndex);
        world.StepFrame();
        world.Advance(3.0f);
        Game::FTUEManager& ftue = *Game::FTUEManager::Instance();
        Game::NarratorChatBox& box = *Game::NarratorChatBox::narratorChatBox;
        Game::FoodProductionMachine& burger = *Game::FoodProductionManager::Instance()->allMachines.front();
        ftue.ShowHandTapInWorld(burger.transform(), false, {0.0f, 80.0f});
        auto speak = [&] { box.ShowTextInChatBox(SpokenText, nullptr, true, false, false, true); };
        speak();
        world.Advance(1.0f);
        for (auto _ : state) {
            if (!box.typeWriter->isPrinting) speak();
            const long long before = Bench::AllocationCount();
            world.StepFrame();
            allocations += Bench::AllocationCount() - before;
            ++frames;
        }
    }
    std::filesystem::remove_all(folder);
    state.counters["allocs/frame"] = frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}

}  // namespace

BENCHMARK(BM_TutorialFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
