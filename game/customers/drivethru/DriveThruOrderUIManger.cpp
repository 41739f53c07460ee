/*
 * Keeps the drive-thru tab in step with the window and with the completed orders in the save. When
 * an order completes, its reward is fixed and stored in a record; a claim later pays that record
 * through the shared record code. Both paths end in UpdateUIs, which rebuilds the cards if the tab
 * is visible and refreshes the pop-up and the HUD mark in either case. Managers are looked up when
 * first needed, so calls may come before Start.
 */
#include "game/customers/drivethru/DriveThruOrderUIManger.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/text/NumberFormat.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/customers/CompletedOrderRecords.h"
#include "game/customers/OrderCardList.h"
#include "game/customers/OrdersManger.h"
#include "game/customers/drivethru/DriveThruOrderCompletedUIElementsContainer.h"
#include "game/kitchen/delivery/DriveThruManager.h"

namespace Game {

void DriveThruOrderUIManger::Awake() {
    // The first panel to wake stays the instance; a later one does not replace it.
    if (driveThruOrderUIManger == nullptr) driveThruOrderUIManger = this;
}

void DriveThruOrderUIManger::OnDestroy() {
    // Only the registered panel clears the pointer, so destroying a second one leaves the first
    // reachable.
    if (driveThruOrderUIManger == this) driveThruOrderUIManger = nullptr;
}

void DriveThruOrderUIManger::Start() {
    if (!globalVariablesContainer) globalVariablesContainer = GlobalVariablesContainer::Instance();
    if (!driveThruManager) driveThruManager = DriveThruManager::Instance();
    if (!valuesCalculator) valuesCalculator = ValuesCalculator::Instance();
    if (!economyManager) economyManager = EconomyManager::Instance();
    // Runs before the marks below are refreshed, so they see the repaired records.
    if (SaveDatasManager* save = Save()) CompletedOrderRecords::Repair(save->allSaveDatas.driveThruOrder.completedOrders, Channel);
    // Records loaded from the save light the marks at once.
    ManageOrderPopUp();
    if (OrdersManger* orders = OrdersManger::Instance()) orders->ShowOrderHUDExclamationMark();
}

// May return null while no save manager exists, so callers check the result.
SaveDatasManager* DriveThruOrderUIManger::Save() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    return saveDatasManager.Get();
}

Engine::GameObject* DriveThruOrderUIManger::AddCard(const Engine::Ref<Engine::GameObject>& cardTemplate) {
    return OrderCardList::Add(instantiatedUIs, cardTemplate, uiParent);
}

void DriveThruOrderUIManger::UpdateUIs() {
    // A hidden tab builds no cards, but the pop-up and the mark after this block are still
    // refreshed.
    if (uiParent && uiParent->activeInHierarchy()) {
        DestroyExistingUIs();
        if (!driveThruManager) driveThruManager = DriveThruManager::Instance();
        const DriveThruManager* manager = driveThruManager.Get();
        const bool carThere = manager && manager->currentCarInDriveThru;
        // A waiting order is tested first, so it wins over one in delivery. With no car, or a car
        // with neither order, the empty window card is shown, so exactly one status card is
        // requested per rebuild.
        if (carThere && manager->currentWaitingOrderCopy) AddCard(newOrderUI);
        else if (carThere && manager->currentOrderCopy()) AddCard(inDeliveryUI);
        else AddCard(noCarsInWindowUI);
        if (SaveDatasManager* save = Save()) {
            // A copy: a card may claim (and so change the list) while this runs.
            const std::vector<CharacterOrders> records = save->allSaveDatas.driveThruOrder.completedOrders;
            for (const CharacterOrders& record : records) {
                Engine::GameObject* card = AddCard(orderCompletedUI);
                // The card is filled only if it was created and has the expected component;
                // otherwise its record stays in the save untouched.
                if (auto* filled = card ? card->GetComponent<DriveThruOrderCompletedUIElementsContainer>() : nullptr)
                    filled->UpdateUIElements(record);
            }
        }
    }
    ManageOrderPopUp();
    if (OrdersManger* orders = OrdersManger::Instance()) orders->ShowOrderHUDExclamationMark();
}

// Also runs when the tab closes, so cards do not outlive the time it is shown.
void DriveThruOrderUIManger::DestroyExistingUIs() { OrderCardList::Clear(instantiatedUIs); }

bool DriveThruOrderUIManger::ManageOrderPopUp() {
    if (!driveThruManager) driveThruManager = DriveThruManager::Instance();
    const DriveThruManager* manager = driveThruManager.Get();
    // Both are needed: a waiting order without a car does not open the pop-up.
    const bool waiting = manager && manager->currentCarInDriveThru && manager->currentWaitingOrderCopy;
    if (orderPopUp) orderPopUp->SetActive(waiting);
    return waiting;
}

float DriveThruOrderUIManger::EarningPerItem() {
    const SaveDatasManager* save = Save();
    // Without a save there is no upgrade level to read, so rewards come out as 0.
    if (save == nullptr) return 0.0f;
    return ValuesCalculator::CalculateEarningWithPercentage(save->allSaveDatas.driveThruDatas.earningUpgradeDatas, false,
                                                            false);
}

void DriveThruOrderUIManger::OrderCompleted() {
    if (!driveThruManager) driveThruManager = DriveThruManager::Instance();
    const DriveThruManager* manager = driveThruManager.Get();
    SaveDatasManager* save = Save();
    // Checked before anything changes, so a failed call leaves the records, the counter and the
    // save as they were.
    if (manager == nullptr || !manager->staticAcceptedOrder || save == nullptr) {
        Engine::Log::Error("Drive-thru: a completed order without its accepted order or a save; not recorded", name());
        return;
    }
    const float e = EarningPerItem();
    const std::int32_t n = ValuesCalculator::CalculateTotalCountOfFoodsInOrder(&*manager->staticAcceptedOrder);
    // Computed in float and then widened, like the amount on the cards: four items at 2.5 store
    // 10. The record keeps this amount, so a later upgrade does not change it.
    const double reward = static_cast<double>(e * static_cast<float>(n));
    CharacterOrders record;
    record.orders = *manager->staticAcceptedOrder;
    record.cashRewardWhenCompleted = reward;
    save->allSaveDatas.driveThruOrder.completedOrders.push_back(std::move(record));
    ++completedCount_;
    // Kept at once: a completed order must survive a quit before its claim.
    save->TriggerSaveData();
    // Comes after the record is added, so the rebuilt list already holds its card.
    UpdateUIs();
    Engine::Log::Info("Drive Thru Customer Reward Amount = " + Engine::TextFormat::RoundTrip(reward));
}

bool DriveThruOrderUIManger::ClaimReward(const std::string& orderID, int multiplier) {
    SaveDatasManager* save = Save();
    if (!economyManager) economyManager = EconomyManager::Instance();
    std::vector<CharacterOrders>* records = save ? &save->allSaveDatas.driveThruOrder.completedOrders : nullptr;
    // Without a save the pointer is null and Claim is not called, so nothing is paid or counted.
    const bool paid = records && CompletedOrderRecords::Claim(*records, orderID, multiplier, economyManager.Get(), save);
    if (paid) ++claimedCount_;
    // Runs even when nothing was paid, so a card whose record is already gone disappears.
    UpdateUIs();
    return paid;
}

}  // namespace Game
