/*
 * Declares the manager that holds the seats in order, with the timings of the unlock show. Other
 * code reaches it through a static instance, and the count in the save data decides which seats in
 * the list are open.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "game/missions/IMissions.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Game {

class CameraFocusPoint;
class Customer;
class ObjectPooling;
class SaveDatasManager;
class Seat;

// The scene's seats in their fixed unlock order: unlocks and prices the next
// one and answers the first free seat.
class SeatsManager : public Engine::Component {
public:
    static inline SeatsManager* seatsManager = nullptr;
    static SeatsManager* Instance() { return seatsManager; }

    static constexpr const char* ConfettiPoolTag = "ConfettiEffectSeats";
    static constexpr float ConfettiHeight = 0.65f;
    static constexpr float UnlockSoundDelaySeconds = 0.05f;
    static constexpr float CameraMoveSeconds = 0.25f;
    // Time for half a turn; the full spin takes twice this, as long as the growth.
    static constexpr float AppearanceSpinSeconds = 0.5f;
    static constexpr float AppearanceGrowSeconds = 1.0f;

    // Position matters: the first UnlockedCount entries are the open seats, so reordering changes
    // which seats a save opens.
    std::vector<Engine::Ref<Seat>> allSeats;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    Engine::Ref<ObjectPooling> objectPooling;
    using MissionList = std::vector<Engine::Ref<IMissions>>;
    MissionList seatUnlockMissions;
    // Shared by all instances and emptied when the registered one is destroyed, so they must be
    // set again after that.
    static inline std::function<void()> ftueOnFirstSeatUnlockAction;
    static inline std::function<void()> ftueOnSecondSeatUnlockAction;
    Engine::Ref<Engine::ParticleSystem> rollEffect;
    Engine::Ref<CameraFocusPoint> cameraFocusPoint;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    Seat* GetAvailableSeat() const;
    void UnlockNextSeat();
    std::int64_t GetSeatUpgradeCost() const;
    bool CheckAllSeatsUnlocked() const;
    void EnableUnlcokedSeats();
    void FocusOnSeat();
    void CheckForSeatUnlockMissions();
    void UpdateMissionProgress(const MissionList& missions);
    std::vector<Customer*> GetVipCustomers() const;

    // The saved unlocked count, clamped to the seats the scene has.
    std::int32_t UnlockedCount() const;

private:
    void ShowSeat(Seat& seat);
    void PlayAppearance(Seat& seat);

    // Mutable because the const UnlockedCount sets it to log an out-of-range save once.
    mutable bool loggedCount_ = false;
};

}  // namespace Game
