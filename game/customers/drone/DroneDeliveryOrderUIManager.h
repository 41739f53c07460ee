#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/save/CharacterOrders.h"
#include "game/customers/IOrderChannelPanel.h"
#include "game/missions/IMissions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

class CustomerOrderUIManager;
class DroneDeliveryManager;
class EconomyManager;
class GlobalVariablesContainer;
class SaveDatasManager;
class ValuesCalculator;

// The drone tab of the Orders panel and the drone channel's rules: four
// offers a set (the fourth a VIP worth three times as much), the accepted
// order the drones serve, the completed records the player claims, and the
// drone pop-up. Its cards are rebuilt on every change, tab open or not.
class DroneDeliveryOrderUIManager : public Engine::Component, public IOrderChannelPanel {
public:
    static constexpr const char* Channel = "Drone delivery";
    static constexpr int OffersPerSet = 4;
    static constexpr int VipOfferIndex = 3;
    static constexpr int VipMultiplier = 3;
    static constexpr std::int32_t VipBackgroundIndex = 3;

    static inline DroneDeliveryOrderUIManager* droneDeliveryOrderUIManager = nullptr;
    static DroneDeliveryOrderUIManager* Instance() { return droneDeliveryOrderUIManager; }

    Engine::Ref<SaveDatasManager> saveDatasManager;
    Engine::Ref<GlobalVariablesContainer> globalVariablesContainer;
    Engine::Ref<DroneDeliveryManager> droneDeliveryManager;
    // The tab's card list.
    Engine::Ref<Engine::GameObject> uiParent;
    Engine::Ref<Engine::GameObject> newOrderUI;
    Engine::Ref<Engine::GameObject> inDeliveryUI;
    Engine::Ref<Engine::GameObject> orderCompletedUI;
    Engine::Ref<Engine::GameObject> nextOrderInUI;
    Engine::Ref<Engine::GameObject> droneNotAvailableUI;
    std::vector<Engine::Ref<Engine::GameObject>> instantiatedUIs;
    Engine::Ref<ValuesCalculator> valuesCalculator;
    Engine::Ref<EconomyManager> economyManager;
    // The order bubble at the drone table.
    Engine::Ref<CustomerOrderUIManager> customerOrderUIManager;
    Engine::Ref<Engine::GameObject> orderPopUp;
    using MissionList = std::vector<Engine::Ref<IMissions>>;
    MissionList OnAcceptingOrderMissions;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UpdateUIs();
    void DestroyExistingUIs();
    // True when no order is accepted and the wait for offers runs or a drone
    // is available; the pop-up shows that while the fleet has a drone.
    bool ManageOrderPopUp() override;
    // Accepts the offer of that order; false (nothing changes) when it is no
    // longer offered or an order is already in work.
    bool AcceptOrderClicked(const CharacterOrders& acceptedOrder);
    // The drone grabbed the pile: the record is kept with its reward and a
    // new set of offers is made.
    void OrderCompleted();
    void NextOrderTimeCompleted();
    void GenerateRandomOrders();
    // Removes the record of that order and pays its reward times
    // `multiplier`; false (nothing paid) when it is already gone.
    bool ClaimReward(const std::string& orderID, int multiplier);
    static void UpdateMissionProgress(const MissionList& missions);
    void CheckForOnAcceptingOrderMission() { UpdateMissionProgress(OnAcceptingOrderMissions); }
    void TabSwitched() { UpdateUIs(); }
    void TabClosed() { DestroyExistingUIs(); }

    // The cash one item earns now: the drone earning upgrade's value.
    float EarningPerItem();
    // What the record's order earns now: per item x items, x 3 for the VIP.
    float RewardOf(const CharacterOrders& record);

    // Since the scene started.
    int completedCount() const { return completedCount_; }
    int claimedCount() const { return claimedCount_; }

private:
    SaveDatasManager* Save();
    DroneDeliveryManager* Drones();
    Engine::GameObject* AddCard(const Engine::Ref<Engine::GameObject>& cardTemplate);
    void RefreshMarks();
    void RequestSave();
    // Loaded records and portraits that do not fit are mended, each logged.
    void RepairLoadedState();
    std::int32_t DrawPortrait(const std::vector<std::int32_t>& taken, std::int32_t portraits);

    int completedCount_ = 0;
    int claimedCount_ = 0;
};

}  // namespace Game
