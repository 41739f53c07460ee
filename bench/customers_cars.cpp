// Frame cost of the car park: ten parked cars with their wheels turning and
// four cars queued on the road, with heap allocations per frame counted
// alongside. Passengers are bare customers that stand where they got out.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include "engine/core/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/CarModel.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerCar.h"
#include "game/customers/CustomerCarSpawner.h"
#include "game/customers/CustomerSpawner.h"
#include "game/customers/ParkingManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/scene/CarParkSceneBuilder.h"
#include "game/scene/GameCoreBuilder.h"
#include "game/scene/KitSceneBuilder.h"
#include "game/scene/RestaurantScene.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/StartingSaveStateLoader.h"

namespace {

// BuildCarParkBench registers and loads a scene made from the restaurant's scene data, with
// managers, kit and car park but no walk-in customers. The benchmark then drives fourteen cars in
// through the real spawner, switches on the wheels of those that reached a slot and times plain
// world steps. The simulation runs in fixed steps of CarsFrame, during the build-up as well as in
// the measured loop.
constexpr float CarsFrame = 1.0f / 60.0f;
constexpr int CarParkSceneIndex = 45;

void BuildCarParkBench(Engine::Testing::TestWorld& world) {
    auto file = Game::SceneDataFile::Load(Game::RestaurantScene::SceneFile(world));
    auto state = Game::StartingSaveStateLoader::Read(*file);
    // Ten open slots against the fourteen cars spawned later is what leaves four in the queue. It
    // has to be set before the callback below hands the state to SaveDatasManager.
    state->parkingAreaDatas.slotUnlockedCount = 10;
    // Stored before the scene loads, so the managers find the onboarding already done when they
    // start.
    world.prefs().SetInt(Game::FTUEManager::OnBoardFTUEDone, 1);
    // The file and the state are captured by value, so the callback does not lean on this
    // function's locals. The world is captured by reference and has to outlive the registration.
    world.RegisterScene(CarParkSceneIndex, "CarParkBench", [&world, file, state](Engine::Scene& scene) {
        Engine::GameObject& hud = scene.CreateGameObject("HUD");
        hud.SetLayer(Engine::kUiLayer);
        hud.AddComponent<Engine::RectTransform>();
        hud.AddComponent<Engine::Canvas>().FitScreen(world.GetSystem<Engine::EventSystem>().screenSize());
        Engine::GameObject& managers = scene.CreateGameObject("Managers");
        auto& save = managers.AddComponent<Game::SaveDatasManager>(*state);
        auto& economy = managers.AddComponent<Game::EconomyManager>();
        economy.saveDatasManager = &save;
        const Game::KitSceneBuilder::Parts kit = Game::KitSceneBuilder::Build(scene, *file);
        Game::GameCoreBuilder::Build(scene, hud, economy, kit, *file);
        Game::CarParkSceneBuilder::Build(scene, *file);
        Engine::GameObject& holder = scene.CreateGameObject("PassengerTemplates");
        // The holder is inactive, so the passenger under it serves as a template and takes no part
        // in the scene itself.
        holder.SetActive(false);
        Engine::GameObject& person = world.CreateGameObject("Passenger", &holder.transform());
        person.AddComponent<Game::Customer>();
        auto& walkIns = scene.CreateGameObject("Spawner").AddComponent<Game::CustomerSpawner>();
        walkIns.customerTemplate = person;
    });
    world.LoadScene(CarParkSceneIndex);
    world.StepFrames(2);
    // Done after two frames, once the loaded scene is running. The spawner stays in place but adds
    // no walk-ins to the measured frames.
    Game::CustomerSpawner::Instance()->SetEnabled(false);
}

void BM_TenParkedAndFourQueuedCars(benchmark::State& state) {
    Engine::Testing::TestWorld world;
    BuildCarParkBench(world);
    Game::CustomerCarSpawner* cars = Game::CustomerCarSpawner::Instance();
    // One car at a time, each driving in before the next, then four more for the queue.
    for (int i = 0; i < 14; ++i) {
        cars->SpawnCar();
        // Each of the first ten cars gets 11 s, or 660 steps, to drive in and park. The last four
        // follow 3 s apart, as they only have to join the queue.
        world.Advance(i < 10 ? 11.0f : 3.0f, CarsFrame);
    }
    // Gives the last cars time to come to rest, so the measured frames see a steady scene.
    world.Advance(10.0f, CarsFrame);
    int wheels = 0;
    for (Game::CustomerCar* car : world.FindObjectsOfType<Game::CustomerCar>()) {
        // Passes over cars still on the road and those without a model; only parked cars get their
        // wheels switched on and counted.
        if (!car->carReachedToParkingSlot || !car->carModel) continue;
        car->carModel->EnableWheels(true);
        wheels += static_cast<int>(car->carModel->wheelRotators.size());
    }

    long long before = Bench::AllocationCount();
    for (auto _ : state) world.Step(CarsFrame);
    long long allocated = Bench::AllocationCount() - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    // This and the next two counters show whether the intended scene was reached, 10 parked out of
    // 14 cars. Nothing stops the run if it was not, so read them along with the time.
    state.counters["parked"] = static_cast<double>(cars->carsParked);
    state.counters["cars"] = static_cast<double>(world.FindObjectsOfType<Game::CustomerCar>().size());
    state.counters["wheels"] = wheels;
}

}  // namespace

BENCHMARK(BM_TenParkedAndFourQueuedCars)->Unit(benchmark::kMicrosecond);
