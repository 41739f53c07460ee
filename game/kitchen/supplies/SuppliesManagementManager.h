#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/core/save/FoodSupplies.h"
#include "game/kitchen/ISuppliesManagement.h"
#include "game/missions/IMissions.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Game {

class DrinkSupply;
class FoodProductionManager;
class FoodSupplyStack;
class SaveDatasManager;
class SupplyManagementUIManager;
class SupplyWorker;
class TruckSupply;

// The scene's registry of the raw-supply chain: trucks, food stacks and
// supply workers by machine index. It enables a machine's supply system,
// orders trucks, credits their loads and renews the offers after each one.
// The drink tanks beside the drink machines are filled by tankers that queue
// for the one pumping point.
class SuppliesManagementManager : public Engine::Component, public ISuppliesManagement {
public:
    static inline SuppliesManagementManager* suppliesManagementManager = nullptr;
    static SuppliesManagementManager* Instance() { return suppliesManagementManager; }

    static constexpr std::int32_t FoodStackCount = 7;
    static constexpr std::int32_t TruckCount = 10;
    static constexpr std::int32_t TankCount = 3;
    static constexpr const char* HudButtonName = "SuppliesManagement";
    // The renewed offers: 20, 30 and 40 items.
    static constexpr std::int32_t OfferCounts[] = {20, 30, 40};
    static constexpr float PriceRise = 1.05f;

    Engine::Ref<SaveDatasManager> saveDatasManager;
    Engine::Ref<SupplyManagementUIManager> supplyManagementUIManager;
    Engine::Ref<Engine::GameObject> exclaimationMarkOnHudButton;
    Engine::Ref<Engine::Button> supplieManagementPanelOpenButton;
    Engine::Ref<FoodProductionManager> foodProductionManager;
    using MissionList = std::vector<Engine::Ref<IMissions>>;
    MissionList totalSuppliesMissions;
    std::function<void()> AfterPurchasingSupplyFTUE;
    std::vector<Engine::Ref<TruckSupply>> trucks;
    std::vector<Engine::Ref<FoodSupplyStack>> foodSupplyStacks;
    std::vector<Engine::Ref<DrinkSupply>> drinkSupplies;
    std::vector<Engine::Ref<SupplyWorker>> supplyWorkers;
    // The tanker queue in call order.
    std::vector<Engine::Ref<TruckSupply>> drinkSupplyQueueTracks;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // --- what the machines ask ---
    bool IsStackOutOfStock(std::int32_t supplyIndex) const override;
    void IncreaseSupplyCount(std::int32_t tankIndex, std::int32_t count) override;
    void OpenSupplyManagementUI(std::int32_t supplyIndex) override;
    void EnableSupplySystemByMachineIndex(std::int32_t machineIndex) override;
    void UpdateIcon(std::int32_t machineIndex) override;

    void EnableSupplySystemForUnlockedMachine();
    void UpdateAllDrinkSupplyCount();
    void UpdateDrinkSupplyCountUi(std::int32_t supplyIndex, std::int32_t count);
    void EnableMachinesSupplyWorldCanvasbyIndex(std::int32_t index);
    void EnableAllMahcinesSupplyWorldCanvas();
    // A purchase; false (and nothing changes) when the truck is out or the
    // supply has no truck yet.
    bool CallSupplyTruck(std::int32_t index, std::int32_t supplyCount);
    // A food supply with its truck in and a load above 0.
    bool CanCallSupplyTruck(std::int32_t index, std::int32_t supplyCount) const;
    void OrderComplete(std::int32_t supplyIndex, std::int32_t supplyCount);
    static void RandomizeFoodSupplyCountAndPrice(FoodSupplies& record);
    void ReInstiateSupplyUIs(FoodSupplies& record);
    void ActivateUnlimtedSupplies(std::int32_t supplyIndex);
    void SnapSupplyTruckPositionNearSupplyPos(std::int32_t index);
    bool IsSuppluTruckBusy(std::int32_t index) const;
    bool IsUnlimitedSupplyActiveOnCurrentStack(std::int32_t index) const;
    std::vector<std::int32_t> GetEligebleStackForUnlimitedSupplyRV() const;
    void CheckForTotalSuppliesMissions(std::int32_t value) { UpdateMissionProgress(totalSuppliesMissions, value); }
    static void UpdateMissionProgress(const MissionList& missions, std::int32_t value);
    void GoAwayTruck(std::int32_t) {}
    void ArrangedrinkSupplyQueueTracks();
    void LeaveDrinkQueue(const TruckSupply& truck);
    bool InDrinkQueue(const TruckSupply& truck) const;

    FoodSupplies* Record(std::int32_t index) const;
    // The position of a record in the saved list; -1 when it is not there.
    std::int32_t IndexOf(const FoodSupplies& record) const;
    FoodSupplyStack* Stack(std::int32_t index) const;
    TruckSupply* Truck(std::int32_t index) const;
    // Tank 0 to 2 (drinks 7 to 9).
    DrinkSupply* Tank(std::int32_t tankIndex) const;

private:
    SaveDatasManager* Save() const;
    void CreditLoadsLeftOnTheRoad();
    void SetInFlight(std::int32_t index, std::int32_t count);

    bool hudButtonShown_ = false;
    bool warnedBadTank_ = false;
    bool warnedNoTank_ = false;
};

}  // namespace Game
