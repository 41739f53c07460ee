/*
 * Moves the drone channel through its cycle, with all of its state kept in the save's
 * droneDeliveryOrder. GenerateRandomOrders fills the offers, AcceptOrderClicked turns one into the
 * accepted order, and OrderCompleted files it as a record and starts the next set through
 * NextOrderTimeCompleted. ClaimReward later pays a record out. Each step changes the save data
 * first and then calls UpdateUIs, which rebuilds the cards from that data, so cards hold no state
 * that has to be carried over.
 */
#include "game/customers/drone/DroneDeliveryOrderUIManager.h"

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
#include "game/customers/drone/DDOrderCompletedUIElementsContainer.h"
#include "game/kitchen/delivery/DroneDeliveryManager.h"
#include "game/missions/MissionProgress.h"

#include <algorithm>

namespace Game {

void DroneDeliveryOrderUIManager::Awake() {
    // The first instance to wake keeps the role; a later one does not replace it, and OnDestroy
    // clears the pointer only for the instance that holds it.
    if (droneDeliveryOrderUIManager == nullptr) droneDeliveryOrderUIManager = this;
}

void DroneDeliveryOrderUIManager::OnDestroy() {
    if (droneDeliveryOrderUIManager == this) droneDeliveryOrderUIManager = nullptr;
}

void DroneDeliveryOrderUIManager::Start() {
    if (!globalVariablesContainer) globalVariablesContainer = GlobalVariablesContainer::Instance();
    if (!valuesCalculator) valuesCalculator = ValuesCalculator::Instance();
    if (!economyManager) economyManager = EconomyManager::Instance();
    Drones();
    // Has to follow the lookup of the globals above, whose portrait counts it checks against, and
    // to precede the test below: dropping bad offers or a bad accepted order can leave the channel
    // with nothing, and that test then makes a new set.
    RepairLoadedState();
    if (SaveDatasManager* save = Save()) {
        const DroneDeliveryOrder& channel = save->allSaveDatas.droneDeliveryOrder;
        // Nothing offered, nothing in work and no wait: the channel would
        // never offer again, so a new set is made.
        if (channel.randomCharacterOrders.empty() && !channel.orderAccepted && !channel.nextOrderWaiting) {
            GenerateRandomOrders();
            RequestSave();
        }
    }
    // Records and offers loaded from the save light the marks at once.
    RefreshMarks();
}

SaveDatasManager* DroneDeliveryOrderUIManager::Save() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    return saveDatasManager.Get();
}

DroneDeliveryManager* DroneDeliveryOrderUIManager::Drones() {
    if (!droneDeliveryManager) droneDeliveryManager = DroneDeliveryManager::Instance();
    return droneDeliveryManager.Get();
}

void DroneDeliveryOrderUIManager::RequestSave() {
    if (SaveDatasManager* save = Save()) save->TriggerSaveData();
}

void DroneDeliveryOrderUIManager::RepairLoadedState() {
    SaveDatasManager* save = Save();
    if (save == nullptr) return;
    DroneDeliveryOrder& channel = save->allSaveDatas.droneDeliveryOrder;
    CompletedOrderRecords::Repair(channel.completedCharacterOrders, Channel);
    CompletedOrderRecords::Repair(channel.randomCharacterOrders, Channel);
    const std::size_t offers = channel.randomCharacterOrders.size();
    // An offer without items could be accepted but never served, so it goes before a card can show
    // it.
    std::erase_if(channel.randomCharacterOrders,
                  [](const CharacterOrders& offer) { return offer.orders.foodOrders.empty(); });
    if (channel.randomCharacterOrders.size() != offers)
        Engine::Log::Warning("Drone delivery: offers without an item dropped", name());
    // Repair works on a list, so the single accepted order is wrapped in one and copied back.
    std::vector<CharacterOrders> accepted{channel.acceptedOrder};
    CompletedOrderRecords::Repair(accepted, Channel);
    channel.acceptedOrder = accepted.front();
    if (channel.orderAccepted && channel.acceptedOrder.orders.foodOrders.empty()) {
        // No drone could ever finish it.
        Engine::Log::Warning("Drone delivery: the accepted order has no item; dropped", name());
        channel.orderAccepted = false;
    }
    const GlobalVariablesContainer* globals = globalVariablesContainer.Get();
    // Without globals both counts are 0, and every index is then logged and read as 0.
    const auto portraits = static_cast<std::int32_t>(globals ? globals->newOrderUICharacterIcons.size() : 0);
    const auto backgrounds =
        static_cast<std::int32_t>(globals ? globals->newOrderUICharacterIconsUnselectedBGs.size() : 0);
    const auto mend = [&](CharacterOrders& record) {
        // Valid indices run from 0 to count - 1: with 8 portraits, 7 stays while 8 and -1 become
        // 0.
        const auto fix = [&](std::int32_t& index, std::int32_t count, const char* what) {
            if (index >= 0 && index < count) return;
            Engine::Log::Warning("Drone delivery: " + std::string(what) + " index " + std::to_string(index) +
                                     " of order " + record.orders.orderID + " read as 0",
                                 name());
            index = 0;
        };
        fix(record.characterIconIndex, portraits, "portrait");
        fix(record.characterBGIconIndex, backgrounds, "background");
    };
    for (CharacterOrders& record : channel.randomCharacterOrders) mend(record);
    for (CharacterOrders& record : channel.completedCharacterOrders) mend(record);
    // With no order in work, acceptedOrder is not used, so its indices are left alone.
    if (channel.orderAccepted) mend(channel.acceptedOrder);
}

void DroneDeliveryOrderUIManager::RefreshMarks() {
    ManageOrderPopUp();
    if (OrdersManger* orders = OrdersManger::Instance()) orders->ShowOrderHUDExclamationMark();
}

Engine::GameObject* DroneDeliveryOrderUIManager::AddCard(const Engine::Ref<Engine::GameObject>& cardTemplate) {
    return OrderCardList::Add(instantiatedUIs, cardTemplate, uiParent);
}

// Clears the list and builds it again from the save: one status card first, then one card for each
// completed record. Without a save the list stays empty, but the marks are still refreshed.
void DroneDeliveryOrderUIManager::UpdateUIs() {
    DestroyExistingUIs();
    SaveDatasManager* save = Save();
    if (save != nullptr) {
        const DroneDeliveryOrder& channel = save->allSaveDatas.droneDeliveryOrder;
        const DroneDeliveryManager* drones = Drones();
        // The order of these tests is the priority. An order in work hides the wait, and the wait
        // hides the offers, even when a drone is free; availability matters only when neither flag
        // is set.
        if (channel.orderAccepted) AddCard(inDeliveryUI);
        else if (channel.nextOrderWaiting) AddCard(nextOrderInUI);
        else if (drones != nullptr && drones->CheckIfDronesAvailable()) AddCard(newOrderUI);
        else AddCard(droneNotAvailableUI);
        // A copy: a card may claim (and so change the list) while this runs.
        const std::vector<CharacterOrders> records = save->allSaveDatas.droneDeliveryOrder.completedCharacterOrders;
        for (const CharacterOrders& record : records) {
            Engine::GameObject* card = AddCard(orderCompletedUI);
            if (auto* filled = card ? card->GetComponent<DDOrderCompletedUIElementsContainer>() : nullptr)
                filled->UpdateUIElements(record);
        }
    }
    RefreshMarks();
}

void DroneDeliveryOrderUIManager::DestroyExistingUIs() { OrderCardList::Clear(instantiatedUIs); }

bool DroneDeliveryOrderUIManager::ManageOrderPopUp() {
    const SaveDatasManager* save = Save();
    const DroneDeliveryManager* drones = Drones();
    bool waiting = false;
    if (save != nullptr) {
        const DroneDeliveryOrder& channel = save->allSaveDatas.droneDeliveryOrder;
        // A running wait counts even with no drone available. The returned value also ignores the
        // fleet size, so with no drones hired the result can be true while the pop-up stays
        // hidden.
        waiting = !channel.orderAccepted && (channel.nextOrderWaiting || (drones && drones->CheckIfDronesAvailable()));
    }
    // Shown only with a fleet: a new game's save holds a wait for offers
    // long before the first drone is hired.
    if (orderPopUp) orderPopUp->SetActive(waiting && drones != nullptr && !drones->allDrones.empty());
    return waiting;
}

// Without a save the rate is 0, and so is any reward computed from it.
float DroneDeliveryOrderUIManager::EarningPerItem() {
    const SaveDatasManager* save = Save();
    if (save == nullptr) return 0.0f;
    return ValuesCalculator::CalculateEarningWithPercentage(save->allSaveDatas.droneDatas.earningUpgradeDatas, false,
                                                            false);
}

// Uses the upgrade level at the time of the call, so an offer's worth can rise until the order is
// completed. At 2.5 per item, 4 items give 10, or 30 for the VIP.
float DroneDeliveryOrderUIManager::RewardOf(const CharacterOrders& record) {
    const float items = static_cast<float>(ValuesCalculator::CalculateTotalCountOfFoodsInOrder(&record.orders));
    const float reward = EarningPerItem() * items;
    return record.vipCharacter ? reward * static_cast<float>(VipMultiplier) : reward;
}

std::int32_t DroneDeliveryOrderUIManager::DrawPortrait(const std::vector<std::int32_t>& taken, std::int32_t portraits) {
    if (portraits <= 0) return 0;
    Engine::Random& random = world().random();
    std::int32_t pick = random.Range(0, portraits);
    // With fewer portraits than offers, the loop below could run out of free ones and never end,
    // so repeats are allowed. With at least four, at most three are taken when the last offer
    // draws, so a free one exists: with 0, 2 and 3 taken out of 4, it draws until it gets 1.
    if (portraits < OffersPerSet) return pick;
    while (std::find(taken.begin(), taken.end(), pick) != taken.end()) pick = random.Range(0, portraits);
    return pick;
}

// Replaces the whole set and clears both flags. It changes nothing if the save or the order
// manager is missing. It neither rebuilds cards nor requests a save; the callers do that
// afterwards.
void DroneDeliveryOrderUIManager::GenerateRandomOrders() {
    SaveDatasManager* save = Save();
    OrdersManger* orders = OrdersManger::Instance();
    if (save == nullptr || orders == nullptr) {
        Engine::Log::Error("Drone delivery: no save or order manager; no offers made", name());
        return;
    }
    DroneDeliveryOrder& channel = save->allSaveDatas.droneDeliveryOrder;
    channel.orderAccepted = false;
    channel.nextOrderWaiting = false;
    channel.randomCharacterOrders.clear();
    if (!globalVariablesContainer) globalVariablesContainer = GlobalVariablesContainer::Instance();
    const GlobalVariablesContainer* globals = globalVariablesContainer.Get();
    const auto portraits = static_cast<std::int32_t>(globals ? globals->newOrderUICharacterIcons.size() : 0);
    if (portraits < OffersPerSet)
        Engine::Log::Warning("Drone delivery: " + std::to_string(portraits) +
                                 " portraits for four offers; portraits repeat",
                             name());
    std::vector<std::int32_t> taken;
    // The index decides the kind: offers 0 to 2 are plain with background 0, and offer 3 is the
    // VIP with background 3.
    for (int i = 0; i < OffersPerSet; ++i) {
        const bool vip = i == VipOfferIndex;
        const std::int32_t portrait = DrawPortrait(taken, portraits);
        taken.push_back(portrait);
        CharacterOrders record;
        // When no order comes back, the record keeps a default one and still takes its place, so
        // the VIP remains at index 3.
        if (std::shared_ptr<Order> order = orders->PlaceOrder(false, vip, true, i)) record.orders = *order;
        record.characterBGIconIndex = vip ? VipBackgroundIndex : 0;
        record.characterIconIndex = portrait;
        record.vipCharacter = vip;
        channel.randomCharacterOrders.push_back(std::move(record));
    }
}

// Ends the wait or the finished order and opens a new set. It wipes acceptedOrder, so a caller
// that still needs that order must copy it first, as OrderCompleted does. Cards are rebuilt after
// the offers exist, and the save is requested last so that it covers the new set.
void DroneDeliveryOrderUIManager::NextOrderTimeCompleted() {
    SaveDatasManager* save = Save();
    if (save == nullptr) return;
    DroneDeliveryOrder& channel = save->allSaveDatas.droneDeliveryOrder;
    channel.activatedDateTime.clear();
    channel.orderAccepted = false;
    channel.nextOrderWaiting = false;
    channel.acceptedOrder = CharacterOrders{};
    channel.randomCharacterOrders.clear();
    GenerateRandomOrders();
    UpdateUIs();
    RequestSave();
}

bool DroneDeliveryOrderUIManager::AcceptOrderClicked(const CharacterOrders& acceptedOrder) {
    SaveDatasManager* save = Save();
    if (save == nullptr) return false;
    DroneDeliveryOrder& channel = save->allSaveDatas.droneDeliveryOrder;
    // Matched by order ID alone; what gets accepted is the stored offer, not the caller's copy.
    const auto offered = std::find_if(channel.randomCharacterOrders.begin(), channel.randomCharacterOrders.end(),
                                      [&](const CharacterOrders& offer) { return offer.orders.orderID == acceptedOrder.orders.orderID; });
    if (channel.orderAccepted || offered == channel.randomCharacterOrders.end()) {
        // A card left over from an earlier rebuild.
        Engine::Log::Warning("Drone delivery: order " + acceptedOrder.orders.orderID + " is not on offer; not accepted", name());
        return false;
    }
    // Copied before the clear, which invalidates the iterator. The argument may itself refer to an
    // entry of that list, so it is not read after the clear either.
    channel.acceptedOrder = *offered;
    channel.orderAccepted = true;
    channel.randomCharacterOrders.clear();
    DroneDeliveryManager* drones = Drones();
    // The current drone, the cards and the machines are told only after the accepted order is
    // stored, so whatever they read from the save is already the new state.
    if (DroneMover* drone = drones ? drones->currentDrone.Get() : nullptr) drone->CheckIfFoodOrderPlaced();
    UpdateUIs();
    if (OrdersManger* orders = OrdersManger::Instance())
        if (IMachineLoads* machines = orders->foodProductionManager.Get()) machines->UpdateAllMachinesOrderUI();
    UpdateMissionProgress(OnAcceptingOrderMissions);
    RequestSave();
    return true;
}

// Turns the accepted order into a record to claim. Without an accepted order it stops early, so a
// repeated call cannot file the same order twice.
void DroneDeliveryOrderUIManager::OrderCompleted() {
    SaveDatasManager* save = Save();
    if (save == nullptr || !save->allSaveDatas.droneDeliveryOrder.orderAccepted) {
        Engine::Log::Error("Drone delivery: a completed order without an accepted one or a save; not recorded", name());
        return;
    }
    DroneDeliveryOrder& channel = save->allSaveDatas.droneDeliveryOrder;
    CharacterOrders record = channel.acceptedOrder;
    // The reward is fixed here with the present upgrade level; later upgrades do not change the
    // stored amount.
    const float reward = RewardOf(record);
    record.cashRewardWhenCompleted = static_cast<double>(reward);
    channel.completedCharacterOrders.push_back(std::move(record));
    channel.orderAccepted = false;
    ++completedCount_;
    // Comes after the record is stored, so the rebuild inside it already shows the completed card
    // and the save it requests includes the record.
    NextOrderTimeCompleted();
    Engine::Log::Info("Dron Delivery Customer Reward Amount = " + Engine::TextFormat::RoundTrip(reward));
}

bool DroneDeliveryOrderUIManager::ClaimReward(const std::string& orderID, int multiplier) {
    SaveDatasManager* save = Save();
    if (!economyManager) economyManager = EconomyManager::Instance();
    std::vector<CharacterOrders>* records = save ? &save->allSaveDatas.droneDeliveryOrder.completedCharacterOrders : nullptr;
    // Without a save there are no records, so Claim is not called and the result is false.
    const bool paid = records && CompletedOrderRecords::Claim(*records, orderID, multiplier, economyManager.Get(), save);
    if (paid) ++claimedCount_;
    // Runs for a refused claim as well, so a card whose record is already gone disappears from the
    // list.
    UpdateUIs();
    return paid;
}

void DroneDeliveryOrderUIManager::UpdateMissionProgress(const MissionList& missions) { PushMissionProgress(missions); }

}  // namespace Game
