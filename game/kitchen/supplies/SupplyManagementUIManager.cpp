/*
 * Fills the supply panel for one machine index from its saved record and pages through the
 * unlocked machines. ShowSuppliesManagementUI remembers the index, and UpdateSuppliesUIs then
 * draws the title, the offer rows, the banner and the cooldown timer. Offers and timer exclude
 * each other, and unlimited supply hides both. The timer can end a cooldown while the panel is
 * being drawn, so the record's purchase flag is tested again after such a step. A truck that comes
 * free acts on the panel only when it belongs to the index shown.
 */
#include "game/kitchen/supplies/SupplyManagementUIManager.h"

#include "engine/core/Hooks.h"
#include "engine/log/Log.h"
#include "game/core/AudioManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/UISFXClips.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/kitchen/supplies/FoodSupplyStack.h"
#include "game/kitchen/supplies/SupplierUIElementsContainer.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"
#include "game/kitchen/supplies/SuppliesManagementTimerUIElementsContainer.h"
#include "game/kitchen/supplies/TruckSupply.h"

#include <algorithm>

namespace Game {

void SupplyManagementUIManager::Awake() {
    // Subscribed once here and not reset on disable, so the subscription lasts as long as the
    // component does, not just while the panel is open.
    truckFree_ = TruckSupply::OnTruckFree.Subscribe([this](std::int32_t truck) { EnableDisableWaitTimeSkipsButtons(truck); });
}

void SupplyManagementUIManager::OnEnable() { SwitchSupplyContainerDiamondAndRv(); }

void SupplyManagementUIManager::SwitchSupplyContainerDiamondAndRv() {
    // The state flips each time the panel is enabled. From the default false, the first opening
    // passes true to the rows and the second passes false.
    rvDiamondSwitchState = !rvDiamondSwitchState;
    for (const auto& row : supplierUIElementsContainers)
        if (row) row->SwitchRvAndDiamondButton(rvDiamondSwitchState);
}

void SupplyManagementUIManager::ShowSuppliesManagementUI(std::int32_t index, bool focus) {
    // Kept even when no record is found, so the next arrow click pages on from this index.
    currentSupplyIndexShowing = index;
    SuppliesManagementManager* manager = SuppliesManagementManager::Instance();
    FoodSupplies* record = manager ? manager->Record(index) : nullptr;
    if (!record) {
        Engine::Log::Warning("Supply panel: no supply record " + std::to_string(index), name());
        return;
    }
    UpdateSuppliesUIs(*record);
    // Stacks and tanks share the list of focus points, by machine index.
    if (CameraFocusOnPoints* camera = CameraFocusOnPoints::Instance(); camera && focus) camera->FocusOnFoodSupplyStack(index);
    Engine::InvokeOnce(AfterOpeningSupliesFTUE);
}

void SupplyManagementUIManager::UpdateSuppliesUIs(FoodSupplies& record) {
    SuppliesManagementManager* manager = SuppliesManagementManager::Instance();
    if (!manager) return;
    // IndexOf gives -1 for a record outside the saved list. The offers are then hidden and the
    // banner keeps its last sprite.
    const std::int32_t index = manager->IndexOf(record);
    const bool unlimited = manager->IsUnlimitedSupplyActiveOnCurrentStack(index);
    if (foodSupplyTitleAndSuppliesLeftText)
        foodSupplyTitleAndSuppliesLeftText->EditText([&](std::string& text) {
            text.assign(TitlePrefix);
            if (unlimited) text += FoodSupplyStack::InfiniteText;
            else text += std::to_string(std::max(record.currentStockLeftCount, 0));
        });

    const bool offersShown = !record.supplyCollected && !unlimited && index >= 0;
    for (std::size_t i = 0; i < supplierUIElementsContainers.size(); ++i) {
        SupplierUIElementsContainer* row = supplierUIElementsContainers[i].Get();
        if (!row) continue;
        // Rows beyond the record's offers are hidden: with three rows and two offers, the row at i
        // = 2 goes dark.
        const bool shown = offersShown && i < record.supplies.size();
        row->gameObject().SetActive(shown);
        if (!shown) continue;
        std::string_view icon;
        if (index >= 0 && static_cast<std::size_t>(index) < foodIcons.size() && i < foodIcons[static_cast<std::size_t>(index)].size())
            icon = foodIcons[static_cast<std::size_t>(index)][i];
        row->UpdateUIElements(index, record.supplies[i], icon, record.foodName);
    }
    if (mainBanner && index >= 0 && static_cast<std::size_t>(index) < mainBannerIcons.size())
        mainBanner->SetSprite(mainBannerIcons[static_cast<std::size_t>(index)]);

    SuppliesManagementTimerUIElementsContainer* timer = suppliesManagementTimerUIElementsContainer.Get();
    if (unlimitedSuppliesTextBox) unlimitedSuppliesTextBox->SetActive(unlimited);
    if (!timer) return;
    // The index must reach the timer before it is activated, because its OnEnable looks up the
    // record by that index.
    timer->UpdateUIElements(index);
    const bool cooling = record.supplyCollected && !unlimited;
    if (!cooling) {
        timer->gameObject().SetActive(false);
        return;
    }
    // Showing it checks the time: a cooldown that ran out shows the offers again.
    timer->gameObject().SetActive(true);
    // Enabling the timer may already have ended the cooldown, so the flag is read again from the
    // record; cooling was worked out before that.
    if (!record.supplyCollected) return;
    // A timer that was already active gets no OnEnable, as when paging from one cooling machine to
    // another. The refresh and check here cover that case.
    timer->RefreshTimer();
    timer->CheckIfTimeIsUp();
    if (!record.supplyCollected) return;
    timer->ShowTime();
    // The skips stay hidden while this supply's truck is busy; EnableDisableWaitTimeSkipsButtons
    // brings them back when it comes free.
    timer->EnableWaitTimeSkipButtons(!manager->IsSuppluTruckBusy(index));
}

void SupplyManagementUIManager::Page(std::int32_t step) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::buttonClick);
    SaveDatasManager* save = SaveDatasManager::Instance();
    if (!save) return;
    const std::vector<std::int32_t>& unlocked = save->allSaveDatas.foodMachineDatas.unlockedMachinesIndices;
    if (unlocked.empty()) return;
    const auto count = static_cast<std::int32_t>(unlocked.size());
    const auto found = std::find(unlocked.begin(), unlocked.end(), currentSupplyIndexShowing);
    const std::int32_t at = found == unlocked.end() ? (step > 0 ? -1 : 0) : static_cast<std::int32_t>(found - unlocked.begin());
    // C++ keeps the sign of a remainder, so count is added before the second modulo. With four
    // machines, stepping back from 0 gives -1, then 3; stepping on from 3 gives 0.
    ShowSuppliesManagementUI(unlocked[static_cast<std::size_t>(((at + step) % count + count) % count)]);
}

void SupplyManagementUIManager::RightArrowButtonClicked() { Page(1); }

void SupplyManagementUIManager::LeftArrowButtonClicked() { Page(-1); }

void SupplyManagementUIManager::EnableDisableWaitTimeSkipsButtons(std::int32_t truckIndex) {
    // A truck of another machine changes nothing here; that machine's page tests its truck when it
    // is drawn.
    if (truckIndex != currentSupplyIndexShowing) return;
    if (SuppliesManagementTimerUIElementsContainer* timer = suppliesManagementTimerUIElementsContainer.Get())
        timer->EnableWaitTimeSkipButtons(true);
    for (const auto& row : supplierUIElementsContainers)
        if (row && row->gameObject().activeInHierarchy()) row->SwitchButtonInteractable();
}

}  // namespace Game
