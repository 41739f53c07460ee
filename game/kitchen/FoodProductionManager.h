#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/save/FoodMachineDatasSO.h"
#include "game/core/IMachineSounds.h"
#include "game/customers/IMachineLoads.h"
#include "game/core/save/FoodType.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace Game {

class AllFoodModelChangerInSceneAccordingToItsLevel;
class Food;
class FoodProductionMachine;
class ObjectPooling;
class SaveDatasManager;

// The scene's registry of production: the ten machines by food type, the
// types whose machines run (in start order) and the live items of each type.
// It owns nothing; every list holds weak handles.
class FoodProductionManager : public Engine::Component, public IMachineSounds, public IMachineLoads {
public:
    static inline FoodProductionManager* foodProductionManager = nullptr;
    static FoodProductionManager* Instance() { return foodProductionManager; }

    static constexpr const char* ConfettiPoolTag = "ConfettiFoodProductionMachine";
    static constexpr float ConfettiHeight = 2.0f;

    using FoodList_t = std::vector<Engine::Ref<Food>>;

    Engine::Ref<SaveDatasManager> saveDatasManager;
    std::vector<FoodType> availableFoodProductionMachines;
    std::vector<FoodType> availableDrinkProductionMachines;
    // Entry i is the machine of food type i.
    std::vector<Engine::Ref<FoodProductionMachine>> allMachines;
    Engine::Ref<ObjectPooling> objectPooling;
    Engine::Ref<AllFoodModelChangerInSceneAccordingToItsLevel> allFoodModelChangerInSceneAccordingToItsLevel;
    std::function<void()> AfterResearchingMachineFTUE;

    FoodList_t burgers;
    FoodList_t fries;
    FoodList_t sodas;  // type 2, chicken
    FoodList_t donuts;
    FoodList_t pizzas;
    FoodList_t burritos;
    FoodList_t tacoss;
    FoodList_t cokes;  // type 7, soda
    FoodList_t coffees;
    FoodList_t milkshkes;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The list of a type; null outside 0 to 9.
    FoodList_t* FoodList(FoodType type);
    const FoodList_t* FoodList(FoodType type) const;
    // The machine of a type; null outside 0 to 9 or when the scene has none.
    FoodProductionMachine* Machine(FoodType type) const;

    FoodMachineDatasSO* GetFoodMachineData(FoodType foodType) const;
    std::int32_t GetCurrentFoodLevelWithFoodType(FoodType foodType) const;
    std::int32_t GetTotalFoodItemCountsWithType(FoodType type) const;
    std::int32_t GetFoodItemsCountInArea(FoodType foodType, std::int32_t areaIndex) const;
    // Each listed type's demand plus its live items; a repeated type is counted once.
    MachineLoadTable GetCurrentOrdersCountOnMachines(const std::vector<FoodType>& foodTypes) const override;
    // What order building reads of the machines that run.
    const std::vector<FoodType>& AvailableFoodTypes() const override { return availableFoodProductionMachines; }
    const std::vector<FoodType>& AvailableDrinkTypes() const override { return availableDrinkProductionMachines; }
    Engine::Transform* GetMechanicRepairPos(FoodType foodType) const;
    bool CheckMachineUnlockedByIndex(std::int32_t foodIndex) const;
    std::vector<std::int32_t> GetAviableFoodMachineIndexes() const;
    std::vector<std::int32_t> GetAviableDrinkMachineIndexes() const;
    bool IsAutoProdcutionRunning(std::int32_t index) const;

    void UnlockFoodProductionMachine(FoodType foodType, bool IsFromStartFTUE);
    void UpgradeFoodProductionMachine(FoodType foodType);
    void EnablePurchasedMachines();
    void UpdateNextMachineUnlockUi();
    void ActivateAutoProduction(std::int32_t index, bool state);
    void EnableRepairTimerUIOnMachine(FoodType foodType);
    void DisableRepairTimerUIOnMachine(FoodType foodType);
    void MachineRepaired(FoodType foodType);
    void DisableAllMachinesSounds() override;
    void UpdateAllMachinesOrderUI() override;
    void UnlimitedSuppliesActivated();
    void EnableBuyOptionOnNotActiveMachines();
    void UpdateAllMachineSupplyCount() {}

private:
    SaveDatasManager* Save();
    void PlayConfettiAt(FoodProductionMachine& machine);
    void SendDesignEvent(const char* eventName);
    bool OnboardingRuns() const;
};

}  // namespace Game
