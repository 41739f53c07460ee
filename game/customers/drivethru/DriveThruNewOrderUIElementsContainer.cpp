/*
 * Shows the order waiting at the window and passes the player's answer to the drive-thru manager.
 * The card draws itself once per enable from the manager's copy of the waiting order and does not
 * subscribe to changes, so a later change needs another UpdateUIElements call. Accepting and
 * rejecting change state only in the manager; the card does not redraw or hide itself afterwards.
 */
#include "game/customers/drivethru/DriveThruNewOrderUIElementsContainer.h"

#include "engine/log/Log.h"
#include "engine/text/NumberFormat.h"
#include "game/core/AudioManager.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/customers/drivethru/DriveThruOrderUIManger.h"
#include "game/kitchen/delivery/DriveThruManager.h"

namespace Game {

void DriveThruNewOrderUIElementsContainer::OnEnable() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    if (!valuesCalculator) valuesCalculator = ValuesCalculator::Instance();
    if (!economyManager) economyManager = EconomyManager::Instance();
    if (!globalVariablesContainer) globalVariablesContainer = GlobalVariablesContainer::Instance();
    UpdateUIElements();
}

void DriveThruNewOrderUIElementsContainer::UpdateUIElements() {
    const DriveThruManager* manager = DriveThruManager::Instance();
    // Null when there is no manager or no waiting order; otherwise it points into the manager's
    // optional and must not be kept after this call.
    const Order* order = manager && manager->currentWaitingOrderCopy ? &*manager->currentWaitingOrderCopy : nullptr;
    DriveThruOrderUIManger* panel = DriveThruOrderUIManger::Instance();
    const std::int32_t n = ValuesCalculator::CalculateTotalCountOfFoodsInOrder(order);
    // The pay per item times all items, not lines: two lines of 2 and 3 items at 1.5 each give
    // 7.5.
    const float reward = (panel ? panel->EarningPerItem() : 0.0f) * static_cast<float>(n);
    Engine::Log::Info("cc: " + Engine::TextFormat::RoundTrip(reward) + " tf: " + std::to_string(n));
    if (Engine::Text* cash = cashCountText.Get()) cash->SetText("+" + ValuesCalculator::GetFormattedEconomyValue(reward, true));
    OrderLineElements::Clear(instantiatedUIPrefabs);
    // Comes after the clearing, so lines of an earlier order do not stay when nothing waits.
    if (order == nullptr) return;
    // Without a separate parent the lines go under the card itself.
    Engine::Transform& parent = foodUIsParent ? foodUIsParent->transform() : transform();
    for (const FoodOrder& line : order->foodOrders)
        OrderLineElements::Add(instantiatedUIPrefabs, orderUIToInstantiate.Get(), parent, line.foodType,
                               std::to_string(line.foodCount), globalVariablesContainer.Get());
}

void DriveThruNewOrderUIElementsContainer::AcceptButtonClicked() {
    // The manager is looked up at the click; without one the click still plays its sound but
    // changes nothing.
    if (DriveThruManager* manager = DriveThruManager::Instance()) manager->OrderAccepted();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::unlock);
}

void DriveThruNewOrderUIElementsContainer::RejectButtonClicked() {
    if (DriveThruManager* manager = DriveThruManager::Instance()) manager->OrderRejected();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::close);
}

}  // namespace Game
