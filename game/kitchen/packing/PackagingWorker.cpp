/*
 * Takes food items off a belt junction, packs them at a table, pays the reward and puts them back
 * on the belt. Update starts a cycle when the outlet is free; from there each step launches the
 * next from a tween, animation or routine callback: GrabFoodForPacking, PackTheFood, StartPacking,
 * AddBoxToFood, FinishedPackingFood, Dropped. Through all of them foodToPack names the item in
 * hand and busyInPacking keeps Update from starting a second one. Both are set at the grab and
 * cleared together in Dropped, and Update frees the worker if the item disappears in between.
 */
#include "game/kitchen/packing/PackagingWorker.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/RoutineWaits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/core/effects/RewardCountTextEffect.h"
#include "game/core/pools/ObjectPooling.h"
#include "game/kitchen/Food.h"
#include "game/kitchen/belt/ArrowSlotInConveyorBelt.h"
#include "game/kitchen/belt/FoodMoverInConveyorBelt.h"
#include "game/kitchen/delivery/DriveThruManager.h"
#include "game/kitchen/delivery/DroneDeliveryManager.h"
#include "game/kitchen/managers/ManagerCharacter.h"
#include "game/kitchen/packing/PackagingWorkerTable.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"
#include "game/kitchen/rest/CharacterSleepManager.h"
#include "game/kitchen/rest/CharactersIdleAnimationManager.h"

#include <cmath>

namespace Game {

namespace {

// Serves both as the local target position of the moves and as the zero scale the box grows from.
constexpr Engine::Vector3 Origin{0.0f, 0.0f, 0.0f};

// Lowers by one every line of the item's food, dropping the lines that run out.
void CountDown(Order* order, FoodType type) {
    if (!order) return;
    std::vector<FoodOrder>& lines = order->foodOrders;
    for (std::size_t i = 0; i < lines.size();) {
        // The count is lowered only when the type matches, because && skips its right side
        // otherwise. With lines A x2 and B x1, packing a B erases the B line and leaves A at 2.
        if (lines[i].foodType == type && --lines[i].foodCount <= 0) {
            // The index stays put after an erase, since the next line has moved into this
            // position.
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

}  // namespace

void PackagingWorker::OnEnable() { OnPackingWorkerActivated.Invoke(*this); }

// Fills only the references left empty, so those wired in the scene are kept.
void PackagingWorker::Start() {
    if (!economyManager) economyManager = EconomyManager::Instance();
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    if (!driveThruManager) driveThruManager = DriveThruManager::Instance();
    if (!droneDeliveryManager) droneDeliveryManager = DroneDeliveryManager::Instance();
    if (!valuesCalculator) valuesCalculator = ValuesCalculator::Instance();
    if (!packingAreaDataManager) packingAreaDataManager = PackingAreaDataManager::Instance();
    if (!animator) animator = GetComponent<Engine::Animator>();
    if (!charactersIdleAnimationManager) charactersIdleAnimationManager = GetComponent<CharactersIdleAnimationManager>();
    if (CharactersIdleAnimationManager* idle = charactersIdleAnimationManager.Get()) idle->AllowIdleActivities(true);
    if (!characterSleepManager) characterSleepManager = GetComponent<CharacterSleepManager>();
    // Comes after packingAreaDataManager has been resolved, because the lookup goes through it.
    if (!managerCharacter) managerCharacter = GetThisManager();
}

// Asks the packing area for the manager in charge of this worker's type; without an area the
// reference is empty.
Engine::Ref<ManagerCharacter> PackagingWorker::GetThisManager() const {
    const PackingAreaDataManager* area =
        packingAreaDataManager ? packingAreaDataManager.Get() : PackingAreaDataManager::Instance();
    return area ? area->ManagerOf(workerType) : Engine::Ref<ManagerCharacter>();
}

bool PackagingWorker::IsAsleep() const {
    const CharacterSleepManager* sleep = characterSleepManager.Get();
    return sleep && sleep->sleeping;
}

// The waiting flag counts here for all worker types, not just dining: Update sets it whenever the
// outlet is taken.
bool PackagingWorker::IsFree() const {
    return gameObject().activeInHierarchy() && !IsAsleep() && !busyInPacking && !waitingForSlotInDining;
}

void PackagingWorker::Update() {
    // Runs down during sleep and packing too, so a worker coming out of either may be ready to
    // grab straight away.
    packCallTimeOut -= world().time().deltaTime();
    CharacterSleepManager* sleep = characterSleepManager.Get();
    // A sleeping worker does nothing else in this frame; only a hired manager wakes it from here.
    // Packing can resume in a later Update.
    if (sleep && sleep->sleeping) {
        if (ManagerCharacter* manager = managerCharacter.Get(); manager && manager->IsHired()) {
            sleep->canSleep = false;
            sleep->WakeUp();
        }
        return;
    }
    if (busyInPacking && !foodToPack) {
        // The item vanished while in hand (destroyed from outside): without
        // this the worker would stay busy for good.
        Engine::Log::Warning("Packing worker " + name() + " lost the item it was packing");
        StopAllRoutines();
        // foodToPack is already empty here, so clearing the busy flag is enough to bring the
        // worker back to its idle state. The timeout then delays the next grab.
        busyInPacking = false;
        packCallTimeOut = RetryTime;
    }
    // canPackFood is switched by the supply container beside the table. It is tested only before a
    // grab, so turning it off never interrupts an item in hand.
    if (!canPackFood || packCallTimeOut > 0.0f || busyInPacking) return;
    if (IsOutletFree()) {
        waitingForSlotInDining = false;
        // Set before the attempt and whether or not it succeeds, so an empty junction is polled
        // once per RetryTime rather than every frame.
        packCallTimeOut = RetryTime;
        GrabFoodForPacking();
    } else {
        // The timeout is not renewed here, so a blocked outlet is looked at again on the next
        // frame. The worker may fall asleep meanwhile.
        waitingForSlotInDining = true;
        if (sleep) sleep->canSleep = true;
    }
}

// The dining worker has its own slot reference, while the other two read theirs from their
// delivery manager. A missing manager gives null, which IsOutletFree treats as not free.
ArrowSlotInConveyorBelt* PackagingWorker::OutletSlot() const {
    switch (workerType) {
        case WorkerType::DiningPackingWorker: return diningAreaLastArrowSlot.Get();
        case WorkerType::DriveThruPackingWorker: {
            const DriveThruManager* manager = driveThruManager.Get();
            return manager ? manager->lastDrivethruDeliverySlot.Get() : nullptr;
        }
        case WorkerType::DronePackingWorker: {
            const DroneDeliveryManager* manager = droneDeliveryManager.Get();
            return manager ? manager->finalArrowSlot.Get() : nullptr;
        }
    }
    return nullptr;
}

bool PackagingWorker::IsOutletFree() const {
    // No outlet, no place to put a packed item: the worker waits.
    const ArrowSlotInConveyorBelt* outlet = OutletSlot();
    return outlet && !outlet->foodInThisSlot;
}

// Works in two halves: a series of refusals that leave the item where it is, then the pickup,
// which changes the order, the junction and the worker together. A new condition belongs in the
// first half, before CountOrderDown.
void PackagingWorker::GrabFoodForPacking() {
    ArrowSlotInConveyorBelt* junction = foodArrowJunctionSlot.Get();
    if (!junction) return;
    Engine::GameObject* item = junction->foodInThisSlot.Get();
    if (!item) return;
    FoodMoverInConveyorBelt* mover = item->GetComponent<FoodMoverInConveyorBelt>();
    Food* food = item->GetComponent<Food>();
    // An item already claimed by another packer is left alone, as is an object lacking either the
    // mover or the food component.
    if (!mover || !food || mover->pickedForPacking) return;

    mover->CheckForAvailablePackageWorker();
    // The search may have sent the item on, or another packer may hold it now.
    if (junction->foodInThisSlot.Get() != item || mover->pickedForPacking) return;

    const bool dining = workerType == WorkerType::DiningPackingWorker;
    // Such an item is reserved for a delivery packer, so the dining worker passes it by.
    if (dining && mover->waitToBeGrabbedByDriveThruOrDronePackageWorker) return;
    const bool forDriveThru = food->CheckThisFoodNeededForDriveThru();
    const bool forDrone = food->CheckThisFoodNeededForDroneDelivery();
    // The dining worker leaves drive-thru food alone while at least one drive-thru packer at this
    // junction is active and awake. If all of them are asleep or inactive, it packs the item
    // itself.
    if (dining && forDriveThru)
        if (const PackagingWorkerTable* table = junction->driveThruPackageWorkers.Get())
            for (const Engine::Ref<PackagingWorker>& other : table->packagingWorkers)
                if (const PackagingWorker* packer = other.Get();
                    packer && packer->gameObject().activeInHierarchy() && !packer->IsAsleep())
                    return;
    // Delivery packers take only food that their own order still needs.
    if (workerType == WorkerType::DriveThruPackingWorker && !forDriveThru) return;
    if (workerType == WorkerType::DronePackingWorker && !forDrone) return;

    // Done once per item, after the last refusal; any earlier, an item left on the belt would
    // still lower the order.
    CountOrderDown(food->foodType);

    // Marks the item as claimed, which makes other packers refuse it in the checks above.
    mover->pickedForPacking = true;
    mover->inConveyorBelt = false;
    // Empties the junction slot so that it no longer counts as occupied by the item being lifted
    // off.
    junction->foodInThisSlot = nullptr;
    Engine::Transform& held = item->transform();
    foodToPack = &held;
    // Ends tweens still running on the item, which would otherwise pull against the pickup moves
    // below.
    Engine::Tweens::Kill(held);
    busyInPacking = true;
    if (CharactersIdleAnimationManager* idle = charactersIdleAnimationManager.Get()) idle->AllowIdleActivities(false);
    if (CharacterSleepManager* sleep = characterSleepManager.Get()) {
        // Sleep is barred until Dropped allows it again, so the worker does not nod off with an
        // item in hand.
        sleep->canSleep = false;
        sleep->WakeUp();
    }
    Engine::Ref<PackagingWorker> self(this);
    Engine::Ref<Engine::Transform> heldRef(held);
    // The item first moves to the origin of its current parent, then to the worker's pickup point.
    // Together with the jump in PackTheFood, packing starts 0.25 + 0.5 + 0.6 = 1.35 seconds after
    // the grab. The callbacks hold references because the worker or the item may be gone by then.
    Engine::Tweens::DOLocalMove(held, Origin, 0.25f).OnComplete([self, heldRef] {
        PackagingWorker* worker = self.Get();
        Engine::Transform* moved = heldRef.Get();
        if (!worker || !moved) return;
        moved->SetParent(worker->foodPickupAndDropPointInConveyorBelt.Get(), true);
        Engine::Tweens::DOLocalMove(*moved, Origin, 0.5f).OnComplete([self] {
            if (PackagingWorker* w = self.Get()) w->PackTheFood();
        });
    });
}

// Dining workers serve no delivery order, so for them this changes nothing.
void PackagingWorker::CountOrderDown(FoodType type) {
    if (workerType == WorkerType::DronePackingWorker) {
        if (DroneDeliveryManager* manager = droneDeliveryManager.Get()) CountDown(manager->currentOrderCopy(), type);
    } else if (workerType == WorkerType::DriveThruPackingWorker) {
        if (DriveThruManager* manager = driveThruManager.Get()) CountDown(manager->currentOrderCopy(), type);
    }
}

// The jump carries the callback. The turn takes the same 0.6 seconds and the scaling 0.5, so the
// item has settled by the time StartPacking runs.
void PackagingWorker::PackTheFood() {
    Engine::Transform* held = foodToPack.Get();
    if (!held) return;
    held->SetParent(packingPosInTable.Get(), true);
    Engine::Tweens::DOLocalRotateQuaternion(*held, Engine::Quaternion::identity(), 0.6f);
    Engine::Ref<PackagingWorker> self(this);
    Engine::Tweens::DOLocalJump(*held, Origin, 0.5f, 1, 0.6f).OnComplete([self] {
        if (PackagingWorker* worker = self.Get()) worker->StartPacking();
    });
    Engine::Tweens::DOScale(*held, 0.8f, 0.5f);
}

void PackagingWorker::StartPacking() {
    Engine::Transform* held = foodToPack.Get();
    Food* food = held ? held->GetComponent<Food>() : nullptr;
    if (!food) return;
    Engine::Ref<PackagingWorker> self(this);
    // The animation gets the same duration that governs the work, and its callback moves the cycle
    // on to AddBoxToFood.
    food->EnablePackingFoodAnimation(PackingTime(), [self] {
        if (PackagingWorker* worker = self.Get()) worker->AddBoxToFood();
    });
    if (Engine::Animator* anim = animator.Get()) anim->SetTrigger(PackFoodTrigger);
    if (CharactersIdleAnimationManager* idle = charactersIdleAnimationManager.Get()) idle->TurnOffIdelAnimation();
    // The supply container listens to this and uses up a piece of material, so it must be raised
    // once per packed item.
    OnFoodPackingStart.Invoke();
}

// Base time less one step per level: base 5, step 0.2 and level 3 give 4.4 seconds, or 2.2 with
// the double-speed boost. The fallback time stands in when there is no save or the result is not
// positive, as with base 2, step 0.5 and level 4, which give 0.
float PackagingWorker::PackingTime() const {
    float seconds = FallbackPackingTime;
    if (const SaveDatasManager* save = saveDatasManager ? saveDatasManager.Get() : SaveDatasManager::Instance()) {
        const UpgradeDatas& speed = save->allSaveDatas.packingAreaDatas.speedUpgradeDatas;
        seconds = static_cast<float>(speed.baseValue) -
                  static_cast<float>(speed.toIncreaseValue) * static_cast<float>(speed.level);
    }
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        // Warns once per worker, since the same upgrade data would trigger it on each item.
        if (!packingTimeReported_)
            Engine::Log::Warning("Packing worker " + name() + ": packing time " + std::to_string(seconds) +
                                 " is not a positive time; 0.1 s used");
        packingTimeReported_ = true;
        seconds = FallbackPackingTime;
    }
    const PackingAreaDataManager* area =
        packingAreaDataManager ? packingAreaDataManager.Get() : PackingAreaDataManager::Instance();
    // Applied last, so the boost halves the fallback time as well.
    if (area && area->TwoXSpeedRvActive) seconds /= 2.0f;
    return seconds;
}

// Swaps the open dish for the closed package. If the item is gone, the routine is still started
// and ends at its own check.
void PackagingWorker::AddBoxToFood() {
    Engine::Transform* held = foodToPack.Get();
    if (Food* food = held ? held->GetComponent<Food>() : nullptr) {
        if (Engine::Animator* pack = food->packAnim.Get()) pack->gameObject().SetActive(false);
        if (Engine::GameObject* dish = food->fullFoodMesh.Get()) dish->SetActive(false);
        if (Engine::Transform* lid = food->lid.Get()) lid->gameObject().SetActive(true);
        if (Engine::GameObject* box = food->box.Get()) {
            box->SetActive(true);
            // Shrunk to nothing first, so the box visibly pops out to full size with a slight
            // overshoot.
            box->transform().SetLocalScale(Origin);
            Engine::Tweens::DOScale(box->transform(), 1.0f, 0.25f).SetEase(Engine::Ease::OutBack);
        }
        for (const Engine::Ref<Engine::GameObject>& bite : food->foodBitePieces)
            if (Engine::GameObject* piece = bite.Get()) piece->SetActive(true);
    }
    StartRoutine(FinishedPackingFood());
}

// One occupied slot is enough to hold the drop back. Missing slot references count as empty, and
// with no slots listed the drop is never delayed.
bool PackagingWorker::CheckIfSlotsOccupied() const {
    for (const Engine::Ref<ArrowSlotInConveyorBelt>& slot : nextSlotsWhenDropped)
        if (const ArrowSlotInConveyorBelt* s = slot.Get(); s && s->foodInThisSlot) return true;
    return false;
}

Engine::Routine PackagingWorker::FinishedPackingFood() {
    while (CheckIfSlotsOccupied()) co_await Engine::Seconds(DropRetryTime);
    // Read after the wait, because the item may have vanished while the slots were occupied.
    Engine::Transform* held = foodToPack.Get();
    if (!held) co_return;
    held->SetParent(foodPickupAndDropPointInConveyorBelt.Get(), true);
    // Paid while foodToPack is still set, because RewardCash also adds the amount to the item's
    // own cost; Dropped clears the reference.
    RewardCash();
    Engine::Ref<PackagingWorker> self(this);
    // The item returns to the belt only when the jump lands, after 0.6 seconds; the turn and the
    // scaling end sooner.
    Engine::Tweens::DOLocalJump(*held, Origin, 0.5f, 1, 0.6f).OnComplete([self] {
        if (PackagingWorker* worker = self.Get()) worker->Dropped();
    });
    Engine::Tweens::DOLocalRotateQuaternion(*held, Engine::Quaternion::identity(), 0.3f);
    Engine::Tweens::DOScale(*held, 1.15f, 0.5f);
}

void PackagingWorker::Dropped() {
    // Hands the item back to its mover while foodToPack still points to it.
    if (Engine::Transform* held = foodToPack.Get())
        if (FoodMoverInConveyorBelt* mover = held->GetComponent<FoodMoverInConveyorBelt>()) mover->FoodPackedReadyToMove();
    // Keeps the worker from grabbing again in the same moment it becomes free.
    packCallTimeOut = RetryTime;
    busyInPacking = false;
    foodToPack = nullptr;
    if (CharactersIdleAnimationManager* idle = charactersIdleAnimationManager.Get()) {
        idle->ForceToIdleOneAnimation();
        idle->AllowIdleActivities(true);
    }
    if (CharacterSleepManager* sleep = characterSleepManager.Get()) {
        // Lifts the ban on sleeping set when the item was grabbed.
        sleep->canSleep = true;
        sleep->WakeUp();
    }
}

// The upgrade earning is multiplied only while a manager is hired: an earning of 12 with a x 2
// manager pays 24, without one 12. Without a save the reward is 0.
double PackagingWorker::GetRewardAmount() const {
    const SaveDatasManager* save = saveDatasManager ? saveDatasManager.Get() : SaveDatasManager::Instance();
    if (!save) return 0.0;
    const float earning =
        ValuesCalculator::CalculateEarningWithPercentage(save->allSaveDatas.packingAreaDatas.earningDatas, false, false);
    ManagerCharacter* manager = managerCharacter.Get();
    if (!manager || !manager->IsHired()) return earning;
    return static_cast<double>(earning) * static_cast<double>(manager->CurrentMultiplier());
}

// Pays first and then handles the display, so a missing pool or label costs the player only the
// floating text.
void PackagingWorker::RewardCash() {
    if (Engine::ParticleSystem* burst = moneyBurstEffect.Get()) burst->Play();
    const double amount = GetRewardAmount();
    if (EconomyManager* wallet = economyManager ? economyManager.Get() : EconomyManager::Instance())
        wallet->IncreaseCash(amount);
    // The item carries the amount along in its accumulated cost, in addition to the cash paid
    // here.
    if (Engine::Transform* held = foodToPack.Get())
        if (Food* food = held->GetComponent<Food>()) food->costToMakeThisFood += amount;
    const AudioManager* audio = AudioManager::Instance();
    // The sound is muted only by an audio manager whose effects are switched off; with no audio
    // manager it plays.
    if (!audio || audio->sfxOn)
        if (Engine::AudioSource* sound = cashRewardSound.Get()) sound->Play();
    ObjectPooling* pools = ObjectPooling::Instance;
    if (!pools) return;
    // The text rises above the money burst, or above the worker when no burst effect is wired.
    const Engine::Vector3 at = (moneyBurstEffect ? moneyBurstEffect->transform().position() : transform().position()) +
                               Engine::Vector3{0.0f, RewardTextHeight, 0.0f};
    Engine::GameObject* label = pools->SpawnFromPool(RewardTextPoolTag, at, Engine::Quaternion::identity());
    if (!label) return;
    const std::string text = "+$" + ValuesCalculator::GetFormattedEconomyValue(amount, true);
    // Prefers the effect's own text field and falls back to the first text component found in the
    // label's children.
    if (auto* effect = label->GetComponent<RewardCountTextEffect>(); effect && effect->rewardText)
        effect->rewardText->SetText(text);
    else if (auto* plain = label->GetComponentInChildren<Engine::Text>(true))
        plain->SetText(text);
    // Switched on last, so the pooled label appears with the new amount already written.
    label->SetActive(true);
}

}  // namespace Game
