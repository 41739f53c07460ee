/*
 * Assembles the offline-earnings popup under the HUD from scene data and wires its parts to a
 * WelcomeBackManager. The manager sits on its own object rather than on the panel, so switching
 * the panel off leaves the manager's object active. Widgets are created first and then handed to
 * the manager, whose three claim handlers the buttons call. The finished panel starts hidden.
 */
#include "game/scene/WelcomeBackSceneBuilder.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/core/WelcomeBackManager.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/scene/AdsSceneData.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/SceneWidgets.h"

namespace Game {

void WelcomeBackSceneBuilder::Build(Engine::Scene& scene, Engine::GameObject& hud, const SceneDataFile& file) {
    WelcomeBackSceneData data;
    // Without the section nothing is created, neither panel nor manager.
    if (!file.ReadSection("welcomeBack", data)) return;
    Engine::World& world = scene.world();

    Engine::CanvasGroup& panel = SceneWidgets::Panel(hud.transform(), data.panel);
    panel.SetAlpha(0.0f);
    panel.SetInteractable(false);
    auto& fader = panel.gameObject().AddComponent<CanvasGroupDoFader>();
    fader.canvasGroup = panel;
    // Faded out, it leaves the screen.
    Engine::Ref<Engine::GameObject> panelObject(panel.gameObject());
    // The handler holds a Ref and tests it when the fade ends, since the panel may be gone by
    // then.
    fader.OnFadeOutDone.AddPersistent([panelObject] {
        if (panelObject) panelObject->SetActive(false);
    });

    auto& manager = scene.CreateGameObject("WelcomeBack").AddComponent<WelcomeBackManager>();
    manager.canvasGroupDoFader = fader;
    manager.timerText = SceneWidgets::Label(panel.transform(), data.timer);
    manager.youEarnedText = SceneWidgets::Label(panel.transform(), data.earned);
    SceneWidgets::Picture(panel.transform(), data.barBack);
    Engine::Image& bar = SceneWidgets::Picture(panel.transform(), data.bar);
    bar.SetFillAmount(0.0f);
    manager.fillBar = bar;
    Engine::Ref<WelcomeBackManager> managerRef(manager);

    Engine::Button& plain = SceneWidgets::Button(panel.transform(), data.claim1xButton);
    plain.onClick.AddPersistent([managerRef] {
        if (managerRef) managerRef->Claim1xButtonClicked();
    });
    manager.claimButton = plain;
    Engine::Button& video = SceneWidgets::Button(panel.transform(), data.claim3xButton);
    manager.videoClaimButton = video;
    manager.claim3xText = SceneWidgets::Label(video.transform(), data.claim3xAmount);
    // The data key says 3x here while the handler says 2X, and the gems button below pairs 5x with
    // 3X. Match them by button, not by number.
    video.onClick.AddPersistent([managerRef] {
        if (managerRef) managerRef->Claim2XButtonClicked();
    });
    Engine::Button& gems = SceneWidgets::Button(panel.transform(), data.claim5xButton);
    manager.claim5xText = SceneWidgets::Label(gems.transform(), data.claim5xAmount);
    gems.onClick.AddPersistent([managerRef] {
        if (managerRef) managerRef->Claim3XButtonClicked();
    });
    manager.gemsButton = gems;

    SceneWidget effect;
    effect.name = "EffectPos";
    effect.position = data.effectPos;
    manager.effectPos = SceneWidgets::Rect(panel.transform(), effect).transform();
    manager.gemsCost = data.gemsCost;

    if (const FoodProductionManager* registry = world.FindObjectOfType<FoodProductionManager>(true))
        manager.productionMachines = registry->allMachines;
    else
        Engine::Log::Warning("Welcome back: no machine registry; offline earnings are the least reward");
    // Deactivated last, once its children exist. Whoever shows the panel must activate it as well
    // as raise its alpha.
    panel.gameObject().SetActive(false);
}

}  // namespace Game
