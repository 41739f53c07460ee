#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/customers/IOrderChannelPanel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

class CustomerOrderUIManager;
class DriveThruManager;
class EconomyManager;
class GlobalVariablesContainer;
class SaveDatasManager;
class ValuesCalculator;

// The drive-thru tab of the Orders panel: a status card for the window and a
// card per completed order not claimed yet. It records completed orders with
// their reward in the save, pays a claim once and drives the drive-thru pop-up.
class DriveThruOrderUIManger : public Engine::Component, public IOrderChannelPanel {
public:
    static constexpr const char* Channel = "Drive-thru";

    static inline DriveThruOrderUIManger* driveThruOrderUIManger = nullptr;
    static DriveThruOrderUIManger* Instance() { return driveThruOrderUIManger; }

    Engine::Ref<SaveDatasManager> saveDatasManager;
    Engine::Ref<GlobalVariablesContainer> globalVariablesContainer;
    Engine::Ref<DriveThruManager> driveThruManager;
    Engine::Ref<ValuesCalculator> valuesCalculator;
    Engine::Ref<EconomyManager> economyManager;
    // The tab's card list; cards are built only while it is shown.
    Engine::Ref<Engine::GameObject> uiParent;
    Engine::Ref<Engine::GameObject> newOrderUI;
    Engine::Ref<Engine::GameObject> inDeliveryUI;
    Engine::Ref<Engine::GameObject> orderCompletedUI;
    Engine::Ref<Engine::GameObject> noCarsInWindowUI;
    std::vector<Engine::Ref<Engine::GameObject>> instantiatedUIs;
    // The order bubble at the window.
    Engine::Ref<CustomerOrderUIManager> customerOrderUIManager;
    Engine::Ref<Engine::GameObject> orderPopUp;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UpdateUIs();
    void DestroyExistingUIs();
    bool ManageOrderPopUp() override;
    // The car at the window got its last item.
    void OrderCompleted();
    // Removes the record of that order and pays its reward times
    // `multiplier`; false (nothing paid) when it is already gone.
    bool ClaimReward(const std::string& orderID, int multiplier);
    void TabSwitched() { UpdateUIs(); }
    void TabClosed() { DestroyExistingUIs(); }

    // The cash one item earns now: the earning upgrade's value.
    float EarningPerItem();

    // Since the scene started.
    int completedCount() const { return completedCount_; }
    int claimedCount() const { return claimedCount_; }

private:
    SaveDatasManager* Save();
    Engine::GameObject* AddCard(const Engine::Ref<Engine::GameObject>& cardTemplate);

    int completedCount_ = 0;
    int claimedCount_ = 0;
};

}  // namespace Game
