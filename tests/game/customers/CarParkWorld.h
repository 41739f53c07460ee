/*
 * Builds a playable car park for tests and gives them direct hold of its parts. Launching reads
 * the scene file and its starting save, lets the test alter that save, then registers and loads a
 * scene made by the game's own builders. After two frames the manager singletons are stored as
 * plain pointers, and the other methods look at live objects through them or the world. A launch
 * therefore has to succeed before the rest is used.
 */
#pragma once
// The car park and its cars as the scene data builds them, with the kit's
// pools and the camera, over a save state the test may change before launch.
// Passengers are bare customers that stand where they got out: the tests
// board them by hand.
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/pools/ObjectPooling.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerCar.h"
#include "game/customers/CustomerCarSpawner.h"
#include "game/customers/CustomerSpawner.h"
#include "game/customers/ParkingManager.h"
#include "game/customers/ParkingSlot.h"
#include "game/customers/drivethru/CarWaitingQueueSlot.h"
#include "game/ftue/FTUEManager.h"
#include "game/scene/CarParkSceneBuilder.h"
#include "game/scene/GameCoreBuilder.h"
#include "game/scene/KitSceneBuilder.h"
#include "game/scene/RestaurantScene.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/StartingSaveStateLoader.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace Game::Testing {

class CarParkWorld {
public:
    static constexpr int SceneIndex = 44;

    // The assertions in here only return from this method, leaving `park`, `cars` and `wallet`
    // null. A caller that must stop as well wraps the call in ASSERT_NO_FATAL_FAILURE. With
    // `onboardingDone` false the preference is simply left unset.
    void Launch(const std::function<void(AllSaveDatas&)>& tune = {}, bool onboardingDone = true) {
        auto file = SceneDataFile::Load(RestaurantScene::SceneFile(*world));
        ASSERT_TRUE(file);
        auto state = StartingSaveStateLoader::Read(*file);
        ASSERT_TRUE(state);
        // Has to come before the scene is loaded, because the save manager receives the state
        // while the scene is being built.
        if (tune) tune(*state);
        if (onboardingDone) world->prefs().SetInt(FTUEManager::OnBoardFTUEDone, 1);
        // The builder runs later, inside LoadScene, and stays registered after Launch returns, so
        // it holds its own copies of `file` and `state`. It also keeps `this`, so the object must
        // stay where it is once launched.
        world->RegisterScene(SceneIndex, "CarPark", [this, file, state](Engine::Scene& scene) {
            Engine::GameObject& hud = scene.CreateGameObject("HUD");
            hud.SetLayer(Engine::kUiLayer);
            hud.AddComponent<Engine::RectTransform>();
            hud.AddComponent<Engine::Canvas>().FitScreen(world->GetSystem<Engine::EventSystem>().screenSize());
            Engine::GameObject& managers = scene.CreateGameObject("Managers");
            // The order follows the dependencies: the economy is linked to the save manager, and
            // the core builder needs the canvas object, the economy and the finished kit parts.
            auto& save = managers.AddComponent<SaveDatasManager>(*state);
            auto& economy = managers.AddComponent<EconomyManager>();
            economy.saveDatasManager = &save;
            const KitSceneBuilder::Parts kit = KitSceneBuilder::Build(scene, *file);
            GameCoreBuilder::Build(scene, hud, economy, kit, *file);
            CarParkSceneBuilder::Build(scene, *file);
            Engine::GameObject& holder = scene.CreateGameObject("PassengerTemplates");
            // Keeps the passenger template under it out of play. Tests compare the number of
            // passengers found with the number a car let out, so the template must not take part
            // as one more.
            holder.SetActive(false);
            Engine::GameObject& person = world->CreateGameObject("Passenger", &holder.transform());
            person.AddComponent<Customer>();
            auto& walkIns = scene.CreateGameObject("Spawner").AddComponent<CustomerSpawner>();
            walkIns.customerTemplate = person;
        });
        world->LoadScene(SceneIndex);
        world->StepFrames(2);
        park = ParkingManager::Instance();
        cars = CustomerCarSpawner::Instance();
        wallet = EconomyManager::Instance();
        ASSERT_NE(park, nullptr);
        ASSERT_NE(cars, nullptr);
        ASSERT_NE(wallet, nullptr);
        // The walk-in timer is the tests' own: cars come when a test sends them.
        if (CustomerSpawner* spawner = CustomerSpawner::Instance()) spawner->SetEnabled(false);
    }

    // A live reference, so changes made through it reach the running game. The instance is not
    // checked for null, so this needs a launched world.
    ParkingAreaDatas& datas() const { return SaveDatasManager::Instance()->allSaveDatas.parkingAreaDatas; }
    std::vector<CustomerCar*> Cars() const { return world->FindObjectsOfType<CustomerCar>(); }
    std::vector<Customer*> Passengers() const { return world->FindObjectsOfType<Customer>(); }
    // Empty references count as hidden. Only the slot's own active flag is read, so a hidden
    // parent would not lower the count.
    std::size_t ShownSlots() const {
        std::size_t shown = 0;
        for (const auto& slot : park->allParkingSlots) shown += slot && slot->gameObject().activeSelf() ? 1 : 0;
        return shown;
    }
    // Gives one flag per entry, with false for an empty reference, so positions in the result
    // match positions in the input.
    static std::vector<bool> Shown(const std::vector<Engine::Ref<Engine::GameObject>>& objects) {
        std::vector<bool> shown;
        for (const auto& object : objects) shown.push_back(object && object->activeSelf());
        return shown;
    }
    // The camera target's resting place after a focus move.
    Engine::Vector3 CameraTarget() const {
        // Falls back to the origin when there is no camera or no target, so a result of zero does
        // not prove that the camera moved there.
        const CameraFocusOnPoints* camera = CameraFocusOnPoints::Instance();
        return camera != nullptr && camera->cameraTarget ? camera->cameraTarget->position() : Engine::Vector3{};
    }
    // Whether a confetti burst of the pool stands at the point.
    static bool ConfettiAt(Engine::Vector3 at) {
        // False covers three situations: no pool manager, no pool under this tag, and no active
        // object within a thousandth of a unit of the point.
        const ObjectPooling* pools = ObjectPooling::Instance;
        if (pools == nullptr) return false;
        const auto ring = pools->poolDictionary.find(ParkingManager::ConfettiPoolTag);
        if (ring == pools->poolDictionary.end()) return false;
        for (const auto& object : ring->second.objects)
            if (object && object->activeSelf() && Engine::Vector3::Distance(object->transform().position(), at) < 1e-3f) return true;
        return false;
    }
    // Plays until every car has stopped or parked, or the time runs out.
    void AdvanceUntil(const std::function<bool()>& done, float seconds) {
        // Counts on 60 frames per second, so 20 s is at most 1200 frames. The condition is tested
        // before each frame, so nothing is stepped if it already holds. Running out of time is not
        // reported; the caller checks the outcome itself.
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int i = 0; i < frames && !done(); ++i) world->StepFrame();
    }

    // Owns the scene and with it the objects behind the three pointers below, which are only
    // borrowed and are no longer valid once the world is gone.
    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    ParkingManager* park = nullptr;
    CustomerCarSpawner* cars = nullptr;
    EconomyManager* wallet = nullptr;
};

}  // namespace Game::Testing
