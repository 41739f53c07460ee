#pragma once
#include "engine/core/BlockRecycler.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/missions/IMissions.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

class EconomyManager;
class IMachineLoads;
class OrderAndPayMachine;
class SaveDatasManager;

// Unlocks the kiosks one by one, prices the next, counts the kiosk orders
// ("OrderMachineUsed") and runs the double-speed boost of all kiosks.
class OrderAndPayMachineManager : public Engine::Component {
public:
    static inline OrderAndPayMachineManager* instance = nullptr;
    static OrderAndPayMachineManager* Instance() { return instance; }

    static constexpr std::string_view OrderMachineUsedKey = "OrderMachineUsed";
    static constexpr std::string_view OnBoardFTUEDoneKey = "OnBoardFTUEDone";
    static constexpr float OnboardingProcessSeconds = 2.0f;
    static constexpr float BoostFactor = 0.5f;
    static constexpr float MinimumProcessSeconds = 0.1f;
    static constexpr float BoostStepSeconds = 1.0f;
    static constexpr float CameraFocusSeconds = 0.25f;
    static constexpr float UnlockSoundDelaySeconds = 0.05f;

    std::vector<Engine::Ref<OrderAndPayMachine>> allOrderAndPayMachines;
    std::vector<Engine::Ref<IMissions>> machinesUnlockMissions;
    Engine::Ref<Engine::GameObject> RvWorldButton;
    Engine::Ref<Engine::Text> timerText;
    Engine::Ref<Engine::Image> progressBar;
    Engine::Ref<Engine::GameObject> timerParent;
    bool TwoXSpeedRvActive = false;
    float TWO_X_SPEED_MAX_TIME = 300.0f;
    std::int32_t machineIndexToShowRvButton = 0;
    std::vector<std::string> foodOtionsSprite;
    std::string orderHereSprite;
    static inline std::int32_t totalCustomerOrdered = 0;
    static inline Engine::Event<> OnCustomerOrdered;
    Engine::Ref<Engine::Text> customerOrderedCount;
    Engine::Ref<Engine::GameObject> effectTransform;
    Engine::Ref<Engine::ParticleSystem> upgradeEffect;
    // The prices of the second to fifth kiosk, by kiosks unlocked (scene data).
    std::vector<float> unlockPrices;

    Engine::Ref<SaveDatasManager> saveDatasManager;
    Engine::Ref<EconomyManager> economyManager;
    // The food machines on offer, for the kiosk screens.
    Engine::Ref<IMachineLoads> foodProductionManager;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UnlockOrderMachine();
    float GetMachineUpgradeCost() const;
    bool CheckAllMachinesUnlocked() const;
    void EnableUnlockedOrderMachines();
    void PlayUpgradeEffect();
    void CheckForMachineUnlockMissions();
    void IncreaseAndSaveCustomerOrderedCount();
    void CheckQueueFull();
    void ShowRvButton();
    void ActivateTwoXOrderMachineSpeed();
    static std::string FormatTime(float currnetTime);
    std::string GetOrderScreenByIndex(std::int32_t foodIndex) const;
    float GetAndShowProgressTime(std::int32_t orderMachineIndex);

    // The processing time of an order started now.
    float ProcessingTime() const;
    // The kiosks in play: the saved count, clamped to the kiosks there are.
    std::int32_t UnlockedCount() const;
    // In recycled memory: each kiosk's screen routine takes a copy per order.
    Engine::RecycledVector<std::int32_t> AvailableFoodMachineIndexes() const;

private:
    Engine::Routine TwoXSpeedRoutine();
    void ShowBoostTime(float remaining);

    bool clampLogged_ = false;
};

}  // namespace Game
