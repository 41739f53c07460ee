/*
 * Runs a tutorial step as a chain of callbacks. Execute points the hand at a HUD button and hooks
 * the panel's fade-in, that hook pays the gift and points at a research button, and the machine
 * manager's hook ends the step. Each stage installs the hook that leads to the next one, so the
 * order cannot be changed in one place alone. The hooks hold an Engine::Ref and test it, because
 * they are stored on objects that may outlive this step.
 */
#include "game/ftue/steps/ResearchFTUE.h"

#include "engine/core/World.h"
#include "game/core/EconomyManager.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/NarratorChatBox.h"
#include "game/kitchen/FoodProductionMachineUpgradeButtonUI.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/FoodResearchManager.h"

namespace Game {

void ResearchFTUE::Start() {
    TutorialStep::Start();
    frame.hud = FeatureTutorialFrame::HudMode::ButtonsOff;
    frame.camera = [] {
        if (CameraFocusOnPoints* camera = CameraFocusOnPoints::Instance()) camera->FocusOnProductionMachine(0);
    };
}

// The fader sits on the parent of the object that carries FoodResearchManager, hence the step up.
// A missing manager, parent or fader gives null, which Execute reports through Missing.
CanvasGroupDoFader* ResearchFTUE::ResearchPanel() const {
    FoodResearchManager* research = world().FindObjectOfType<FoodResearchManager>(true);
    if (research == nullptr) return nullptr;
    Engine::Transform* parent = research->transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponent<CanvasGroupDoFader>() : nullptr;
}

void ResearchFTUE::Execute() {
    frame.Enter(*this);
    ShowHudButtonTwice("Research");
    PointAt(HudButton("Research"), false, {170.0f, -40.0f}, true);
    Engine::Ref<ResearchFTUE> self(this);
    if (CanvasGroupDoFader* panel = ResearchPanel())
        panel->AfterFadingInFTUE = [self] {
            if (self) self->AfterOpeningMarketingPanel();
        };
    else Missing("research panel");
}

void ResearchFTUE::AfterOpeningMarketingPanel() {
    if (EconomyManager* wallet = EconomyManager::Instance()) wallet->IncreaseChefsHat(ChefsHatGift);
    HideHand();
    if (NarratorChatBox* box = NarratorChatBox::narratorChatBox)
        box->ShowTextInChatBox(researchText, nullptr, false, false, true, false);
    // Keeps the first row that has a buy button: if row 0 has none and rows 1 and 2 do, row 1's is
    // taken. Without such a row it stays null.
    Engine::Button* research = nullptr;
    if (FoodResearchManager* rows = world().FindObjectOfType<FoodResearchManager>(true))
        for (FoodProductionMachineUpgradeButtonUI* row : rows->Rows())
            if (row != nullptr && row->buyButton && research == nullptr) research = row->buyButton.Get();
    PointAt(research, false, {220.0f, -15.0f}, true);
    Engine::Ref<ResearchFTUE> self(this);
    if (FoodProductionManager* machines = FoodProductionManager::Instance())
        machines->AfterResearchingMachineFTUE = [self] {
            if (self) self->AfterResearch();
        };
}

void ResearchFTUE::AfterResearch() {
    // The frame entered in Execute is left before the manager hears that the step is over.
    frame.Leave(*this, DesignEvent);
    if (FTUEManager* ftue = FTUEManager::Instance()) ftue->ResearchFTUEFinished();
}

}  // namespace Game
