#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/missions/IMissions.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Game {

class CameraFocusPoint;
class CustomerCar;
class ParkingMeter;
class ParkingSlot;
class ParkingWorldUi;
class SaveDatasManager;
struct ParkingAreaDatas;
struct UpgradeDatas;

// The car park: its slots in their fixed unlock order with the next slot's
// price, the seven upgrades with the decorations they show, and the fee
// every arriving car pays.
class ParkingManager : public Engine::Component {
public:
    static inline ParkingManager* parkingManager = nullptr;
    static ParkingManager* Instance() { return parkingManager; }

    static constexpr const char* ConfettiPoolTag = "ConfettiEffectSeats";
    static constexpr float BaseFee = 5.0f;
    static constexpr std::int32_t FreeSlots = 3;
    static constexpr float PriceGrowth = 1.5f;
    static constexpr float FirstSlotsGapSeconds = 0.5f;
    static constexpr float UnlockSoundDelaySeconds = 0.05f;
    static constexpr float CameraMoveSeconds = 0.25f;
    static constexpr float DecorationConfettiHeight = 0.5f;
    // Bush upgrades from this level on look at the second bush focus point.
    static constexpr std::int32_t SecondBushFocusFrom = 5;

    std::vector<Engine::Ref<ParkingSlot>> allParkingSlots;
    std::vector<Engine::Ref<ParkingMeter>> allParkingMeters;
    std::vector<Engine::Ref<Engine::GameObject>> carParkingBarrier;
    std::vector<Engine::Ref<Engine::GameObject>> securityCameras;
    std::vector<Engine::Ref<Engine::GameObject>> bushes;
    std::vector<Engine::Ref<Engine::GameObject>> lampPosts;
    std::vector<Engine::Ref<Engine::GameObject>> chargingPoint;
    std::vector<Engine::Ref<Engine::GameObject>> securityPosts;
    // Label k stands on slot k + 3.
    std::vector<Engine::Ref<ParkingWorldUi>> parkingWorldUis;
    // The unlocked slots as this manager knows them; 0 until restored.
    std::int32_t spotUnlockedCount = 0;
    std::function<void()> ftueOnFirstParkingUnlockAction;
    using MissionList = std::vector<Engine::Ref<IMissions>>;
    MissionList spotUnlockMissions;
    Engine::Ref<CameraFocusPoint> parkingBarrierCFP;
    Engine::Ref<CameraFocusPoint> securityCameraCFP;
    Engine::Ref<CameraFocusPoint> lampPostCFP;
    Engine::Ref<CameraFocusPoint> securityPostCFP;
    std::vector<Engine::Ref<CameraFocusPoint>> chargingPointFocusPoints;
    std::vector<Engine::Ref<CameraFocusPoint>> bushesFocusPoints;
    Engine::Ref<SaveDatasManager> saveDatasManager;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UnlockNextSlot();
    bool CheckAllSlotsUnlocked() const;
    // The next slot's price; also writes it on that slot's label.
    std::int64_t GetSlotUpgradeCost();
    void UpgradeParkingMeters();
    void UpgradeParkingBarrier();
    void UpgradeSecurityCamera();
    void UpgradeBushes();
    void UpgradeLampPost();
    void UpgradeChargingPoint();
    void UpgradeSecurityPost();
    float GetRewardAmount() const;
    ParkingSlot* GetAvailableParkingSlot() const;
    ParkingMeter* GetparkingMeter(std::int32_t parkingSlotIndex) const;
    // The car parked longest among those in their slots with a free door point.
    CustomerCar* GetCarWithEmptySeats() const;
    void CheckForSpotUnlockMissions();
    void UpdateMissionProgress(const MissionList& missions);
    void EnableUnlockedParkingSlots();
    void EnbaleUnlockedItems();
    void UpdateWorldUiInStart();

    // The saved count, used within the slots the scene has (reported once).
    std::int32_t UnlockedCount() const;
    // The first unlock is still adding its three slots.
    bool UnlockingFirstSlots() const { return firstSlotsUnlocking_; }

private:
    ParkingAreaDatas* Datas() const;
    Engine::Routine UnlockFirstSlots();
    void UnlockOneSlot();
    void ShowSlot(std::int32_t index);
    // The next slot's price on its label, when it has one.
    double RefreshPriceLabel(std::int32_t unlocked);
    // Decoration `index` of a list, reported once per list when it is beyond it.
    Engine::GameObject* Decoration(const std::vector<Engine::Ref<Engine::GameObject>>& list, std::int32_t index,
                                   const char* what);
    void Show(const std::vector<Engine::Ref<Engine::GameObject>>& list, std::int32_t index, const char* what);
    void HideAll(const std::vector<Engine::Ref<Engine::GameObject>>& list);
    // Confetti at the object, the camera to the point and, a moment later, the sound.
    void Celebrate(const Engine::GameObject* at, float height, const CameraFocusPoint* focus);
    static std::int32_t RaiseLevel(UpgradeDatas& record);

    mutable bool countLogged_ = false;
    bool firstSlotsUnlocking_ = false;
    bool labelLogged_ = false;
    std::vector<std::string> listsLogged_;
};

}  // namespace Game
