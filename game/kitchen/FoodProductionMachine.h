#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/Subscription.h"
#include "engine/core/Transform.h"
#include "engine/fx/AudioSource.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ITapHandler.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/save/FoodMachineDatasSO.h"
#include "game/core/save/FoodSupplies.h"
#include "game/core/pools/PoolType.h"
#include "game/core/save/FoodType.h"
#include "game/kitchen/IDrinkMachineQueue.h"
#include "game/kitchen/IFoodOrders.h"
#include "game/kitchen/IMachineManager.h"
#include "game/kitchen/ISuppliesManagement.h"
#include "game/missions/IMissions.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Game {

class EconomyManager;
class Food;
class FoodProductionMachineAnimationEvent;
class FoodProductionMachineButton;
class FoodProductionManager;
class SaveDatasManager;
class SlideInAndOutUIPanel;
class UITabSwitcher;

// One of the ten production machines. A food machine turns its storage into
// a batch of items on its tray, each paying the machine's earning; a drink
// machine draws one unit of its tank per drink, holds it until dispensed and
// starts the next by itself. Every batch or drink wears the machine; at zero
// reliability it is broken until repaired.
class FoodProductionMachine : public Engine::Component, public Engine::ITapHandler {
public:
    static constexpr std::int32_t StorageCapacity = 3;
    static constexpr double MaxReliability = 10'000'000.0;
    static constexpr float ProduceStartEventDelay = 0.5f;  // unscaled
    static constexpr float BuildDelay = 0.05f;             // unscaled
    static constexpr float RewardLabelHeight = 1.65f;
    static constexpr const char* RewardLabelPoolTag = "RewardCountText";
    static constexpr float DrinkScale = 1.5f;

    // Shared by all machines of a world; subscribers hold scoped subscriptions.
    static inline Engine::Event<std::int32_t> OnFoodProduceStart;
    static inline Engine::Event<std::int32_t> OnMachineBroken;
    static inline Engine::Event<std::int32_t> OnMachineReapired;
    static inline Engine::Event<> OnFoodPruduceFinish;
    static inline Engine::Event<> OnReadyToDispense;

    // --- scene values ---
    bool isDrinkMachine = false;
    // The cup pool of a drink machine (soda, coffee, milkshake).
    PoolType poolType = PoolType::soda;
    FoodType foodMachineType = FoodType::Burger;
    Engine::Ref<FoodProductionMachineButton> foodProductionMachineButton;
    // One model per research level.
    std::vector<Engine::Ref<Engine::Animator>> machineAnimators;
    // Inactive item templates, one per research level.
    std::vector<Engine::Ref<Engine::GameObject>> foodObjectsToSpawn;
    Engine::Ref<Engine::Transform> foodSpawnPos;
    std::vector<Engine::Ref<Engine::Transform>> foodPositionsInBin;
    Engine::Ref<Engine::Transform> foodPickUpPoint;
    Engine::Ref<Engine::GameObject> productionWorkerMoverOfThisMachine;
    Engine::Ref<Engine::GameObject> buyButtonOfThisMachine;
    Engine::Ref<Engine::ParticleSystem> moneyBurstEffect;
    Engine::Ref<Engine::ParticleSystem> smokeEffect;
    Engine::Ref<Engine::AudioSource> smokeSound;
    Engine::Ref<Engine::ParticleSystem> repairFinishedEffect;
    std::int32_t supplyCheckIndex = 0;
    Engine::Ref<Engine::Transform> mechanicRepairPos;
    Engine::Ref<Engine::GameObject> repairTimerProgressBar;
    std::vector<Engine::Ref<FoodProductionMachineAnimationEvent>> foodProductionMachineAnimationEvents;
    Engine::Ref<IMachineManager> managerCharacter;
    Engine::Ref<ISuppliesManagement> suppliesManagementManager;
    Engine::Ref<IFoodOrders> ordersManger;
    Engine::Ref<Engine::GameObject> outOfSupplyUI;
    Engine::Ref<Engine::CanvasGroup> upgradeArrowGroup;
    Engine::Ref<Engine::AudioSource> cashRewardSound;
    Engine::Ref<Engine::AudioSource> machineProductionSound;
    Engine::Ref<Engine::GameObject> ordersCanvas;
    Engine::Ref<Engine::Image> orderFoodIcon;
    Engine::Ref<Engine::Text> orderCountText;
    std::vector<Engine::Ref<Engine::GameObject>> rawFoodSuppliesInStorage;
    std::vector<Engine::Ref<Engine::Collider>> thisMachineColliders;
    Engine::Ref<IDrinkMachineQueue> drinkMachineQueue;
    Engine::Ref<Engine::Transform> effectTransform;
    Engine::SceneEvent<> OnMachineUnlockEvent;
    Engine::Ref<SlideInAndOutUIPanel> slideInAndOutUIPanel;
    Engine::Ref<UITabSwitcher> uiTabSwitcher;

    // Missions waiting for this machine's actions; each adds itself when it
    // is activated and leaves when it completes.
    using MissionList = std::vector<Engine::Ref<IMissions>>;
    MissionList produceFoodMissions;
    MissionList earningUpgradeMissions;
    MissionList reliabilityUpgradeMissions;
    MissionList speedUpgradeMissions;
    MissionList researchMissions;
    MissionList purchaseSuppliesMissions;
    MissionList productionMachinesUnlockMissions;

    // --- state ---
    std::int32_t machineLevel = 0;
    bool producingFood = false;
    bool hasSupply = false;
    bool isBroken = false;
    float totalTimeToProduceFood = 0.0f;
    std::int32_t currentStackIndex = 0;
    std::int32_t currentProducingMachineIndex = 0;
    std::vector<Engine::Ref<Engine::Transform>> producedFoods;
    std::int32_t requiredItemsCount = 0;
    std::int32_t toProduce = 0;

    // --- taken when the machine starts ---
    Engine::Ref<FoodProductionManager> foodProductionManager;
    Engine::Ref<EconomyManager> economyManager;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    Engine::Ref<Engine::ParticleSystem> upgradeEffect;

    // --- tutorial hooks, each run once and cleared ---
    std::function<void()> AfterTappingUpgradeFTUE;
    std::function<void()> AfterUpgradingSpeedFTUE;
    std::function<void()> MachineBrokenFTUE;
    std::function<void(Engine::GameObject&)> AfterProducingFoodFTUE;
    std::function<void()> KeepButtonsDisableWhenUpgrading;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnTap() override;

    void ProduceFoodAccordingToStorage();
    void ProduceDrink();
    void StartDispencing();
    void OnEachFoodFinish();
    void OnReadyToDispence();
    void OnGiveOrderToSlotCustomer();
    bool CheckIfSuppliesAvailable();
    bool CheckForMachineReliability();
    // A reliability the machine works at: truncated to a whole number above 0,
    // so at least 1 (NaN is broken).
    static bool Works(double reliability) { return reliability >= 1.0; }
    FoodMachineDatasSO* GetThisMachineData() const;
    double GetRewardAmount();
    void RewardMoney(Food& food);
    void StopProduction();
    void GotSupply();
    Engine::Vector3 GetMachineStoragePos(std::int32_t index) const;
    void MachineResearched();
    void ThisMachineRepaired();
    void BuildThisMachine();
    void UpdateOrdersUI();
    std::int32_t GetRequiredItemsCount() const;
    bool CanShowHandOnButton() const;
    bool IsMachineIdle() const;
    void PauseOrPlayMachineAnimation(bool pause);
    void MachineLevel1() { SetLevelFromTool(0); }
    void MachineLevel2() { SetLevelFromTool(1); }
    void MachineLevel3() { SetLevelFromTool(2); }
    void EnableMachineWithLevel();
    void PlayUpgradeEffect();
    void CheckForProduceFoodMissions();
    void CheckForEarningUpgradeMissions();
    void CheckForSpeedUpgradeMissions();
    void CheckForReliabilityUpgradeMissions();
    void CheckForResearchMissions();
    void CheckForPurchaseSuppliesMissions(std::int32_t supplyCount);
    void CheckForMachineUnlockMissions();
    // Pushes `count` to every mission of a copy of the list (a completed mission leaves it).
    static void UpdateMissionProgress(const MissionList& missions, std::int32_t count);

    // A tap on a broken machine or its button: "Mechanic Is Busy!" while
    // another machine is repaired, else the repair panel for this one.
    void OpenRepairOrMechanicBusy();
    // t of the duration rule at the speed level, halved under the boost; a
    // value that is not finite reads as 1 s.
    float ProductionTime();
    // 0.5 x clamp((size - 16.5) / -13.5, 0, 1).
    static float ProductionVolumeForZoom(float orthographicSize);
    bool readyToDispence() const { return readyToDispence_; }

private:
    FoodSupplies* Supplies() const;
    std::int32_t StorageCount() const;
    bool Flag(const char* key) const;
    void ProduceFood();
    void StackFoodOnTray();
    void FinalFinishProduction();
    void DispenseDrink();
    void SetProductionSpeed(float itemsInClip);
    void PayEarning(Food* food);
    Engine::Animator* Model(std::int32_t level) const;
    float ClipLength(std::int32_t level) const;
    bool QueueHoldsDrink() const;
    void SetArrowAlpha(float alpha);
    void SetLevelFromTool(std::int32_t level);
    void CheckSupplyIndex();

    // Calls that reach the game manager, the settings, the pools and the
    // interface kit.
    bool TwoXProductionSpeedActive() const;
    bool NoMachineBreakingActive() const;
    bool SfxOn() const;
    void ShowEarningLabel(const std::string& text);
    void OpenUpgradePanel();
    void ShowMachineBrokenUI();
    void ShowMechanicIsBusy();
    std::string FoodIcon() const;
    Engine::GameObject* TakeCup();
    void TakeUpgradeEffect();

    std::int32_t toPrepared_ = 0;
    bool readyToDispence_ = false;
    Engine::Subscription giveOrder_;
};

}  // namespace Game
