/*
 * Keeps what the kiosks share: how many are unlocked, how many orders were taken, how long an
 * order lasts and the timed double-speed boost. Start() loads the order count and, outside the
 * tutorial, switches on the kiosks the save lists; UnlockOrderMachine() later adds them one at a
 * time in list order. Orders enter through GetAndShowProgressTime(), and the kiosk calls back for
 * ProcessingTime() and the count. TwoXSpeedRvActive links the boost to the rest: it alters the
 * processing time and keeps the video button hidden until the routine ends.
 */
#include "game/customers/OrderAndPayMachineManager.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/time/RoutineWaits.h"
#include "game/core/AudioManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/pools/ObjectPooling.h"
#include "game/core/save/StoredCount.h"
#include "game/customers/CustomerDataManager.h"
#include "game/customers/CustomerQueueManager.h"
#include "game/customers/CustomerMover.h"
#include "game/customers/IMachineLoads.h"
#include "game/customers/OrderAndPayMachine.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/QueueArrowSlot.h"

#include <algorithm>
#include <cmath>

namespace Game {
namespace {

const Engine::Vector3 RvButtonOffset{0.0f, 4.0f, -0.5f};

// The "00" format: at least two digits, the sign in front.
std::string TwoDigits(int value) {
    // Widened before negating, because the lowest int has no positive counterpart and would
    // overflow.
    const std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    return (value < 0 ? "-" : "") + (digits.size() < 2 ? "0" + digits : digits);
}

}  // namespace

void OrderAndPayMachineManager::Awake() {
    if (instance == nullptr) instance = this;
}

void OrderAndPayMachineManager::OnDestroy() {
    // Only the registered manager clears the shared state, so a duplicate being destroyed does not
    // wipe the count or its listeners.
    if (instance == this) {
        instance = nullptr;
        // The count and its listeners belong to this scene; a new world starts afresh.
        totalCustomerOrdered = 0;
        OnCustomerOrdered.Clear();
    }
}

void OrderAndPayMachineManager::Start() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    totalCustomerOrdered = world().prefs().GetInt(OrderMachineUsedKey);
    // A negative stored count is replaced in memory only; the stored value is overwritten when the
    // next order is counted.
    if (totalCustomerOrdered < 0) {
        Engine::Log::Warning(std::string(OrderMachineUsedKey) + " " + std::to_string(totalCustomerOrdered) + " read as 0",
                             name());
        totalCustomerOrdered = 0;
    }
    if (customerOrderedCount) customerOrderedCount->SetText(std::to_string(totalCustomerOrdered));
    if (!FTUEManager::InFTUE()) EnableUnlockedOrderMachines();
    // An effect already assigned on this component takes precedence over the registry's.
    if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance(); registry != nullptr && !upgradeEffect) {
        upgradeEffect = registry->upgradeEffect;
    }
}

// Keeps the saved count usable as a loop bound over the list: with 5 kiosks, a saved 7 gives 5 and
// a saved -1 gives 0.
std::int32_t OrderAndPayMachineManager::UnlockedCount() const {
    const std::int32_t saved = saveDatasManager ? saveDatasManager->allSaveDatas.orderMachineDatas.orderMachineUnlockCount : 0;
    return std::clamp(saved, 0, static_cast<std::int32_t>(allOrderAndPayMachines.size()));
}

// Only switches kiosks on; those beyond the count keep the state they had. The clamping warning is
// given once per manager, and the saved value itself is not corrected.
void OrderAndPayMachineManager::EnableUnlockedOrderMachines() {
    const std::int32_t saved = saveDatasManager ? saveDatasManager->allSaveDatas.orderMachineDatas.orderMachineUnlockCount : 0;
    const std::int32_t count = UnlockedCount();
    if (count != saved && !clampLogged_) {
        clampLogged_ = true;
        Engine::Log::Warning("Saved kiosk count " + std::to_string(saved) + " is outside 0 to " +
                                 std::to_string(allOrderAndPayMachines.size()) + "; using " + std::to_string(count),
                             name());
    }
    for (std::int32_t i = 0; i < count; ++i) {
        if (allOrderAndPayMachines[static_cast<std::size_t>(i)]) allOrderAndPayMachines[static_cast<std::size_t>(i)]->gameObject().SetActive(true);
    }
}

// Compares the raw saved count, not the clamped one, so a save listing more kiosks than exist also
// counts as all unlocked.
bool OrderAndPayMachineManager::CheckAllMachinesUnlocked() const {
    const std::int32_t saved = saveDatasManager ? saveDatasManager->allSaveDatas.orderMachineDatas.orderMachineUnlockCount : 0;
    return saved >= static_cast<std::int32_t>(allOrderAndPayMachines.size());
}

void OrderAndPayMachineManager::UnlockOrderMachine() {
    if (!saveDatasManager || CheckAllMachinesUnlocked()) return;
    std::int32_t& count = saveDatasManager->allSaveDatas.orderMachineDatas.orderMachineUnlockCount;
    // The count doubles as the index of the next kiosk: with 2 unlocked, kiosk 2 is switched on
    // and the count becomes 3. A negative count starts again at kiosk 0.
    const std::int32_t i = std::max(0, count);
    count = i + 1;
    if (OrderAndPayMachine* kiosk = allOrderAndPayMachines[static_cast<std::size_t>(i)].Get()) kiosk->gameObject().SetActive(true);
    OrderAndPayMachine* kiosk = allOrderAndPayMachines[static_cast<std::size_t>(i)].Get();
    if (kiosk != nullptr && ObjectPooling::Instance != nullptr) {
        // The confetti takes the kiosk's x and z but is spawned at height 0.
        const Engine::Vector3 at = kiosk->transform().position();
        if (Engine::GameObject* confetti = ObjectPooling::Instance->SpawnFromPool("ConfettiEffectSeats", {at.x, 0.0f, at.z}, Engine::Quaternion::identity())) {
            if (auto* particles = confetti->GetComponent<Engine::ParticleSystem>()) particles->Play();
        }
    }
    // Comes after the kiosk is active and the count raised, so the queues are rearranged with the
    // new kiosk in place.
    if (CustomerQueueManager* queues = CustomerQueueManager::Instance()) queues->RearrangeOrderMachineQueue();
    CheckForMachineUnlockMissions();
    if (!FTUEManager::InFTUE() && kiosk != nullptr && kiosk->cameraFocusPoint && CameraFocusOnPoints::Instance() != nullptr) {
        CameraFocusOnPoints::Instance()->TweenCameraFocus(*kiosk->cameraFocusPoint, CameraFocusSeconds);
    }
    // The callback captures nothing and looks the audio manager up when it fires, so it does not
    // depend on this manager still existing.
    InvokeRealtime(UnlockSoundDelaySeconds, [] {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::unlock);
    });
}

void OrderAndPayMachineManager::CheckForMachineUnlockMissions() { CustomerDataManager::UpdateMissionProgress(machinesUnlockMissions); }

// The price of the next kiosk: with 2 unlocked it is unlockPrices[2]. A count outside the table
// falls back to the saved currentCost, and without save data that fallback is 0.
float OrderAndPayMachineManager::GetMachineUpgradeCost() const {
    const std::int32_t count = saveDatasManager ? saveDatasManager->allSaveDatas.orderMachineDatas.orderMachineUnlockCount : 0;
    if (count >= 0 && static_cast<std::size_t>(count) < unlockPrices.size()) return unlockPrices[static_cast<std::size_t>(count)];
    return saveDatasManager ? saveDatasManager->allSaveDatas.orderMachineDatas.currentCost : 0.0f;
}

void OrderAndPayMachineManager::PlayUpgradeEffect() { CustomerDataManager::PlayEffectAt(upgradeEffect, effectTransform); }

// Stored and shown before listeners are told, so a listener reading the total gets the new value.
void OrderAndPayMachineManager::IncreaseAndSaveCustomerOrderedCount() {
    StoredCount::Increase(totalCustomerOrdered);
    world().prefs().SetInt(OrderMachineUsedKey, totalCustomerOrdered);
    if (customerOrderedCount) customerOrderedCount->SetText(std::to_string(totalCustomerOrdered));
    OnCustomerOrdered.Invoke();
}

// Each level takes a fixed step off the base: base 10, step 1 and level 4 give 6 s. Until
// onboarding is done a fixed duration replaces this, boost included.
float OrderAndPayMachineManager::ProcessingTime() const {
    float d = MinimumProcessSeconds;
    if (saveDatasManager) {
        const UpgradeDatas& speed = saveDatasManager->allSaveDatas.orderMachineDatas.processingSpeed;
        d = static_cast<float>(speed.baseValue) - static_cast<float>(speed.toIncreaseValue) * static_cast<float>(speed.level);
    }
    if (world().prefs().GetInt(OnBoardFTUEDoneKey) == 0) return OnboardingProcessSeconds;
    if (TwoXSpeedRvActive) d *= BoostFactor;
    // A table that runs past its end must not make an order instant or endless.
    return d > 0.0f ? d : MinimumProcessSeconds;
}

// Offers the boost when the first kiosk's line is full. Only kiosk 0 is examined, which is why the
// button index is set to 0 as well.
void OrderAndPayMachineManager::CheckQueueFull() {
    machineIndexToShowRvButton = 0;
    if (TwoXSpeedRvActive || (RvWorldButton && RvWorldButton->activeSelf())) return;
    if (allOrderAndPayMachines.empty() || !allOrderAndPayMachines[0]) return;
    for (const Engine::Ref<QueueArrowSlot>& slot : allOrderAndPayMachines[0]->queueArrowSlots) {
        if (!slot) return;
        CustomerMover* mover = slot->customerInThisSlot.Get();
        // A customer still walking to the slot does not count; one empty or unreached slot is
        // enough to hold the offer back.
        if (mover == nullptr || !mover->isReachedToMachineSlot) return;
    }
    ShowRvButton();
}

void OrderAndPayMachineManager::ShowRvButton() {
    if (TwoXSpeedRvActive || !RvWorldButton || RvWorldButton->activeSelf()) return;
    RvWorldButton->SetActive(true);
    const std::size_t index = static_cast<std::size_t>(std::max(0, machineIndexToShowRvButton));
    // If there is no kiosk at the index, the button is still shown, just where it already stands.
    if (index < allOrderAndPayMachines.size() && allOrderAndPayMachines[index]) {
        Engine::Transform* parent = RvWorldButton->transform().parent();
        // The parent is moved when there is one, so the button keeps its own offset inside it.
        Engine::Transform& placed = parent != nullptr ? *parent : RvWorldButton->transform();
        placed.SetPosition(allOrderAndPayMachines[index]->transform().position() + RvButtonOffset);
    }
}

// Hides the button for the length of the boost; TwoXSpeedRoutine() brings it back at the end.
void OrderAndPayMachineManager::ActivateTwoXOrderMachineSpeed() {
    if (RvWorldButton) RvWorldButton->SetActive(false);
    StartRoutine(TwoXSpeedRoutine());
}

void OrderAndPayMachineManager::ShowBoostTime(float remaining) {
    if (timerText) timerText->SetText(FormatTime(remaining));
    // The bar shows the share left: 45 of 60 fills 0.75. A maximum of 0 would divide by zero, so
    // the bar is emptied instead.
    if (progressBar) progressBar->SetFillAmount(TWO_X_SPEED_MAX_TIME > 0.0f ? remaining / TWO_X_SPEED_MAX_TIME : 0.0f);
}

Engine::Routine OrderAndPayMachineManager::TwoXSpeedRoutine() {
    TwoXSpeedRvActive = true;
    if (timerParent) timerParent->SetActive(true);
    float remaining = TWO_X_SPEED_MAX_TIME;
    ShowBoostTime(remaining);
    // Each wait takes one off the displayed time, whatever BoostStepSeconds is: a maximum of 3
    // shows 3, 2, 1, 0 over three waits.
    while (remaining > 0.0f) {
        co_await Engine::Seconds(BoostStepSeconds);
        remaining -= 1.0f;
        ShowBoostTime(remaining);
    }
    // Cleared only after the countdown, so orders started until then get the boosted time; an
    // order already running keeps the duration it started with.
    TwoXSpeedRvActive = false;
    if (timerParent) timerParent->SetActive(false);
    if (RvWorldButton) RvWorldButton->SetActive(true);
}

// Fractions are dropped, not rounded: 125 gives "02:05" and 119.9 gives "01:59".
std::string OrderAndPayMachineManager::FormatTime(float currnetTime) {
    const int minutes = static_cast<int>(std::floor(currnetTime / 60.0f));
    const int seconds = static_cast<int>(std::floor(std::fmod(currnetTime, 60.0f)));
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

// An index without a picture gets the resting one, so callers need no check of their own.
std::string OrderAndPayMachineManager::GetOrderScreenByIndex(std::int32_t foodIndex) const {
    if (foodIndex < 0 || static_cast<std::size_t>(foodIndex) >= foodOtionsSprite.size()) return orderHereSprite;
    return foodOtionsSprite[static_cast<std::size_t>(foodIndex)];
}

// Returns 0 and starts nothing when the index is out of range or its kiosk is unset; otherwise the
// order begins and its duration is returned.
float OrderAndPayMachineManager::GetAndShowProgressTime(std::int32_t orderMachineIndex) {
    if (orderMachineIndex < 0 || static_cast<std::size_t>(orderMachineIndex) >= allOrderAndPayMachines.size() ||
        !allOrderAndPayMachines[static_cast<std::size_t>(orderMachineIndex)]) {
        return 0.0f;
    }
    return allOrderAndPayMachines[static_cast<std::size_t>(orderMachineIndex)]->ActiveProgressBar();
}

Engine::RecycledVector<std::int32_t> OrderAndPayMachineManager::AvailableFoodMachineIndexes() const {
    Engine::RecycledVector<std::int32_t> indexes;
    if (foodProductionManager) {
        const std::vector<FoodType>& types = foodProductionManager->AvailableFoodTypes();
        indexes.reserve(types.size());
        // The food type's numeric value is used directly as an index into foodOtionsSprite, so the
        // pictures must be in the same order as the enum.
        for (FoodType type : types) indexes.push_back(static_cast<std::int32_t>(type));
    }
    return indexes;
}

}  // namespace Game
