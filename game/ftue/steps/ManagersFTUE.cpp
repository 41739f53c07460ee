/*
 * Points the player at one HUD button and ends when the panel behind it has faded in. Start sets
 * up the frame, Execute enters it and hangs TheEnd on the panel's fader, and TheEnd leaves it and
 * reports to FTUEManager.
 */
#include "game/ftue/steps/ManagersFTUE.h"

#include "engine/core/World.h"
#include "engine/ui/ScrollRect.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/NarratorChatBox.h"
#include "game/kitchen/managers/ManagersUIPanel.h"

namespace Game {

void ManagersFTUE::Start() {
    TutorialStep::Start();
    frame.hud = FeatureTutorialFrame::HudMode::ButtonsOff;
    frame.images = true;
    frame.camera = [] {
        if (CameraFocusOnPoints* camera = CameraFocusOnPoints::Instance()) camera->FocusOnProductionMachineManager(0);
    };
}

// Searches the scene on every call and keeps nothing. The result is null when the panel or its
// fader is absent, so both callers test it.
CanvasGroupDoFader* ManagersFTUE::ManagersPanel() const {
    ManagersUIPanel* panel = world().FindObjectOfType<ManagersUIPanel>(true);
    return panel != nullptr ? panel->GetComponent<CanvasGroupDoFader>() : nullptr;
}

void ManagersFTUE::Execute() {
    frame.Enter(*this);
    ShowHudButtonTwice("Managers");
    if (NarratorChatBox* box = NarratorChatBox::narratorChatBox) {
        box->ShowTextInChatBox(managerHireText, nullptr, false, false, true, false);
        box->SetPanelAnchorPosition({BoxPosition.x, BoxPosition.y, 0.0f});
    }
    PointAt(HudButton("Managers"), false, {150.0f, -50.0f}, true);
    Engine::Ref<ManagersFTUE> self(this);
    if (CanvasGroupDoFader* panel = ManagersPanel())
        panel->AfterFadingInFTUE = [self] {
            if (self) self->TheEnd();
        };
    else Missing("managers panel");
}

void ManagersFTUE::TheEnd() {
    FTUEManager* ftue = FTUEManager::Instance();
    if (ftue != nullptr) ftue->ftueIsBeingShown = false;
    frame.Leave(*this, "");
    if (ftue != nullptr) ftue->ManagersFTUEFinished();
    // The player is left inside the open panel, so each scroll area below it is enabled to make
    // its lists usable.
    if (CanvasGroupDoFader* panel = ManagersPanel())
        for (Engine::ScrollRect* scroll : panel->gameObject().GetComponentsInChildren<Engine::ScrollRect>(true))
            scroll->SetEnabled(true);
    GameAnalyticsController::NewDesignEvent(world(), DesignEvent);
}

}  // namespace Game
