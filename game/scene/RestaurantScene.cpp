#include "game/scene/RestaurantScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/scene/AdsSceneBuilder.h"
#include "game/scene/BaseLayoutSceneBuilder.h"
#include "game/scene/CarParkSceneBuilder.h"
#include "game/scene/CleanersSceneBuilder.h"
#include "game/scene/ConveyorSceneBuilder.h"
#include "game/scene/CustomersSceneBuilder.h"
#include "game/scene/CustomizationSceneBuilder.h"
#include "game/scene/DevToolsSceneBuilder.h"
#include "game/scene/DriveThruSceneBuilder.h"
#include "game/scene/DroneDeliverySceneBuilder.h"
#include "game/scene/GameCoreBuilder.h"
#include "game/scene/HudMarksSceneBuilder.h"
#include "game/scene/KitSceneBuilder.h"
#include "game/scene/KitchenScene.h"
#include "game/scene/ManagersSceneBuilder.h"
#include "game/scene/MarketingSceneBuilder.h"
#include "game/scene/MissionsPanelSceneBuilder.h"
#include "game/scene/MissionsSceneBuilder.h"
#include "game/scene/NotEnoughMoneySceneBuilder.h"
#include "game/scene/OffersSceneBuilder.h"
#include "game/scene/OrdersPanelSceneBuilder.h"
#include "game/scene/PackagingStorageSceneBuilder.h"
#include "game/scene/PackingSceneBuilder.h"
#include "game/scene/PipelineIndicatorsSceneBuilder.h"
#include "game/scene/RatingsSceneBuilder.h"
#include "game/scene/RepairPanelSceneBuilder.h"
#include "game/scene/RepairSceneBuilder.h"
#include "game/scene/RunnersSceneBuilder.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/SeatsSceneBuilder.h"
#include "game/scene/SleepSceneBuilder.h"
#include "game/scene/ShopSceneBuilder.h"
#include "game/scene/SpawningSceneBuilder.h"
#include "game/scene/StartingSaveStateLoader.h"
#include "game/scene/SuppliesSceneBuilder.h"
#include "game/scene/OnboardingTutorialBuilder.h"
#include "game/scene/TutorialsSceneBuilder.h"
#include "game/scene/UpgradePanelsSceneBuilder.h"
#include "game/scene/WelcomeBackSceneBuilder.h"

namespace Game {
namespace {

Engine::Text& MakeLabel(Engine::World& world, Engine::Transform& parent, const char* name, Engine::Vector2 at) {
    Engine::GameObject& object = world.CreateGameObject(name, &parent);
    object.SetLayer(Engine::kUiLayer);
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetSizeDelta({300.0f, 80.0f});
    rect.SetAnchoredPosition(at);
    return object.AddComponent<Engine::Text>();
}

}  // namespace

std::filesystem::path RestaurantScene::SceneFile(const Engine::World& world) {
    return world.paths().DataPath() / "scenes" / "restaurant.json";
}

void RestaurantScene::Register(Engine::World& world) { world.RegisterScene(BuildIndex, Name, &RestaurantScene::Build); }

void RestaurantScene::Build(Engine::Scene& scene) {
    Engine::World& world = scene.world();
    // Read once; every area's builder takes its sections from it.
    const std::optional<SceneDataFile> file = SceneDataFile::Load(SceneFile(world));
    std::optional<AllSaveDatas> starting = file ? StartingSaveStateLoader::Read(*file) : std::nullopt;
    if (!starting) {
        // The loader logged why; a game without its starting values would
        // write a broken save, so the scene stays empty.
        Engine::Log::Error("Restaurant scene: no starting state, scene not built");
        return;
    }

    Engine::GameObject& hud = scene.CreateGameObject("HUD");
    hud.SetLayer(Engine::kUiLayer);
    hud.AddComponent<Engine::RectTransform>();
    auto& canvas = hud.AddComponent<Engine::Canvas>();
    canvas.FitScreen(world.GetSystem<Engine::EventSystem>().screenSize());
    Engine::Text& cash = MakeLabel(world, hud.transform(), "Cash", {-300.0f, 880.0f});
    Engine::Text& gems = MakeLabel(world, hud.transform(), "Gems", {0.0f, 880.0f});
    Engine::Text& hats = MakeLabel(world, hud.transform(), "ChefsHats", {300.0f, 880.0f});

    Engine::GameObject& managers = scene.CreateGameObject("Managers");
    auto& save = managers.AddComponent<SaveDatasManager>(std::move(*starting));
    managers.AddComponent<ValuesCalculator>();
    auto& wallet = managers.AddComponent<EconomyManager>();
    wallet.saveDatasManager = &save;
    wallet.cashCountText = &cash;
    wallet.gemsCountText = &gems;
    wallet.chefsHatCountText = &hats;

    const KitSceneBuilder::Parts kit = KitSceneBuilder::Build(scene, *file);
    GameCoreBuilder::Build(scene, hud, wallet, kit, *file);
    KitchenScene::Build(scene, *file);
    SuppliesSceneBuilder::Build(scene, *file);
    ConveyorSceneBuilder::Build(scene, *file);
    PackingSceneBuilder::Build(scene, *file);
    PackagingStorageSceneBuilder::Build(scene, *file);
    RunnersSceneBuilder::Build(scene, *file);
    CustomersSceneBuilder::Build(scene, *file);
    SeatsSceneBuilder::Build(scene, *file);
    // After the seats (a glow per seat), under the panels built later.
    PipelineIndicatorsSceneBuilder::Build(scene, hud, *file);
    CleanersSceneBuilder::Build(scene, *file);
    // After the kitchen, packing and cleaners: it gathers their managers.
    ManagersSceneBuilder::Build(scene, hud, *file);
    RepairSceneBuilder::Build(scene, *file);
    // After every builder that makes workers.
    SleepSceneBuilder::Build(scene, hud, *file);
    DriveThruSceneBuilder::Build(scene, *file);
    CarParkSceneBuilder::Build(scene, *file);
    OrdersPanelSceneBuilder::Build(scene, hud, *file);
    DroneDeliverySceneBuilder::Build(scene, hud, *file);
    MissionsSceneBuilder::Build(scene, hud, *file);
    SpawningSceneBuilder::Build(scene, *file);
    // After the kitchen (the hints point at its buttons) and the missions (the strip).
    TutorialsSceneBuilder::Build(scene, *file);
    MarketingSceneBuilder::Build(scene, hud, *file);
    UpgradePanelsSceneBuilder::Build(scene, *file, kit.panelOpenHeight, kit.panelClosedHeight);
    RatingsSceneBuilder::Build(scene, hud, *file);
    RepairPanelSceneBuilder::Build(scene, *file);
    ShopSceneBuilder::Build(scene, hud, *file);
    // After the rows and the shop button its marks sit on.
    HudMarksSceneBuilder::Build(scene, *file);
    // After the kitchen: the tab button sits on the machines' upgrade panel.
    CustomizationSceneBuilder::Build(scene, hud, *file);
    // After every panel a mission's info button leads to.
    MissionsPanelSceneBuilder::BuildFocus(scene, *file);
    BaseLayoutSceneBuilder::Build(scene, *file);
    // After the panels, rows and layout the onboarding points at.
    OnboardingTutorialBuilder::Bind(scene, *file);
    DevToolsSceneBuilder::Build(hud, *file);
    // Last: its popup and overlay lie over every panel.
    AdsSceneBuilder::Build(scene, hud, *file);
    WelcomeBackSceneBuilder::Build(scene, hud, *file);
    OffersSceneBuilder::Build(scene, hud, *file);
    NotEnoughMoneySceneBuilder::Build(scene, hud, *file);
    KitSceneBuilder::FinishWorldLabels(scene, kit.worldLabelScale);
}

}  // namespace Game
