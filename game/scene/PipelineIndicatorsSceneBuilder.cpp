/*
 * Builds the indicator interface under the HUD and hands its parts to one
 * ProductionPipelineIndicatorHandler, which lives on an object of its own. The panel starts closed
 * with its indicators switched off, and the whole interface is switched off at the end. The seats
 * must already exist, because their number decides how many glows are laid over the seat
 * indicator. Without its section in the scene data nothing is created.
 */
#include "game/scene/PipelineIndicatorsSceneBuilder.h"

#include "engine/core/World.h"
#include "engine/fx/Material.h"
#include "engine/log/Log.h"
#include "game/core/indicators/ProductionPipelineIndicatorHandler.h"
#include "game/customers/SeatsManager.h"
#include "game/scene/SceneWidgets.h"

#include <memory>

namespace Game {

namespace {

struct PipelineIndicatorsData {
    SceneWidget indicatorUi;
    // Placed at its closed position; opened it sits at x 0 of the indicator interface.
    SceneWidget panel;
    // Attached to the interface beside the panel, not on it, so moving the panel leaves this
    // button in place.
    SceneWidget mainButton;
    SceneWidget seat;
    SceneWidget supply;
    SceneWidget packagingSupply;
    SceneWidget machineBroken;
    SceneWidget vip;
    // Laid over the seat indicator, one per seat of the scene.
    SceneWidget seatGlow;
    float vipFocusSize = 0.0f;
    ENGINE_FIELDS(PipelineIndicatorsData, indicatorUi, panel, mainButton, seat, supply, packagingSupply, machineBroken,
                  vip, seatGlow, vipFocusSize)
};

// Creates an indicator on the panel and switches off its object, so each one has to be activated
// before it shows.
Engine::Ref<Engine::Button> HiddenIndicator(Engine::Transform& panel, const SceneWidget& widget) {
    Engine::Button& button = SceneWidgets::Button(panel, widget);
    button.gameObject().SetActive(false);
    return button;
}

}  // namespace

void PipelineIndicatorsSceneBuilder::Build(Engine::Scene& scene, Engine::GameObject& hud, const SceneDataFile& file) {
    PipelineIndicatorsData data;
    if (!file.ReadSection("pipelineIndicators", data)) {
        Engine::Log::Warning("Scene data has no pipelineIndicators section; the side panel left out");
        return;
    }
    auto& handler = scene.CreateGameObject("PipelineIndicators").AddComponent<ProductionPipelineIndicatorHandler>();
    Engine::RectTransform& ui = SceneWidgets::Rect(hud.transform(), data.indicatorUi);
    handler.indicatorUi = ui.gameObject();
    Engine::CanvasGroup& panel = SceneWidgets::Panel(ui.transform(), data.panel);
    Engine::RectTransform* panelRect = panel.GetComponent<Engine::RectTransform>();
    // Replaces the anchored position from the widget data, y included, with the handler's own
    // closed position.
    panelRect->SetAnchoredPosition({ProductionPipelineIndicatorHandler::ClosedX, 0.0f});
    handler.indicatorsPanel = panelRect;
    handler.mainIndicatorButton = SceneWidgets::Button(ui.transform(), data.mainButton);
    handler.seatIndicator = HiddenIndicator(panel.transform(), data.seat);
    handler.supplyIndcator = HiddenIndicator(panel.transform(), data.supply);
    handler.packgingSupplyIndicator = HiddenIndicator(panel.transform(), data.packagingSupply);
    handler.machineBreakIndicator = HiddenIndicator(panel.transform(), data.machineBroken);
    handler.vipIndicator = HiddenIndicator(panel.transform(), data.vip);

    const SeatsManager* seats = scene.world().FindObjectOfType<SeatsManager>(true);
    if (seats == nullptr) Engine::Log::Warning("Indicators: no seats in the scene; the seat indicator glows never");
    // With no seats the glow list stays empty and the rest of the panel is still built.
    const std::size_t glows = seats ? seats->allSeats.size() : 0;
    for (std::size_t i = 0; i < glows; ++i) {
        // A fresh copy for each seat, since the name is extended in place; reusing one would give
        // endings 1, 12, 123 instead of 1, 2, 3.
        SceneWidget widget = data.seatGlow;
        widget.name += std::to_string(i + 1);
        Engine::Image& image = SceneWidgets::Picture(handler.seatIndicator->transform(), widget);
        // Each glow has its own material, so setting the glow value on one does not change the
        // others.
        auto material = std::make_shared<Engine::Material>("SeatIndicatorGlow");
        material->SetFloat(UiGlowController::GlowProperty, 0.0f);
        image.SetMaterial(std::move(material));
        auto& glow = image.gameObject().AddComponent<UiGlowController>();
        glow.image = image;
        handler.uiGlowControllers.emplace_back(glow);
    }

    Engine::GameObject& focus = scene.CreateGameObject("VipCameraFocusPoint");
    handler.vipCameraFocusPoint = focus.AddComponent<CameraFocusPoint>(data.vipFocusSize);
    // The main button was left active itself and is hidden only through this parent.
    ui.gameObject().SetActive(false);
}

}  // namespace Game
