/*
 * Builds the loading screen and the objects that must exist before the restaurant loads. Its
 * settings come from a section of the restaurant's own scene file, and a failed read is logged but
 * doesn't stop the boot. GameInit receives the fill settings and, if the data names a bar, the
 * image it fills. The SDK bridge made here is the instance AdsSceneBuilder looks for before making
 * its own.
 */
#include "game/scene/BootScene.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiHit.h"
#include "game/analytics/AppTrackingTransparencyManager.h"
#include "game/analytics/GameAnalyticsIntegration.h"
#include "game/boot/GameInit.h"
#include "game/scene/RestaurantScene.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/SceneWidgets.h"
#include "game/sdk/OrvexManager.h"

namespace Game {

void BootScene::Register(Engine::World& world) { world.RegisterScene(BuildIndex, Name, &BootScene::Build); }

void BootScene::Build(Engine::Scene& scene) {
    Engine::World& world = scene.world();
    BootSceneData data;
    // The file lives just for this statement; data is a separate copy and keeps its defaults if
    // loading or reading fails.
    if (auto file = SceneDataFile::Load(RestaurantScene::SceneFile(world)); !file || !file->ReadSection(SectionKey, data))
        Engine::Log::Error("Boot scene: no loading screen data; booting without it");

    Engine::GameObject& screen = scene.CreateGameObject("Loading");
    screen.SetLayer(Engine::kUiLayer);
    screen.AddComponent<Engine::RectTransform>();
    screen.AddComponent<Engine::Canvas>().FitScreen(world.GetSystem<Engine::EventSystem>().screenSize());
    // An empty name marks a widget as not given, so failed data leaves the screen without a title.
    if (!data.title.name.empty()) SceneWidgets::Label(screen.transform(), data.title);

    auto& init = scene.CreateGameObject("GameInit").AddComponent<GameInit>();
    init.fillBeforeLoad = data.fillBeforeLoad;
    init.fillPerSecondBeforeLoad = data.fillPerSecondBeforeLoad;
    if (!data.loadingBar.name.empty()) {
        Engine::Image& bar = SceneWidgets::Picture(screen.transform(), data.loadingBar);
        // Emptied before GameInit gets it, so the bar doesn't show full at first; without a bar,
        // progressSlider stays unset.
        bar.SetFillAmount(0.0f);
        init.progressSlider = bar;
    }
    // ClearAll and VersionText stay unbound: a scene binding must never be
    // able to erase a player's save.
    scene.CreateGameObject("AppTracking").AddComponent<AppTrackingTransparencyManager>();
    scene.CreateGameObject("GameAnalytics").AddComponent<GameAnalyticsIntegration>();
    // Kept across scenes: starts the SDK facade once.
    scene.CreateGameObject("OrvexManager").AddComponent<OrvexManager>();
}

}  // namespace Game
