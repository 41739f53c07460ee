/*
 * Teaches buying supplies, from the first empty stack that has a hand point to the closed supply
 * panel. Execute only subscribes to the empty-stack event; StackRanEmpty stores the index and
 * starts the lesson now or lines it up behind a running tutorial. From then on each stage leaves
 * the next one as a callback: text read, panel opened, supply bought, panel closed. Callbacks into
 * the step hold a Ref and test it first, and frame.Enter is paired with frame.Leave in
 * AfterClosingPanel.
 */
#include "game/ftue/steps/SuppliesFTUE.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/NarratorChatBox.h"
#include "game/kitchen/supplies/FoodSupplyStack.h"
#include "game/kitchen/supplies/SupplierUIElementsContainer.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"
#include "game/kitchen/supplies/SupplyManagementUIManager.h"
#include "game/upgrades/rv/RvManager.h"

#include <string>

namespace Game {

// The base call registers the step with the sequencer. A canvas already set is kept; otherwise the
// registry's fader object serves, and if that is missing too the later uses skip it.
void SuppliesFTUE::Start() {
    TutorialStep::Start();
    frame.hud = FeatureTutorialFrame::HudMode::ButtonsOff;
    frame.images = true;
    if (!hudButtonsCanvas)
        if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance())
            if (registry->onScreenButtonsFader) hudButtonsCanvas = registry->onScreenButtonsFader->gameObject();
}

Engine::Transform* SuppliesFTUE::HandPoint(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= machinesHands.size()) return nullptr;
    return machinesHands[static_cast<std::size_t>(index)].Get();
}

void SuppliesFTUE::Execute() {
    HideHand();
    if (RvManager* offers = RvManager::Instance()) offers->CloseAllRVButtons();
    Engine::Ref<SuppliesFTUE> self(this);
    stackEmpty_ = FoodSupplyStack::OnStackEmpty.Subscribe([self](std::int32_t index) {
        if (self) self->StackRanEmpty(index);
    });
}

void SuppliesFTUE::StackRanEmpty(std::int32_t index) {
    // The first call ends the subscription: a second empty stack is not taught.
    stackEmpty_.Reset();
    // An index outside machinesHands or an empty entry gives null. With three hand points, index 3
    // goes back to Execute, which must subscribe again because the reset above has ended the
    // subscription.
    if (HandPoint(index) == nullptr) {
        Engine::Log::Warning("Supplies tutorial: stack " + std::to_string(index) +
                                 " has no hand point; waiting for another stack",
                             name());
        Execute();
        return;
    }
    supplyStackIndex = index;
    FTUEManager* ftue = FTUEManager::Instance();
    // Another tutorial has the screen, so the sequencer's line decides when this one starts. The
    // index is stored before that because the callback carries none.
    if (ftue != nullptr && ftue->ftueIsBeingShown) {
        Engine::Log::Info("SupplyFTUELinedUp", name());
        Engine::Ref<SuppliesFTUE> self(this);
        StartRoutine(ftue->LineUpFTUEForLater([self] {
            if (self) self->StartSupplyTutorial();
        }));
        return;
    }
    StartSupplyTutorial();
}

void SuppliesFTUE::StartSupplyTutorial() {
    Engine::Log::Info("SupplyFTUEStarted", name());
    const std::int32_t index = supplyStackIndex;
    frame.camera = [index] {
        if (CameraFocusOnPoints* camera = CameraFocusOnPoints::Instance()) camera->FocusOnFoodSupplyStack(index);
    };
    frame.Enter(*this);
    if (SuppliesManagementManager* supplies = SuppliesManagementManager::Instance())
        supplies->EnableMachinesSupplyWorldCanvasbyIndex(index);
    Engine::Ref<SuppliesFTUE> self(this);
    if (NarratorChatBox* box = NarratorChatBox::narratorChatBox)
        box->ShowTextInChatBox(
            noSupplies,
            [self] {
                if (self) self->AfterReadingText();
            },
            false, false, false, true);
    // The canvas stays off until AfterClosingPanel turns it on again, so a new way out of the
    // lesson has to pass through there.
    if (hudButtonsCanvas) hudButtonsCanvas->SetActive(false);
}

void SuppliesFTUE::AfterReadingText() {
    CloseBox();
    PointAtWorld(HandPoint(supplyStackIndex), false, {60.0f, -70.0f});
    Engine::Ref<SuppliesFTUE> self(this);
    SuppliesManagementManager* supplies = SuppliesManagementManager::Instance();
    if (SupplyManagementUIManager* panel = supplies ? supplies->supplyManagementUIManager.Get() : nullptr)
        panel->AfterOpeningSupliesFTUE = [self] {
            if (self) self->AfterOpeningPanel();
        };
    else Missing("supply panel");
}

void SuppliesFTUE::AfterOpeningPanel() {
    // The gift comes before the hand points at a buy button: a wallet at 0 has 800 for the first
    // purchase.
    if (EconomyManager* wallet = EconomyManager::Instance()) wallet->IncreaseCash(CashGift);
    SuppliesManagementManager* supplies = SuppliesManagementManager::Instance();
    SupplyManagementUIManager* panel = supplies ? supplies->supplyManagementUIManager.Get() : nullptr;
    Engine::Button* buy = nullptr;
    if (panel != nullptr)
        for (const auto& row : panel->supplierUIElementsContainers)
            if (row && row->buyButton && buy == nullptr) buy = row->buyButton.Get();
    PointAt(buy, false, {200.0f, -40.0f});
    Engine::Ref<SuppliesFTUE> self(this);
    if (supplies != nullptr)
        supplies->AfterPurchasingSupplyFTUE = [self] {
            if (self) self->AfterPurchasing();
        };
}

void SuppliesFTUE::AfterPurchasing() {
    SuppliesManagementManager* supplies = SuppliesManagementManager::Instance();
    SupplyManagementUIManager* panel = supplies ? supplies->supplyManagementUIManager.Get() : nullptr;
    // The panel is closed for the player by running the close button's listeners, including the
    // one added here, which runs AfterClosingPanel. Without a button that method is called
    // directly, so the key is written after it on both paths.
    if (Engine::Button* close = panel ? panel->closeButton.Get() : nullptr) {
        close->SetInteractable(true);
        if (auto* image = close->GetComponent<Engine::Image>()) image->SetRaycastTarget(true);
        Engine::Ref<SuppliesFTUE> self(this);
        closeClicked_ = close->onClick.AddListener([self] {
            if (self) self->AfterClosingPanel();
        });
        // The listeners at once, even on a button a player could not press now.
        close->onClick.Invoke();
    } else {
        AfterClosingPanel();
    }
    // After the close: the end it ran still read the key as 0.
    world().prefs().SetInt(TutorialKeys::SuppliesFTUEFinished, 1);
}

void SuppliesFTUE::AfterClosingPanel() {
    // Dropping the listener keeps a later tap on the close button from running this end again.
    closeClicked_.Reset();
    if (hudButtonsCanvas) hudButtonsCanvas->SetActive(true);
    if (FTUEManager* ftue = FTUEManager::Instance()) ftue->SuppliesFTUEFinished();
    frame.Leave(*this, DesignEvent);
    if (SuppliesManagementManager* supplies = SuppliesManagementManager::Instance())
        supplies->EnableAllMahcinesSupplyWorldCanvas();
    if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance())
        registry->EnableOrDisableActiveHUDButtonsInteractable(true);
}

}  // namespace Game
