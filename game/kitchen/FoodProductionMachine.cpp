/*
 * Runs one kitchen machine that either cooks batches of food or brews drinks one at a time.
 * ProduceFoodAccordingToStorage opens a batch, ProduceFood runs one item, and OnEachFoodFinish
 * stacks and pays for it, then starts the next or ends the batch. A drink machine drives itself:
 * ProduceDrink brews, OnReadyToDispence offers the button, StartDispencing plays the clip, and
 * DispenseDrink hands over the cup and brews again. Stock lives in the save record chosen by
 * supplyCheckIndex, which is reachable only once Start has looked up the save manager.
 */
#include "game/kitchen/FoodProductionMachine.h"

#include "engine/camera/Camera.h"
#include "engine/core/Hooks.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/core/EconomyManager.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/IMachineRepair.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/core/customization/CustomizationManager.h"
#include "game/core/effects/PlayEffectAt.h"
#include "game/core/effects/RewardCountTextEffect.h"
#include "game/core/kit/SlideInAndOutUIPanel.h"
#include "game/core/kit/UITabSwitcher.h"
#include "game/core/pools/GenericObjectPooling.h"
#include "game/core/pools/ObjectPooling.h"
#include "game/core/save/StoredCount.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/Food.h"
#include "game/kitchen/FoodProductionMachineAnimationEvent.h"
#include "game/kitchen/FoodProductionMachineButton.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/KitchenTapRule.h"
#include "game/missions/IMissions.h"
#include "game/missions/MissionProgress.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game {
// --- lifecycle ---------------------------------------------------------------

void FoodProductionMachine::OnEnable() {
    if (Engine::GameObject* unlock = buyButtonOfThisMachine.Get()) unlock->SetActive(false);
    if (Engine::GameObject* runner = productionWorkerMoverOfThisMachine.Get()) runner->SetActive(true);
    // The callback captures this machine, so the subscription is held in giveOrder_ and dropped in
    // OnDisable; otherwise a disabled machine would still react to orders.
    if (isDrinkMachine) {
        if (IDrinkMachineQueue* queue = drinkMachineQueue.Get())
            giveOrder_ = queue->OnGiveOrder().Subscribe([this] { OnGiveOrderToSlotCustomer(); });
    }
}

void FoodProductionMachine::OnDisable() { giveOrder_.Reset(); }

void FoodProductionMachine::Start() {
    foodProductionManager = FoodProductionManager::Instance();
    economyManager = EconomyManager::Instance();
    saveDatasManager = SaveDatasManager::Instance();
    // Must come before the first use of Supplies(), which picks the save record by this index.
    CheckSupplyIndex();
    if (FoodSupplies* supplies = Supplies(); supplies && !isDrinkMachine &&
                                            (supplies->stockLeftInStorage < 0 ||
                                             supplies->stockLeftInStorage > StorageCapacity)) {
        Engine::Log::Warning("Machine " + name() + ": stored storage " + std::to_string(supplies->stockLeftInStorage) +
                             " is outside 0 to 3; clamped");
        // The clamp changes the save record itself, so later reads of the stock see the corrected
        // count. A stored -2 becomes 0.
        supplies->stockLeftInStorage = std::clamp(supplies->stockLeftInStorage, 0, StorageCapacity);
    }

    if (FoodProductionManager* registry = foodProductionManager.Get()) {
        auto& started = isDrinkMachine ? registry->availableDrinkProductionMachines
                                       : registry->availableFoodProductionMachines;
        // A type is added only if it is not listed yet, so starting a second machine of the same
        // type leaves no duplicate.
        if (std::find(started.begin(), started.end(), foodMachineType) == started.end())
            started.push_back(foodMachineType);
        registry->UpdateNextMachineUnlockUi();
    }

    EnableMachineWithLevel();
    if (FoodMachineDatasSO* data = GetThisMachineData()) data->machineUnlocked = true;

    // The tutorial flag is read when the delay ends, not when Start runs, so a flag set in between
    // still counts.
    InvokeRealtime(ProduceStartEventDelay, [this] {
        if (!Flag(FTUEManager::MissionFTUEDone)) return;
        if (ISuppliesManagement* supplies = suppliesManagementManager.Get())
            supplies->EnableSupplySystemByMachineIndex(static_cast<std::int32_t>(foodMachineType));
        if (IMachineManager* manager = managerCharacter.Get()) manager->ShowManager();
    });

    FoodProductionMachineButton* button = foodProductionMachineButton.Get();
    // A drink machine begins brewing unprompted and keeps its button off until a drink is ready. A
    // food machine waits for a press, so its button is put in the finished state.
    if (isDrinkMachine) {
        ProduceDrink();
        if (button) button->EnableButton(false);
        if (IFoodOrders* orders = ordersManger.Get()) orders->SetDrinkAvailable(true);
    } else if (button) {
        button->ProductionFinished();
    }
    TakeUpgradeEffect();
}

void FoodProductionMachine::Update() {
    Engine::AudioSource* sound = machineProductionSound.Get();
    if (!sound) return;
    if (Engine::Camera* camera = Engine::Camera::main(world()))
        sound->SetVolume(ProductionVolumeForZoom(camera->orthographicSize()));
}

float FoodProductionMachine::ProductionVolumeForZoom(float orthographicSize) {
    // Fades linearly from 0.5 at camera size 3 to silence at 16.5. Size 9.75 gives (9.75 - 16.5) /
    // -13.5 = 0.5, so the volume is 0.25; sizes outside that range are clamped.
    return 0.5f * std::clamp((orthographicSize - 16.5f) / -13.5f, 0.0f, 1.0f);
}

void FoodProductionMachine::OnTap() {
    if (!KitchenTapRule::OverInterface()) {
        if (!KitchenTapRule::EndedADrag()) {
            Engine::Transform& self = transform();
            // A tap during an earlier punch would otherwise start from a half-changed scale, so
            // the running tween is killed and the scale reset first.
            Engine::Tweens::Kill(self);
            self.SetLocalScale({1.0f, 1.0f, 1.0f});
            Engine::Ref<Engine::Transform> target(self);
            // The callback goes through a Ref that it tests, since the tween may end when the
            // transform can no longer be reached.
            Engine::Tweens::DOPunchScale(self, {0.18f, 0.18f, 0.18f}, 0.25f, 2, 3.0f).OnComplete([target] {
                if (target) target->SetLocalScale({1.0f, 1.0f, 1.0f});
            });
            // A broken machine takes priority over an empty one, and the upgrade panel opens only
            // when both checks pass. The checks also refresh the smoke, the arrow and the cached
            // isBroken and hasSupply.
            if (!CheckForMachineReliability()) {
                OpenRepairOrMechanicBusy();
            } else if (!CheckIfSuppliesAvailable()) {
                if (ISuppliesManagement* supplies = suppliesManagementManager.Get())
                    supplies->OpenSupplyManagementUI(supplyCheckIndex);
            } else {
                OpenUpgradePanel();
                Engine::InvokeOnce(AfterTappingUpgradeFTUE);
            }
        }
    }
    // Runs for taps over the interface and for the end of a drag as well, since it stands outside
    // both tests.
    KitchenTapRule::LightPulse(world());
}

void FoodProductionMachine::OpenRepairOrMechanicBusy() {
    const SaveDatasManager* save = saveDatasManager.Get();
    // The mechanic counts as busy only while repairing another food type. If this type is under
    // repair, or there is no save manager, the broken-machine window opens instead.
    const bool busyElsewhere = save && save->allSaveDatas.mechanicDatas.repairing &&
                               save->allSaveDatas.mechanicDatas.foodType != foodMachineType;
    if (busyElsewhere)
        ShowMechanicIsBusy();
    else
        ShowMachineBrokenUI();
}

// --- food batch ----------------------------------------------------------------

void FoodProductionMachine::ProduceFoodAccordingToStorage() {
    // toPrepared_ counts down as items finish, while toProduce keeps the batch size because the
    // clip speed of each item depends on it.
    toProduce = toPrepared_ = StorageCount();
    if (toProduce <= 0) {
        // Nothing stored: the press ends at once, with no item and no wear.
        producingFood = false;
        if (FoodProductionMachineButton* button = foodProductionMachineButton.Get()) button->ProductionFinished();
        return;
    }
    ProduceFood();
}

void FoodProductionMachine::ProduceFood() {
    totalTimeToProduceFood = ProductionTime();
    // Needs totalTimeToProduceFood from the line above. That time covers the whole batch, so
    // passing the batch size makes each clip take only its share.
    SetProductionSpeed(static_cast<float>(toProduce));
    producingFood = true;
    // Pausing and dispensing later address the model that started this run, even if machineLevel
    // has changed since.
    currentProducingMachineIndex = machineLevel;
    // Until this flag is set, cooking uses up no stored stock. Afterwards each item takes one
    // unit, not each batch.
    if (Flag(FTUEManager::MissionFTUEDone)) {
        if (FoodSupplies* supplies = Supplies()) {
            const std::int32_t old = supplies->stockLeftInStorage;
            supplies->stockLeftInStorage = std::max(old - 1, 0);
            // Props are filled from index 0 up, so the last unit's prop is hidden: going from 3
            // stored to 2 hides index 2. GotSupply shows the same index on the way back.
            const auto prop = static_cast<std::size_t>(old - 1);
            if (old >= 1 && prop < rawFoodSuppliesInStorage.size())
                if (Engine::GameObject* item = rawFoodSuppliesInStorage[prop].Get()) item->SetActive(false);
        }
    }
    const auto type = static_cast<std::int32_t>(foodMachineType);
    // Only the type number is captured, so the delayed event does not depend on this machine still
    // being there.
    InvokeRealtime(ProduceStartEventDelay, [type] { OnFoodProduceStart.Invoke(type); });
    if (Engine::AudioSource* sound = machineProductionSound.Get()) sound->SetEnabled(SfxOn());
}

void FoodProductionMachine::SetProductionSpeed(float itemsInClip) {
    Engine::Animator* model = Model(machineLevel);
    if (!model) {
        Engine::Log::Error("Machine " + name() + " has no model for level " + std::to_string(machineLevel));
        return;
    }
    const float length = ClipLength(machineLevel);
    // Clip length divided by time gives the speed for one clip, multiplied by the clips that must
    // fit in it. A 2 s clip, 10 s and 3 items give 0.6, so each clip lasts about 3.3 s and the
    // batch 10 s. The lower bound of 1 s keeps zero or negative times out of the division.
    model->SetFloat("ProductionSpeed", length / std::clamp(totalTimeToProduceFood, 1.0f, 10000.0f) * itemsInClip);
    model->SetTrigger("ProduceFood");
}

float FoodProductionMachine::ProductionTime() {
    const FoodMachineDatasSO* data = GetThisMachineData();
    if (!data) return 1.0f;
    const UpgradeDatas& speed = data->speedUpgradeDatas;
    // Level 1 gives the base value and each further level takes off one step. With base 10, step
    // 0.5 and level 5 this is 10 - 0.5 * 4 = 8 s, or 4 s while the double speed is active.
    float t = static_cast<float>(speed.baseValue) -
              static_cast<float>(speed.toIncreaseValue) * static_cast<float>(speed.level - 1);
    if (TwoXProductionSpeedActive()) t *= 0.5f;
    // A NaN would pass through the clamp in SetProductionSpeed unchanged and reach the animator,
    // so it is caught here.
    if (!std::isfinite(t)) {
        Engine::Log::Warning("Machine " + name() + ": production time is not finite; 1 s used");
        t = 1.0f;
    }
    return t;
}

void FoodProductionMachine::OnEachFoodFinish() {
    // Drinks take a path of their own that also ends the run, so they touch neither the batch
    // counter nor the tray, and totalFoodProduced does not count them.
    if (isDrinkMachine) {
        DispenseDrink();
        return;
    }
    --toPrepared_;
    StackFoodOnTray();
    CheckForProduceFoodMissions();
    // With 3 items the counter goes 3, 2, 1, 0: the first two finishes start another item and the
    // third closes the batch.
    if (toPrepared_ <= 0)
        FinalFinishProduction();
    else
        ProduceFood();
    if (SaveDatasManager* save = saveDatasManager.Get()) StoredCount::Increase(save->allSaveDatas.totalFoodProduced);
}

void FoodProductionMachine::StackFoodOnTray() {
    const auto positions = static_cast<std::int32_t>(foodPositionsInBin.size());
    if (currentStackIndex < 0 || currentStackIndex >= positions - 1) currentStackIndex = 0;
    const auto level = static_cast<std::size_t>(machineLevel);
    Engine::GameObject* templ = level < foodObjectsToSpawn.size() ? foodObjectsToSpawn[level].Get() : nullptr;
    // Without a template the item is neither stacked nor paid for, but OnEachFoodFinish still
    // counts it, so the batch goes on to its end.
    if (!templ) {
        Engine::Log::Error("Machine " + name() + " has no item template for level " + std::to_string(machineLevel));
        return;
    }
    Engine::Transform* spawn = foodSpawnPos ? foodSpawnPos.Get() : &transform();
    Engine::GameObject& item = world().Instantiate(*templ, spawn->position(), spawn->rotation());
    item.SetActive(true);
    if (positions > 0) {
        // The slot must become the parent before the tweens start, because they run to local zero
        // and so end on the slot.
        if (Engine::Transform* slot = foodPositionsInBin[static_cast<std::size_t>(currentStackIndex)].Get())
            item.transform().SetParent(slot, true);
    }
    ++currentStackIndex;
    Engine::Transform& moved = item.transform();
    Engine::Tweens::DOLocalJump(moved, {0.0f, 0.0f, 0.0f}, 1.0f, 1, 0.5f);
    Engine::Tweens::DOScale(moved, 1.0f, 0.4f);
    Engine::Tweens::DOLocalRotate(moved, {0.0f, 0.0f, 0.0f}, 0.4f);
    producedFoods.emplace_back(moved);
    PayEarning(item.GetComponent<Food>());
    Engine::InvokeOnce(AfterProducingFoodFTUE, item);
}

void FoodProductionMachine::RewardMoney(Food& food) { PayEarning(&food); }

void FoodProductionMachine::PayEarning(Food* food) {
    if (Engine::ParticleSystem* burst = moneyBurstEffect.Get()) burst->Play();
    // The amount is worked out once, so the wallet, the food's own record and the label show the
    // same sum. A null food still pays; only its record is skipped.
    const double amount = GetRewardAmount();
    if (EconomyManager* wallet = economyManager.Get()) wallet->IncreaseCash(amount);
    if (food) food->costToMakeThisFood += amount;
    if (SfxOn())
        if (Engine::AudioSource* sound = cashRewardSound.Get()) sound->Play();
    ShowEarningLabel("+$" + ValuesCalculator::GetFormattedEconomyValue(amount, true));
}

double FoodProductionMachine::GetRewardAmount() {
    const FoodMachineDatasSO* data = GetThisMachineData();
    if (!data) return 0.0;
    const float earning = ValuesCalculator::CalculateEarningWithPercentage(data->earningUpgradeDatas, false, false);
    IMachineManager* manager = managerCharacter.Get();
    // The manager's multiplier applies only once he is hired: an earning of 12 with multiplier 2
    // pays 24 with him and 12 without.
    if (!manager || !manager->IsHired()) return earning;
    return static_cast<double>(earning) * static_cast<double>(manager->CurrentMultiplier());
}

void FoodProductionMachine::FinalFinishProduction() {
    producingFood = false;
    if (FoodMachineDatasSO* data = GetThisMachineData()) {
        // Wear starts after the supplies tutorial and is suspended while breaking is switched off.
        // The burger machine wears from then on; other types also wait for the flag of the burger
        // machine's repair tutorial.
        const bool wears = Flag(TutorialKeys::SuppliesFTUEFinished) && !NoMachineBreakingActive() &&
                           (foodMachineType == FoodType::Burger || Flag(FTUEManager::MechanicRepairFTUETriggeredOnBurgerMachine));
        if (wears) {
            UpgradeDatas& reliability = data->reliabilityUpgradeDatas;
            // One point goes per finished run, so a batch of 3 costs the same as a single drink.
            // The clamp stops it at 0.
            reliability.currentValue = std::clamp(reliability.currentValue - 1.0, 0.0, MaxReliability);
        }
    }
    // A drink machine's button follows the ready drink and the queue instead, so finishing a run
    // must not reset it here.
    if (!isDrinkMachine) {
        if (FoodProductionMachineButton* button = foodProductionMachineButton.Get()) button->ProductionFinished();
        OnFoodPruduceFinish.Invoke();
    }
    if (Engine::AudioSource* sound = machineProductionSound.Get()) sound->SetEnabled(false);
}

void FoodProductionMachine::StopProduction() {
    // Ends a run early with no wear and no finish event. The counters can stay as they are because
    // the next press sets both again.
    producingFood = false;
    if (FoodProductionMachineButton* button = foodProductionMachineButton.Get()) button->ProductionFinished();
    if (Engine::AudioSource* sound = machineProductionSound.Get()) sound->SetEnabled(false);
}

// --- drinks --------------------------------------------------------------------

void FoodProductionMachine::ProduceDrink() {
    // Start, a repair and each dispensed drink lead here, so this guard keeps a second call from
    // taking another unit while a drink is brewing.
    if (producingFood) return;
    // This check comes before any stock is taken, so a broken machine loses none.
    // ThisMachineRepaired calls ProduceDrink again to resume.
    if (!CheckForMachineReliability()) return;
    const FoodSupplies* tank = Supplies();
    if (!tank || tank->currentStockLeftCount <= 0) return;
    if (ISuppliesManagement* supplies = suppliesManagementManager.Get())
        supplies->IncreaseSupplyCount(supplyCheckIndex - 7, -1);
    // Has to be set before SetProductionSpeed, which divides by it. A drink is a batch of one,
    // hence the 1 passed there.
    totalTimeToProduceFood = ProductionTime();
    if (FoodProductionMachineButton* button = foodProductionMachineButton.Get()) button->ShowTimer();
    SetProductionSpeed(1.0f);
    producingFood = true;
    currentProducingMachineIndex = machineLevel;
    if (Engine::AudioSource* sound = machineProductionSound.Get()) sound->SetEnabled(SfxOn());
}

bool FoodProductionMachine::QueueHoldsDrink() const {
    const IDrinkMachineQueue* queue = drinkMachineQueue.Get();
    return queue && queue->drink() != nullptr;
}

void FoodProductionMachine::OnReadyToDispence() {
    OnReadyToDispense.Invoke();
    readyToDispence_ = true;
    // If the queue still holds a drink, the button stays off and OnGiveOrderToSlotCustomer turns
    // it on later.
    if (!QueueHoldsDrink())
        if (FoodProductionMachineButton* button = foodProductionMachineButton.Get()) button->EnableButton(true);
}

void FoodProductionMachine::OnGiveOrderToSlotCustomer() {
    // Covers the other order of events, where the drink was ready before the queue had room. Both
    // conditions are tested again because the order event may come at any time.
    if (readyToDispence_ && !QueueHoldsDrink())
        if (FoodProductionMachineButton* button = foodProductionMachineButton.Get()) button->EnableButton(true);
}

void FoodProductionMachine::StartDispencing() {
    // Only a ready drink with room in the queue comes out; the model that
    // made it plays the dispense clip.
    if (!readyToDispence_ || QueueHoldsDrink()) return;
    if (Engine::Animator* model = Model(currentProducingMachineIndex)) model->SetTrigger("Dispence");
    // Clearing the flag makes further presses do nothing until the next drink is ready.
    readyToDispence_ = false;
}

void FoodProductionMachine::DispenseDrink() {
    Engine::GameObject* cup = TakeCup();
    Food* drink = nullptr;
    // A missing cup does not stop the cycle: the earning is still paid, the queue is given null
    // and the next brew is tried.
    if (cup) {
        cup->SetActive(true);
        if (Engine::Transform* spawn = foodSpawnPos.Get()) cup->transform().SetPosition(spawn->position());
        // The cup comes from a pool, so its scale is set on each use instead of being taken from
        // the template.
        cup->transform().SetLocalScale({DrinkScale, DrinkScale, DrinkScale});
        drink = cup->GetComponent<Food>();
    }
    PayEarning(drink);
    if (IDrinkMachineQueue* queue = drinkMachineQueue.Get()) {
        queue->SetDrink(cup);
        queue->GiveOrderToCustomer();
    }
    // Must precede ProduceDrink: it clears producingFood, and with that still set ProduceDrink
    // would return at its first guard and brewing would stop.
    FinalFinishProduction();
    ProduceDrink();
}

// --- checks --------------------------------------------------------------------

bool FoodProductionMachine::CheckForMachineReliability() {
    // More than a query: it also updates isBroken, the arrow, smoke and progress bar, and can
    // raise the broken event. Missing machine data counts as a reliability of 0.
    const FoodMachineDatasSO* data = GetThisMachineData();
    const double value = data ? data->reliabilityUpgradeDatas.currentValue : 0.0;
    if (Works(value) || NoMachineBreakingActive()) {
        SetArrowAlpha(1.0f);
        isBroken = false;
        return true;
    }
    // Smoke and its sound start only if the smoke is not already playing, so repeated checks of a
    // broken machine do not restart them.
    if (Engine::ParticleSystem* smoke = smokeEffect.Get(); smoke && !smoke->isPlaying()) {
        smoke->Play();
        if (Engine::AudioSource* sound = smokeSound.Get()) sound->Play();
    }
    Engine::GameObject* bar = repairTimerProgressBar.Get();
    // Has to be read before the bar is shown and isBroken is set below. The bar, or isBroken when
    // there is no bar, remembers an earlier failure, so the event is raised once per breakdown and
    // not on each check.
    const bool newlyBroken = bar ? !bar->activeSelf() : !isBroken;
    if (bar) bar->SetActive(true);
    if (newlyBroken) OnMachineBroken.Invoke(supplyCheckIndex);
    SetArrowAlpha(0.0f);
    Engine::InvokeOnce(MachineBrokenFTUE);
    isBroken = true;
    return false;
}

bool FoodProductionMachine::CheckIfSuppliesAvailable() {
    const FoodSupplies* supplies = Supplies();
    // Drinks draw on the tank count and food on the machine's storage; a missing record counts as
    // 0. The result stays in hasSupply, which CanShowHandOnButton reads without checking again.
    const std::int32_t count =
        !supplies ? 0 : (isDrinkMachine ? supplies->currentStockLeftCount : supplies->stockLeftInStorage);
    hasSupply = count > 0;
    SetArrowAlpha(hasSupply ? 1.0f : 0.0f);
    return hasSupply;
}

void FoodProductionMachine::ThisMachineRepaired() {
    if (Engine::ParticleSystem* smoke = smokeEffect.Get()) smoke->Stop();
    SetArrowAlpha(1.0f);
    // The bar must be off before the reliability check below, which takes a visible bar as a
    // breakdown already reported.
    if (Engine::GameObject* bar = repairTimerProgressBar.Get()) bar->SetActive(false);
    if (FoodProductionMachineButton* button = foodProductionMachineButton.Get()) {
        if (isDrinkMachine) {
            // A drink button comes on only for a drink that is ready to go.
            button->EnableButton(readyToDispence_ && !QueueHoldsDrink());
        } else {
            button->canInteract = true;
            button->ToggleButton();
        }
    }
    OnMachineReapired.Invoke(supplyCheckIndex);
    // Reliability is not raised in this method, so it has to be restored before the call;
    // otherwise this check marks the machine broken again.
    CheckForMachineReliability();
    for (const auto& collider : thisMachineColliders)
        if (Engine::Collider* c = collider.Get()) c->SetEnabled(true);
    if (Engine::ParticleSystem* effect = repairFinishedEffect.Get()) effect->Play();
    // Brewing was refused while the machine was broken, and no press starts it, so it has to be
    // resumed here.
    if (isDrinkMachine) ProduceDrink();
}

void FoodProductionMachine::GotSupply() {
    FoodSupplies* supplies = Supplies();
    if (!supplies) return;
    const std::int32_t old = supplies->stockLeftInStorage;
    supplies->stockLeftInStorage = old + 1;
    // The old count is the index of the new unit's prop: going from 1 to 2 shows index 1. Units
    // beyond the prop list are counted but not shown.
    const auto prop = static_cast<std::size_t>(old);
    if (old >= 0 && prop < rawFoodSuppliesInStorage.size())
        if (Engine::GameObject* item = rawFoodSuppliesInStorage[prop].Get()) item->SetActive(true);
    if (FoodProductionMachineButton* button = foodProductionMachineButton.Get()) button->ToggleButton();
}

Engine::Vector3 FoodProductionMachine::GetMachineStoragePos(std::int32_t index) const {
    const auto prop = static_cast<std::size_t>(index);
    // An index outside the list, or an empty entry, falls back to the machine's own position, so
    // callers get a usable point in either case.
    if (index >= 0 && prop < rawFoodSuppliesInStorage.size())
        if (const Engine::GameObject* item = rawFoodSuppliesInStorage[prop].Get()) return item->transform().position();
    return transform().position();
}

// --- demand --------------------------------------------------------------------

std::int32_t FoodProductionMachine::GetRequiredItemsCount() const {
    const IFoodOrders* orders = ordersManger.Get();
    if (!orders) return 0;
    const FoodProductionManager* registry = foodProductionManager.Get();
    auto inArea = [&](std::int32_t area) {
        return registry ? registry->GetFoodItemsCountInArea(foodMachineType, area) : 0;
    };
    // Areas are settled in the order drone, drive-thru, dining, and what one has too much of is
    // passed on to the next. Drone orders 2 with 5 items leave 3 over; drive-thru orders 4 with 1
    // item then need 4 - 1 - 3 = 0; dining orders 3 with 1 item need 2, so the result is 2. A
    // dining surplus does not flow back.
    std::int32_t r0 = orders->GetDroneOrdersCount(foodMachineType) - inArea(0);
    const std::int32_t s0 = r0 < 0 ? -r0 : 0;
    r0 = std::max(r0, 0);
    std::int32_t r1 = orders->GetDriveThruOrdersCount(foodMachineType) - inArea(1) - s0;
    const std::int32_t s1 = r1 < 0 ? -r1 : 0;
    r1 = std::max(r1, 0);
    const std::int32_t r2 = std::max(orders->GetDiningOrdersCount(foodMachineType) - inArea(2) - s1, 0);
    return r0 + r1 + r2;
}

void FoodProductionMachine::UpdateOrdersUI() {
    // Before onboarding is done, the badge and requiredItemsCount are left as they were.
    if (!Flag(FTUEManager::OnBoardFTUEDone)) return;
    requiredItemsCount = GetRequiredItemsCount();
    Engine::GameObject* badge = ordersCanvas.Get();
    if (requiredItemsCount <= 0) {
        if (badge) badge->SetActive(false);
        return;
    }
    if (badge) badge->SetActive(true);
    if (Engine::Text* count = orderCountText.Get()) count->SetText(std::to_string(requiredItemsCount));
    if (Engine::Image* icon = orderFoodIcon.Get()) icon->SetSprite(FoodIcon());
}

bool FoodProductionMachine::IsMachineIdle() const {
    return isDrinkMachine ? !readyToDispence_ : !producingFood;
}

bool FoodProductionMachine::CanShowHandOnButton() const {
    const Engine::GameObject* badge = ordersCanvas.Get();
    // For a drink machine a press is useful when a drink is ready, for a food machine when nothing
    // is cooking. isBroken and hasSupply are the results of the last checks, not fresh ones.
    const bool idle = isDrinkMachine ? readyToDispence_ : !producingFood;
    const FoodProductionMachineButton* button = foodProductionMachineButton.Get();
    const IMachineManager* manager = managerCharacter.Get();
    return badge && badge->activeSelf() && idle && !isBroken && hasSupply && !(manager && manager->IsHired()) &&
           !(button && button->autoProductionTemporary);
}

// --- levels --------------------------------------------------------------------

void FoodProductionMachine::EnableMachineWithLevel() {
    // All models go off first, so only the one for the current level is left showing.
    for (const auto& model : machineAnimators)
        if (Engine::Animator* animator = model.Get()) animator->gameObject().SetActive(false);
    const FoodMachineDatasSO* data = GetThisMachineData();
    const std::int32_t saved = data ? data->machineLevel : 0;
    // Only the level used here is clamped; the machine data keeps its value. A stored 5 shows
    // level 2 and logs a warning.
    machineLevel = std::clamp(saved, 0, 2);
    if (machineLevel != saved)
        Engine::Log::Warning("Machine " + name() + ": stored level " + std::to_string(saved) +
                             " is outside 0 to 2; level " + std::to_string(machineLevel) + " shown");
    if (Engine::Animator* model = Model(machineLevel)) model->gameObject().SetActive(true);
    const std::int32_t stored = StorageCount();
    // This loop only switches props on, up to the stored count; hiding them is left to
    // ProduceFood.
    for (std::int32_t k = 0; k < stored && static_cast<std::size_t>(k) < rawFoodSuppliesInStorage.size(); ++k)
        if (Engine::GameObject* item = rawFoodSuppliesInStorage[static_cast<std::size_t>(k)].Get()) item->SetActive(true);
    if (FoodProductionMachineButton* button = foodProductionMachineButton.Get()) button->ProductionFinished();
}

void FoodProductionMachine::SetLevelFromTool(std::int32_t level) {
    // The level is written as given, and EnableMachineWithLevel then limits what is shown to 0 to
    // 2.
    if (FoodMachineDatasSO* data = GetThisMachineData()) data->machineLevel = level;
    EnableMachineWithLevel();
}

void FoodProductionMachine::MachineResearched() {
    // The level is read from the machine data, so it must already be raised there when this is
    // called.
    EnableMachineWithLevel();
    CheckForResearchMissions();
    if (const Engine::GameObject* bubble = outOfSupplyUI.Get(); bubble && bubble->activeSelf())
        if (ISuppliesManagement* supplies = suppliesManagementManager.Get())
            supplies->UpdateIcon(static_cast<std::int32_t>(foodMachineType));
}

void FoodProductionMachine::BuildThisMachine() {
    InvokeRealtime(BuildDelay, [this] {
        if (Engine::Animator* model = Model(0)) model->SetTrigger("Build");
    });
}

void FoodProductionMachine::PauseOrPlayMachineAnimation(bool pause) {
    // Changes the animator's overall speed and not the ProductionSpeed parameter, so a resumed
    // clip keeps the pace set for its run.
    if (Engine::Animator* model = Model(currentProducingMachineIndex)) model->SetSpeed(pause ? 0.0f : 1.0f);
}

void FoodProductionMachine::PlayUpgradeEffect() { PlayEffectAt(upgradeEffect.Get(), effectTransform.Get()); }

// --- missions ------------------------------------------------------------------

void FoodProductionMachine::CheckForProduceFoodMissions() { UpdateMissionProgress(produceFoodMissions, 1); }

void FoodProductionMachine::CheckForEarningUpgradeMissions() {
    UpdateMissionProgress(earningUpgradeMissions, 1);
    PlayUpgradeEffect();
}

void FoodProductionMachine::CheckForSpeedUpgradeMissions() {
    UpdateMissionProgress(speedUpgradeMissions, 1);
    const FoodMachineDatasSO* data = GetThisMachineData();
    // The first hook needs speed level 5 or higher; level 4 and below, or missing data, invoke the
    // other.
    if (data && data->speedUpgradeDatas.level > 4)
        Engine::InvokeOnce(AfterUpgradingSpeedFTUE);
    else
        Engine::InvokeOnce(KeepButtonsDisableWhenUpgrading);
    PlayUpgradeEffect();
}

void FoodProductionMachine::CheckForReliabilityUpgradeMissions() {
    UpdateMissionProgress(reliabilityUpgradeMissions, 1);
    PlayUpgradeEffect();
}

void FoodProductionMachine::CheckForResearchMissions() { UpdateMissionProgress(researchMissions, 1); }

void FoodProductionMachine::CheckForPurchaseSuppliesMissions(std::int32_t supplyCount) {
    // Progress grows by the number passed in, where the other mission checks add 1 per call.
    UpdateMissionProgress(purchaseSuppliesMissions, supplyCount);
}

void FoodProductionMachine::CheckForMachineUnlockMissions() {
    UpdateMissionProgress(productionMachinesUnlockMissions, 1);
    OnMachineUnlockEvent.Invoke();
}

// --- helpers -------------------------------------------------------------------

FoodMachineDatasSO* FoodProductionMachine::GetThisMachineData() const {
    // Falls back to the global instance so that machine data can be read before Start has filled
    // the reference.
    FoodProductionManager* registry = foodProductionManager ? foodProductionManager.Get()
                                                            : FoodProductionManager::Instance();
    return registry ? registry->GetFoodMachineData(foodMachineType) : nullptr;
}

FoodSupplies* FoodProductionMachine::Supplies() const {
    SaveDatasManager* save = saveDatasManager.Get();
    if (!save) return nullptr;
    auto& all = save->allSaveDatas.allFoodSupplies;
    const auto index = static_cast<std::size_t>(supplyCheckIndex);
    // Points into the save data, so a write through it changes the stored record. Null means no
    // save manager yet or an index outside the list, and callers must test for it.
    return supplyCheckIndex >= 0 && index < all.size() ? &all[index] : nullptr;
}

std::int32_t FoodProductionMachine::StorageCount() const {
    const FoodSupplies* supplies = Supplies();
    // Gives 0 for a drink machine, so no storage props are shown for it and a food batch on it
    // ends at once.
    return supplies && !isDrinkMachine ? supplies->stockLeftInStorage : 0;
}

void FoodProductionMachine::CheckSupplyIndex() {
    const auto type = static_cast<std::int32_t>(foodMachineType);
    // On a mismatch the food type wins, because this index also selects the upgrade tab and
    // identifies the machine in the broken and repaired events.
    if (supplyCheckIndex == type) return;
    Engine::Log::Warning("Machine " + name() + ": supply index " + std::to_string(supplyCheckIndex) +
                         " differs from its food type " + std::to_string(type) + "; the type is used");
    supplyCheckIndex = type;
}

// A key that was never stored reads as 0, so the flag counts as unset; values other than 1 do too.
bool FoodProductionMachine::Flag(const char* key) const { return world().prefs().GetInt(key, 0) == 1; }

Engine::Animator* FoodProductionMachine::Model(std::int32_t level) const {
    const auto index = static_cast<std::size_t>(level);
    // Null stands for both a level outside the list and an empty entry, so callers need one test
    // only.
    return level >= 0 && index < machineAnimators.size() ? machineAnimators[index].Get() : nullptr;
}

float FoodProductionMachine::ClipLength(std::int32_t level) const {
    // Uses the same level index as Model, so the list of animation events must be in the same
    // order as machineAnimators.
    const auto index = static_cast<std::size_t>(level);
    if (level < 0 || index >= foodProductionMachineAnimationEvents.size()) return 0.0f;
    const FoodProductionMachineAnimationEvent* relay = foodProductionMachineAnimationEvents[index].Get();
    return relay ? relay->ClipLength() : 0.0f;
}

void FoodProductionMachine::SetArrowAlpha(float alpha) {
    if (Engine::CanvasGroup* group = upgradeArrowGroup.Get()) group->SetAlpha(alpha);
}

void FoodProductionMachine::ShowMechanicIsBusy() {
    if (NotEnoughMoneyPopUpManager* popup = NotEnoughMoneyPopUpManager::Instance()) popup->ShowMechanicIsBusyPopUp();
}

// --- calls into areas that land with the boot and kit branches ------------------

bool FoodProductionMachine::TwoXProductionSpeedActive() const {
    const GameManager* game = GameManager::Instance();
    // Without a game manager the boost is off, as is the breaking switch below.
    return game && game->twoXProductionSpeedActive;
}

bool FoodProductionMachine::NoMachineBreakingActive() const {
    const GameManager* game = GameManager::Instance();
    return game && game->noMachineBreaking;
}

bool FoodProductionMachine::SfxOn() const {
    const AudioManager* audio = AudioManager::Instance();
    // Sound defaults to on when there is no audio manager, unlike the two switches above, which
    // default to off.
    return !audio || audio->sfxOn;
}

void FoodProductionMachine::ShowEarningLabel(const std::string& text) {
    ObjectPooling* pools = ObjectPooling::Instance;
    if (!pools) return;
    // The label rises from the money burst if there is one, otherwise from the machine.
    const Engine::Vector3 at =
        (moneyBurstEffect ? moneyBurstEffect->transform().position() : transform().position()) +
        Engine::Vector3{0.0f, RewardLabelHeight, 0.0f};
    Engine::GameObject* label = pools->SpawnFromPool(RewardLabelPoolTag, at, Engine::Quaternion::identity());
    if (!label) return;
    // The effect's own text field is preferred; a label without the effect, or with that field
    // empty, uses a text component found among its children.
    if (auto* effect = label->GetComponent<RewardCountTextEffect>(); effect && effect->rewardText)
        effect->rewardText->SetText(text);
    else if (auto* plain = label->GetComponentInChildren<Engine::Text>(true))
        plain->SetText(text);
    label->SetActive(true);
}

void FoodProductionMachine::OpenUpgradePanel() {
    SlideInAndOutUIPanel* panel = slideInAndOutUIPanel.Get();
    if (!panel) {
        Engine::Log::Warning("Machine " + name() + " has no upgrade panel");
        return;
    }
    // The panel object is switched on before the slide begins, and the tab is then chosen by
    // supplyCheckIndex.
    panel->gameObject().SetActive(true);
    panel->SlideInPanel(0.0f);
    if (UITabSwitcher* tabs = uiTabSwitcher.Get()) tabs->SwitchTab(supplyCheckIndex);
    if (CustomizationManager* customization = CustomizationManager::Instance()) customization->SelectArea(0);
}

void FoodProductionMachine::ShowMachineBrokenUI() {
    FoodMachineDatasSO* data = GetThisMachineData();
    IMachineRepair* repair = world().FindObjectOfType<IMachineRepair>(true);
    // The window is opened only when both the machine data and a repair object are found;
    // otherwise the call does nothing.
    if (data && repair) repair->ShowMachineBrokenUI(*data);
}

void FoodProductionMachine::UpdateMissionProgress(const MissionList& missions, std::int32_t count) {
    PushMissionProgress(missions, count);
}

std::string FoodProductionMachine::FoodIcon() const {
    const GlobalVariablesContainer* globals = GlobalVariablesContainer::Instance();
    return globals ? globals->GetFoodIconWithFoodType(foodMachineType) : std::string();
}

Engine::GameObject* FoodProductionMachine::TakeCup() {
    GenericObjectPooling* pools = GenericObjectPooling::instance;
    if (!pools) {
        Engine::Log::Error("Machine " + name() + ": no cup pool in the scene");
        // DispenseDrink accepts this null and carries on with payment and the next brew.
        return nullptr;
    }
    return pools->GetObject(poolType);
}

void FoodProductionMachine::TakeUpgradeEffect() {
    // If there is no globals container, an effect already assigned to the machine stays in use.
    if (const GlobalVariablesContainer* globals = GlobalVariablesContainer::Instance())
        upgradeEffect = globals->upgradeEffect;
}

}  // namespace Game
