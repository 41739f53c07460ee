/*
 * Keeps the car park in step with the save record that Datas returns. Start rebuilds the scene
 * from that record: open slots, bought decorations and the next slot's price label. Later,
 * UnlockNextSlot opens slots in list order, and the Upgrade methods raise one level and show any
 * object it adds. Counts and levels start at 1 while list indices start at 0, so the value before
 * a raise is also the index of the item gained.
 */
#include "game/customers/ParkingManager.h"

#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/text/Convert.h"
#include "engine/time/RoutineWaits.h"
#include "game/core/AudioManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/camera/CameraFocusPoint.h"
#include "game/core/pools/ObjectPooling.h"
#include "game/customers/CustomerCar.h"
#include "game/customers/CustomerCarSpawner.h"
#include "game/customers/OneShotAction.h"
#include "game/customers/ParkingMeter.h"
#include "game/customers/ParkingSlot.h"
#include "game/customers/ParkingWorldUi.h"
#include "game/ftue/FTUEManager.h"
#include "game/missions/MissionProgress.h"

#include <algorithm>
#include <cmath>

namespace Game {
namespace {

// The height replaces the object's own y instead of adding to it; only x and z come from the
// object.
void ParkingConfetti(const Engine::GameObject* at, float height) {
    if (at == nullptr || ObjectPooling::Instance == nullptr) return;
    const Engine::Vector3 p = at->transform().position();
    Engine::GameObject* confetti =
        ObjectPooling::Instance->SpawnFromPool(ParkingManager::ConfettiPoolTag, {p.x, height, p.z}, Engine::Quaternion::identity());
    if (confetti == nullptr) return;
    if (auto* effect = confetti->GetComponent<Engine::ParticleSystem>()) effect->Play();
}

void ParkingFocus(const CameraFocusPoint* point) {
    CameraFocusOnPoints* camera = CameraFocusOnPoints::Instance();
    if (camera != nullptr && point != nullptr) camera->TweenCameraFocus(*point, ParkingManager::CameraMoveSeconds);
}

}  // namespace

void ParkingManager::Awake() {
    if (parkingManager == nullptr) parkingManager = this;
}

void ParkingManager::OnDestroy() {
    if (parkingManager == this) parkingManager = nullptr;
}

void ParkingManager::Start() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    // During the FTUE nothing is restored here, so spotUnlockedCount stays 0 and UnlockNextSlot
    // takes the path that opens the free slots. Otherwise EnableUnlockedParkingSlots sets that
    // count, which GetCarWithEmptySeats also needs to find any car.
    if (FTUEManager::InFTUE()) return;
    EnableUnlockedParkingSlots();
    EnbaleUnlockedItems();
    UpdateWorldUiInStart();
}

// Points into the save manager's own record, so writing through the result changes the data to be
// saved. The fallback lets it work before Start has filled saveDatasManager; callers must handle
// null.
ParkingAreaDatas* ParkingManager::Datas() const {
    SaveDatasManager* save = saveDatasManager ? saveDatasManager.Get() : SaveDatasManager::Instance();
    return save != nullptr ? &save->allSaveDatas.parkingAreaDatas : nullptr;
}

std::int32_t ParkingManager::UnlockedCount() const {
    const ParkingAreaDatas* datas = Datas();
    if (datas == nullptr) return 0;
    const std::int32_t stored = datas->slotUnlockedCount;
    const auto slots = static_cast<std::int32_t>(allParkingSlots.size());
    // With 10 slots, a stored 12 counts as 10 and a stored -1 as 0. The record keeps its odd value
    // until the next unlock writes a new count.
    const std::int32_t used = std::clamp(stored, 0, slots);
    if (used != stored && !countLogged_) {
        countLogged_ = true;
        Engine::Log::Warning("Saved parking slot count " + std::to_string(stored) + " is outside 0 to " +
                                 std::to_string(slots) + "; " + std::to_string(used) + " used",
                             name());
    }
    return used;
}

bool ParkingManager::CheckAllSlotsUnlocked() const {
    return UnlockedCount() >= static_cast<std::int32_t>(allParkingSlots.size());
}

void ParkingManager::UnlockNextSlot() {
    if (Datas() == nullptr) {
        Engine::Log::Error("Parking slot unlock without a save manager", name());
        return;
    }
    if (CheckAllSlotsUnlocked()) return;
    // After the first free slot spotUnlockedCount is already 1, so without this test a tap during
    // the gaps would open an additional slot in the middle of the sequence.
    if (firstSlotsUnlocking_) return;
    if (spotUnlockedCount == 0) {
        StartRoutine(UnlockFirstSlots());
        return;
    }
    UnlockOneSlot();
}

// Holds firstSlotsUnlocking_ across the waits between the free slots. UnlockOneSlot returns early
// once the list is used up, so a car park with fewer than FreeSlots slots still finishes the loop
// and clears the flag.
Engine::Routine ParkingManager::UnlockFirstSlots() {
    firstSlotsUnlocking_ = true;
    for (std::int32_t i = 0; i < FreeSlots; ++i) {
        UnlockOneSlot();
        // The last slot is open: the next tap may buy the fourth.
        if (i + 1 == FreeSlots) break;
        co_await Engine::Seconds(FirstSlotsGapSeconds);
    }
    firstSlotsUnlocking_ = false;
}

// With 3 slots open, index 3 is shown, 4 is stored, and price label 0 gives way to label 1. The
// count is raised first because the label refresh at the end reads it. An empty slot reference
// still uses up its place in the count, but gets no confetti or camera move.
void ParkingManager::UnlockOneSlot() {
    ParkingAreaDatas* datas = Datas();
    if (datas == nullptr || CheckAllSlotsUnlocked()) return;
    const std::int32_t index = UnlockedCount();
    datas->slotUnlockedCount = index + 1;
    spotUnlockedCount = index + 1;
    if (SaveDatasManager* save = SaveDatasManager::Instance()) save->TriggerSaveData();
    ShowSlot(index);
    ParkingSlot* slot = allParkingSlots[static_cast<std::size_t>(index)].Get();
    if (slot != nullptr) ParkingConfetti(&slot->gameObject(), 0.0f);
    // The slot is active by now, so GetAvailableParkingSlot can already return it if it holds no
    // car.
    if (CustomerCarSpawner* cars = CustomerCarSpawner::Instance()) cars->RearrangeWaitingQueue();
    CheckForSpotUnlockMissions();
    if (slot != nullptr) ParkingFocus(slot->cameraFocusPoint.Get());
    RunOneShot(ftueOnFirstParkingUnlockAction);
    UpdateWorldUiInStart();
    // The callback captures nothing and looks up the audio manager when it runs, so it holds no
    // pointer across the delay.
    Invoke(UnlockSoundDelaySeconds, [] {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::unlock);
    });
}

void ParkingManager::ShowSlot(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(allParkingSlots.size())) return;
    ParkingSlot* slot = allParkingSlots[static_cast<std::size_t>(index)].Get();
    if (slot == nullptr) return;
    slot->gameObject().SetActive(true);
    slot->parkingSlotIndex = index;
    // An open slot no longer shows a price.
    const std::int32_t label = index - FreeSlots;
    // Labels begin after the free slots: slot 4 hides label 1, while slots 0 to 2 give a negative
    // index and have no label to hide.
    if (label >= 0 && label < static_cast<std::int32_t>(parkingWorldUis.size()))
        if (ParkingWorldUi* ui = parkingWorldUis[static_cast<std::size_t>(label)].Get()) ui->gameObject().SetActive(false);
}

// Each priced slot costs PriceGrowth times the one before. With a currentCost of 100, the price is
// 100 at 3 open slots, 150 at 4 and 225 at 5. Below FreeSlots it returns 0 and leaves the labels
// alone. A missing label affects only the display; the price is still returned.
double ParkingManager::RefreshPriceLabel(std::int32_t unlocked) {
    const ParkingAreaDatas* datas = Datas();
    if (datas == nullptr || unlocked < FreeSlots) return 0.0;
    const float power = std::pow(PriceGrowth, static_cast<float>(unlocked - FreeSlots));
    const double price = datas->currentCost * static_cast<double>(power);
    const std::int32_t label = unlocked - FreeSlots;
    if (label >= static_cast<std::int32_t>(parkingWorldUis.size()) || !parkingWorldUis[static_cast<std::size_t>(label)]) {
        if (!labelLogged_) {
            labelLogged_ = true;
            Engine::Log::Warning("No price label for parking slot " + std::to_string(unlocked) + "; its price is not shown", name());
        }
        return price;
    }
    ParkingWorldUi& ui = *parkingWorldUis[static_cast<std::size_t>(label)];
    ui.gameObject().SetActive(true);
    ui.UpdateCostText(ValuesCalculator::GetFormattedEconomyValue(price, false));
    return price;
}

// The price grows as a double, so the conversion saturates: a value past the 64-bit range becomes
// the limit instead of overflowing.
std::int64_t ParkingManager::GetSlotUpgradeCost() {
    return Engine::TextFormat::SaturatingToInt64(RefreshPriceLabel(UnlockedCount()));
}

void ParkingManager::UpdateWorldUiInStart() {
    const std::int32_t n = UnlockedCount();
    // The open count is also the next slot's index. With 10 slots, counts 3 to 9 refresh a label;
    // below that the next slot is free, and at 10 there is none left.
    if (n >= FreeSlots && n < static_cast<std::int32_t>(allParkingSlots.size())) RefreshPriceLabel(n);
}

float ParkingManager::GetRewardAmount() const {
    const ParkingAreaDatas* datas = Datas();
    // The upgrades add to the base fee: current values of 2 and 0.5, with the rest at 0, give 7.5.
    // Without a save record the base fee stands alone.
    float fee = BaseFee;
    if (datas == nullptr) return fee;
    for (const UpgradeDatas* record : {&datas->parkingMeter, &datas->carParkingBarrier, &datas->securityCamera, &datas->bushes,
                                       &datas->lampPost, &datas->charginPoint, &datas->securityPost})
        fee += static_cast<float>(record->currentValue);
    return fee;
}

// The first free slot in list order wins. Nothing is reserved here, so the same slot comes back
// until its carInThisSlot is set.
ParkingSlot* ParkingManager::GetAvailableParkingSlot() const {
    for (const Engine::Ref<ParkingSlot>& slot : allParkingSlots)
        if (slot && slot->gameObject().activeSelf() && !slot->carInThisSlot) return slot.Get();
    return nullptr;
}

ParkingMeter* ParkingManager::GetparkingMeter(std::int32_t parkingSlotIndex) const {
    if (parkingSlotIndex < 0 || parkingSlotIndex >= static_cast<std::int32_t>(allParkingMeters.size())) return nullptr;
    return allParkingMeters[static_cast<std::size_t>(parkingSlotIndex)].Get();
}

CustomerCar* ParkingManager::GetCarWithEmptySeats() const {
    // The count is raised to at least 0 before the cast, since a negative number would become a
    // huge size_t.
    const std::size_t open = std::min(allParkingSlots.size(), static_cast<std::size_t>(std::max(spotUnlockedCount, 0)));
    // The car parked longest: taken in slot order, the first slot's car would
    // take every leaving customer while new cars refill it, and the cars in the
    // other slots would wait for good.
    CustomerCar* oldest = nullptr;
    for (std::size_t i = 0; i < open; ++i) {
        const ParkingSlot* slot = allParkingSlots[i].Get();
        CustomerCar* car = slot != nullptr ? slot->carInThisSlot.Get() : nullptr;
        // Passes over cars still on their way in and full ones. With sequences 7, 4 and 9, where 4
        // is full, the car with 7 is returned.
        if (car == nullptr || !car->carReachedToParkingSlot || car->carHousefull) continue;
        if (oldest == nullptr || car->ParkedSequence() < oldest->ParkedSequence()) oldest = car;
    }
    return oldest;
}

void ParkingManager::CheckForSpotUnlockMissions() { UpdateMissionProgress(spotUnlockMissions); }

void ParkingManager::UpdateMissionProgress(const MissionList& missions) { PushMissionProgress(missions); }

void ParkingManager::EnableUnlockedParkingSlots() {
    spotUnlockedCount = UnlockedCount();
    for (std::int32_t i = 0; i < spotUnlockedCount; ++i) ShowSlot(i);
}

// The text in `what` is both the noun in the warning and the key that limits it to one report, so
// each list needs its own wording. An empty reference within the list returns null without a
// warning.
Engine::GameObject* ParkingManager::Decoration(const std::vector<Engine::Ref<Engine::GameObject>>& list, std::int32_t index,
                                               const char* what) {
    if (index >= 0 && index < static_cast<std::int32_t>(list.size())) return list[static_cast<std::size_t>(index)].Get();
    if (std::find(listsLogged_.begin(), listsLogged_.end(), what) == listsLogged_.end()) {
        listsLogged_.emplace_back(what);
        Engine::Log::Warning(std::string("The car park has no ") + what + " " + std::to_string(index) + " (it has " +
                                 std::to_string(list.size()) + "); the level shows what there is",
                             name());
    }
    return nullptr;
}

void ParkingManager::Show(const std::vector<Engine::Ref<Engine::GameObject>>& list, std::int32_t index, const char* what) {
    if (Engine::GameObject* object = Decoration(list, index, what)) object->SetActive(true);
}

void ParkingManager::HideAll(const std::vector<Engine::Ref<Engine::GameObject>>& list) {
    for (const Engine::Ref<Engine::GameObject>& object : list)
        if (object) object->SetActive(false);
}

void ParkingManager::EnbaleUnlockedItems() {
    const ParkingAreaDatas* datas = Datas();
    if (datas == nullptr) return;
    // A level past a list shows the last of it, as far as the list goes.
    const auto last = [](const std::vector<Engine::Ref<Engine::GameObject>>& list, std::int32_t index) {
        return std::min(index, static_cast<std::int32_t>(list.size()) - 1);
    };
    const auto reached = [](const std::vector<Engine::Ref<Engine::GameObject>>& list, std::int32_t level) {
        return std::min(level, static_cast<std::int32_t>(list.size()));
    };
    const auto variant = [&](const std::vector<Engine::Ref<Engine::GameObject>>& list, std::int32_t level, const char* what) {
        if (level < 1) return;
        // Two levels share a variant: levels 1 and 2 show variant 0, levels 3 and 4 show variant
        // 1.
        const std::int32_t wanted = (level - 1) / 2;
        // Called only for its warning, because the clamped index below would hide the shortfall.
        // Level 7 wants variant 3; with two in the list, that is reported and variant 1 is shown.
        if (wanted >= static_cast<std::int32_t>(list.size())) Decoration(list, wanted, what);
        Show(list, last(list, wanted), what);
    };
    variant(carParkingBarrier, datas->carParkingBarrier.level, "barrier variant");
    if (datas->securityCamera.level >= 1) Show(securityCameras, 0, "security camera");
    const std::int32_t bushLevel = datas->bushes.level;
    // Reports the shortfall before the loop is cut to the list's size: level 6 with four bushes
    // reports index 5 and shows 0 to 3.
    if (bushLevel > static_cast<std::int32_t>(bushes.size())) Decoration(bushes, bushLevel - 1, "bush");
    for (std::int32_t i = 0; i < reached(bushes, bushLevel); ++i) Show(bushes, i, "bush");
    const std::int32_t lamps = datas->lampPost.level;
    if (lamps > static_cast<std::int32_t>(lampPosts.size())) Decoration(lampPosts, lamps - 1, "lamp post");
    // Rebuilds the pair UpgradeLampPost leaves standing: level 5 shows posts 4 and 3, level 1 only
    // post 0.
    const std::int32_t lampsShown = reached(lampPosts, lamps);
    if (lampsShown >= 1) Show(lampPosts, lampsShown - 1, "lamp post");
    if (lampsShown >= 2) Show(lampPosts, lampsShown - 2, "lamp post");
    const std::int32_t chargers = datas->charginPoint.level;
    if (chargers > static_cast<std::int32_t>(chargingPoint.size())) Decoration(chargingPoint, chargers - 1, "charging point");
    for (std::int32_t i = 0; i < reached(chargingPoint, chargers); ++i) Show(chargingPoint, i, "charging point");
    variant(securityPosts, datas->securityPost.level, "security post");
}

std::int32_t ParkingManager::RaiseLevel(UpgradeDatas& record) {
    const std::int32_t before = record.level;
    if (record.level < std::numeric_limits<std::int32_t>::max()) ++record.level;
    return before;
}

// Either pointer may be null: the confetti or the camera move is then left out, and the sound
// still follows.
void ParkingManager::Celebrate(const Engine::GameObject* at, float height, const CameraFocusPoint* focus) {
    ParkingConfetti(at, height);
    ParkingFocus(focus);
    Invoke(UnlockSoundDelaySeconds, [] {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::unlock);
    });
}

void ParkingManager::UpgradeParkingMeters() {
    ParkingAreaDatas* datas = Datas();
    if (datas == nullptr) return;
    RaiseLevel(datas->parkingMeter);
    // This upgrade shows no new object, so the first meter and the first slot's focus point mark
    // the place to celebrate.
    const ParkingMeter* meter = allParkingMeters.empty() ? nullptr : allParkingMeters.front().Get();
    const ParkingSlot* slot = allParkingSlots.empty() ? nullptr : allParkingSlots.front().Get();
    Celebrate(meter != nullptr ? &meter->gameObject() : nullptr, DecorationConfettiHeight,
              slot != nullptr ? slot->cameraFocusPoint.Get() : nullptr);
}

void ParkingManager::UpgradeParkingBarrier() {
    ParkingAreaDatas* datas = Datas();
    if (datas == nullptr) return;
    const std::int32_t before = RaiseLevel(datas->carParkingBarrier);
    // Only an odd new level brings a new variant: reaching 3 shows variant 1, and reaching 4 keeps
    // it. HideAll comes first because Show only switches objects on.
    if ((before + 1) % 2 == 1) {
        HideAll(carParkingBarrier);
        Show(carParkingBarrier, before / 2, "barrier variant");
    }
    Celebrate(carParkingBarrier.empty() ? nullptr : carParkingBarrier.front().Get(), 0.0f, parkingBarrierCFP.Get());
}

void ParkingManager::UpgradeSecurityCamera() {
    ParkingAreaDatas* datas = Datas();
    if (datas == nullptr) return;
    RaiseLevel(datas->securityCamera);
    Show(securityCameras, 0, "security camera");
    Celebrate(Decoration(securityCameras, 0, "security camera"), DecorationConfettiHeight, securityCameraCFP.Get());
}

void ParkingManager::UpgradeBushes() {
    ParkingAreaDatas* datas = Datas();
    if (datas == nullptr) return;
    const std::int32_t before = RaiseLevel(datas->bushes);
    Show(bushes, before, "bush");
    // Raises from levels 0 to 4 use the first focus point, later ones the second. If that point is
    // missing, the camera stays where it is.
    const std::size_t focus = before < SecondBushFocusFrom ? 0 : 1;
    Celebrate(Decoration(bushes, before, "bush"), DecorationConfettiHeight,
              focus < bushesFocusPoints.size() ? bushesFocusPoints[focus].Get() : nullptr);
}

void ParkingManager::UpgradeLampPost() {
    ParkingAreaDatas* datas = Datas();
    if (datas == nullptr) return;
    // Reaching level 3 gives a before of 2: post 0 goes off and post 2 comes on, leaving 1 and 2.
    const std::int32_t before = RaiseLevel(datas->lampPost);
    // Two lamp posts stand at a time: the newest and the one before it.
    if (before + 1 > 2)
        if (Engine::GameObject* old = Decoration(lampPosts, before - 2, "lamp post")) old->SetActive(false);
    Show(lampPosts, before, "lamp post");
    Celebrate(lampPosts.empty() ? nullptr : lampPosts.front().Get(), DecorationConfettiHeight, lampPostCFP.Get());
}

void ParkingManager::UpgradeChargingPoint() {
    ParkingAreaDatas* datas = Datas();
    if (datas == nullptr) return;
    const std::int32_t before = RaiseLevel(datas->charginPoint);
    Show(chargingPoint, before, "charging point");
    // Focus points share the charging points' indices, so the camera goes to the one just added.
    const CameraFocusPoint* focus =
        before >= 0 && before < static_cast<std::int32_t>(chargingPointFocusPoints.size())
            ? chargingPointFocusPoints[static_cast<std::size_t>(before)].Get()
            : nullptr;
    Celebrate(Decoration(chargingPoint, before, "charging point"), DecorationConfettiHeight, focus);
}

void ParkingManager::UpgradeSecurityPost() {
    ParkingAreaDatas* datas = Datas();
    if (datas == nullptr) return;
    const std::int32_t before = RaiseLevel(datas->securityPost);
    // Pairs levels as the barrier does. The confetti uses the first entry's position, whichever
    // variant is on view.
    if ((before + 1) % 2 == 1) {
        HideAll(securityPosts);
        Show(securityPosts, before / 2, "security post");
    }
    Celebrate(securityPosts.empty() ? nullptr : securityPosts.front().Get(), DecorationConfettiHeight, securityPostCFP.Get());
}

}  // namespace Game
