/*
 * Directs the kitchen's supplies: it tells whether a stack or tank is empty, sends trucks for
 * purchased loads, credits deliveries and orders the tankers' queue. Supply indices below
 * FoodStackCount mean food stacks; from there on they mean drink tanks at the index minus
 * FoodStackCount, while trucks and saved records use the whole index. A purchase runs from
 * CallSupplyTruck, which notes the load in the preferences, to OrderComplete, which credits it,
 * reprices the offers and removes the note. Start credits the loads whose notes were left behind.
 */
#include "game/kitchen/supplies/SuppliesManagementManager.h"

#include "engine/core/Hooks.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/text/CompositeFormat.h"
#include "engine/text/Convert.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/time/Clock.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/save/StoredCount.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/supplies/DrinkSupply.h"
#include "game/kitchen/supplies/FoodSupplyStack.h"
#include "game/kitchen/supplies/OutOfSupplyPopUpUI.h"
#include "game/kitchen/supplies/SuppliesInFlight.h"
#include "game/kitchen/supplies/SupplyManagementUIManager.h"
#include "game/kitchen/supplies/SupplyWorker.h"
#include "game/kitchen/supplies/TruckSupply.h"

#include <algorithm>
#include <string>

namespace Game {
namespace {

// Checks both ends of the range, because callers subtract FoodStackCount without looking first and
// may pass a negative index. An index out of range and an empty slot both give null.
template <typename T>
T* SupplyPartAt(const std::vector<Engine::Ref<T>>& parts, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < parts.size() ? parts[static_cast<std::size_t>(index)].Get()
                                                                         : nullptr;
}

// Accepts null, so a lookup result can be passed straight in.
void ShowSupplyPart(Engine::Component* part) {
    if (part) part->gameObject().SetActive(true);
}

}  // namespace

void SuppliesManagementManager::Awake() {
    // The first instance to awake stays the shared one, and only that instance clears the pointer
    // when destroyed.
    if (suppliesManagementManager == nullptr) suppliesManagementManager = this;
}

void SuppliesManagementManager::OnDestroy() {
    if (suppliesManagementManager == this) suppliesManagementManager = nullptr;
}

void SuppliesManagementManager::Start() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    if (!foodProductionManager) foodProductionManager = FoodProductionManager::Instance();
    if (SaveDatasManager* save = Save()) {
        const auto& all = save->allSaveDatas.allFoodSupplies;
        for (std::size_t i = 0; i < all.size(); ++i) {
            // Records are found by their position in the list, so a differing supplyIndex is
            // logged and changes nothing.
            if (all[i].supplyIndex != static_cast<std::int32_t>(i))
                Engine::Log::Warning("Supplies: record " + std::to_string(i) + " names supply index " +
                                         std::to_string(all[i].supplyIndex) + "; its position is used",
                                     name());
            // Supplies from TruckCount on cannot be ordered, so their records are not checked for
            // missing offers.
            if (i < static_cast<std::size_t>(TruckCount) && all[i].supplies.size() < std::size(OfferCounts))
                Engine::Log::Warning("Supplies: record " + std::to_string(i) + " holds " +
                                         std::to_string(all[i].supplies.size()) + " offers; only those are shown",
                                     name());
        }
    }
    CreditLoadsLeftOnTheRoad();
}

SaveDatasManager* SuppliesManagementManager::Save() const {
    return saveDatasManager ? saveDatasManager.Get() : SaveDatasManager::Instance();
}

// Points into the save's own list, so writes through it change the data that SaveData stores.
// Gives null for an index outside the list or when there is no save manager.
FoodSupplies* SuppliesManagementManager::Record(std::int32_t index) const {
    SaveDatasManager* save = Save();
    if (!save || index < 0) return nullptr;
    auto& all = save->allSaveDatas.allFoodSupplies;
    return static_cast<std::size_t>(index) < all.size() ? &all[static_cast<std::size_t>(index)] : nullptr;
}

std::int32_t SuppliesManagementManager::IndexOf(const FoodSupplies& record) const {
    SaveDatasManager* save = Save();
    if (!save) return -1;
    const auto& all = save->allSaveDatas.allFoodSupplies;
    // Compares addresses, not contents: only a reference into the save's list is found, and a copy
    // of a record gives -1.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (&all[i] == &record) return static_cast<std::int32_t>(i);
    return -1;
}

FoodSupplyStack* SuppliesManagementManager::Stack(std::int32_t index) const {
    return SupplyPartAt(foodSupplyStacks, index);
}

TruckSupply* SuppliesManagementManager::Truck(std::int32_t index) const { return SupplyPartAt(trucks, index); }

DrinkSupply* SuppliesManagementManager::Tank(std::int32_t tankIndex) const {
    return SupplyPartAt(drinkSupplies, tankIndex);
}

// --- what the machines ask -------------------------------------------------------

bool SuppliesManagementManager::IsStackOutOfStock(std::int32_t supplyIndex) const {
    // The part in the scene is asked first and the record only when there is neither stack nor
    // tank. For a food index the tank index is negative, which Tank answers with null. With no
    // record either, the supply counts as out of stock, not as endless.
    if (FoodSupplyStack* stack = Stack(supplyIndex)) return !stack->CheckForSupplyLeft();
    if (const DrinkSupply* tank = Tank(supplyIndex - FoodStackCount)) return tank->Count() <= 0;
    const FoodSupplies* record = Record(supplyIndex);
    return !record || record->currentStockLeftCount <= 0;
}

// Takes a tank index, not a supply index; adding FoodStackCount gives the matching record. If
// FoodStackCount were 4, tank 1 would use record 5.
void SuppliesManagementManager::IncreaseSupplyCount(std::int32_t tankIndex, std::int32_t count) {
    if (tankIndex < 0 || tankIndex >= TankCount) {
        // Logged once per manager, however often a bad index arrives.
        if (!warnedBadTank_) Engine::Log::Warning("Supplies: no drink tank " + std::to_string(tankIndex) + "; ignored", name());
        warnedBadTank_ = true;
        return;
    }
    if (DrinkSupply* tank = Tank(tankIndex)) {
        tank->IncreaseSupplyCount(count);
        return;
    }
    // A scene without this tank: the stock still counts, or drinks would be free.
    if (!warnedNoTank_) Engine::Log::Warning("Supplies: drink tank " + std::to_string(tankIndex) + " is not in the scene; its record counts", name());
    warnedNoTank_ = true;
    if (FoodSupplies* record = Record(tankIndex + FoodStackCount)) StoredCount::Increase(record->currentStockLeftCount, count);
}

void SuppliesManagementManager::OpenSupplyManagementUI(std::int32_t supplyIndex) {
    // The HUD button's own listeners open the panel; a hidden button would
    // refuse a click.
    if (Engine::Button* open = supplieManagementPanelOpenButton.Get()) open->onClick.Invoke();
    // Comes after the button's listeners, so this supply is the last one the panel is asked to
    // show.
    if (SupplyManagementUIManager* panel = supplyManagementUIManager.Get())
        panel->ShowSuppliesManagementUI(supplyIndex);
    else
        Engine::Log::Warning("Supplies: no supply panel for supply " + std::to_string(supplyIndex), name());
}

void SuppliesManagementManager::EnableSupplySystemByMachineIndex(std::int32_t machineIndex) {
    // The HUD button is requested on the first call, whichever machine it is for; later calls skip
    // this.
    if (!hudButtonShown_) {
        hudButtonShown_ = true;
        if (GlobalVariablesContainer* globals = GlobalVariablesContainer::Instance())
            globals->EnableGivenHUDButton(HudButtonName);
    }
    if (machineIndex >= FoodStackCount && machineIndex < FoodStackCount + TankCount) {
        ShowSupplyPart(Tank(machineIndex - FoodStackCount));
        // A tank just shown needs its count from the record. The refresh covers all tanks, which
        // does no harm to those already up to date.
        UpdateAllDrinkSupplyCount();
        return;
    }
    // Drinks have returned by now, so what passes is a food stack; an index beyond the tanks has
    // no parts to show.
    if (machineIndex < 0 || machineIndex >= FoodStackCount) return;
    ShowSupplyPart(Stack(machineIndex));
    ShowSupplyPart(SupplyPartAt(supplyWorkers, machineIndex));
    ShowSupplyPart(Truck(machineIndex));
}

// Goes from the machine to its bubble and on to the pop-up component; a missing link ends the walk
// without a warning. The index is used directly as the FoodType value.
void SuppliesManagementManager::UpdateIcon(std::int32_t machineIndex) {
    FoodProductionManager* machines = foodProductionManager ? foodProductionManager.Get() : FoodProductionManager::Instance();
    FoodProductionMachine* machine = machines ? machines->Machine(static_cast<FoodType>(machineIndex)) : nullptr;
    Engine::GameObject* bubble = machine ? machine->outOfSupplyUI.Get() : nullptr;
    if (OutOfSupplyPopUpUI* popup = bubble ? bubble->GetComponent<OutOfSupplyPopUpUI>() : nullptr) popup->UpdateIcon();
}

// By the machines that run, whichever they are.
void SuppliesManagementManager::EnableSupplySystemForUnlockedMachine() {
    FoodProductionManager* machines = foodProductionManager ? foodProductionManager.Get() : FoodProductionManager::Instance();
    if (!machines) return;
    // The numeric value of a FoodType serves as the machine index, so it alone decides between
    // stack and tank. Food types must lie below FoodStackCount and drinks from there on.
    for (FoodType type : machines->availableFoodProductionMachines)
        EnableSupplySystemByMachineIndex(static_cast<std::int32_t>(type));
    for (FoodType type : machines->availableDrinkProductionMachines)
        EnableSupplySystemByMachineIndex(static_cast<std::int32_t>(type));
}

void SuppliesManagementManager::UpdateAllDrinkSupplyCount() {
    for (std::int32_t i = 0; i < TankCount; ++i) {
        DrinkSupply* tank = Tank(i);
        const FoodSupplies* record = Record(FoodStackCount + i);
        // A negative stored count is shown as 0; the record itself is not changed.
        if (tank && record) tank->UpdateSupplyLeftCount(std::max(record->currentStockLeftCount, 0));
    }
}

// Takes a supply index. One that belongs to food becomes a negative tank index and has no effect.
void SuppliesManagementManager::UpdateDrinkSupplyCountUi(std::int32_t supplyIndex, std::int32_t count) {
    if (DrinkSupply* tank = Tank(supplyIndex - FoodStackCount)) tank->UpdateSupplyLeftCount(count);
}

void SuppliesManagementManager::EnableMachinesSupplyWorldCanvasbyIndex(std::int32_t index) {
    if (FoodSupplyStack* stack = Stack(index)) stack->MakeSupplyWorldCanvasInteractable();
    if (DrinkSupply* tank = Tank(index - FoodStackCount)) tank->MakeSupplyWorldCanvasInteractable();
}

void SuppliesManagementManager::EnableAllMahcinesSupplyWorldCanvas() {
    for (std::int32_t i = 0; i < FoodStackCount; ++i) {
        FoodSupplyStack* stack = Stack(i);
        if (!stack) continue;
        stack->MakeSupplyWorldCanvasInteractable();
        // The unlimited-supply canvas appears only on a stack that is active and whose truck is
        // not busy. CallSupplyTruck hides it again when a load is bought.
        if (stack->gameObject().activeInHierarchy() && !IsSuppluTruckBusy(i)) stack->EnableUnlimitedRvCanvas(true);
    }
    for (std::int32_t i = 0; i < TankCount; ++i)
        if (DrinkSupply* tank = Tank(i)) tank->MakeSupplyWorldCanvasInteractable();
}

// --- purchases and deliveries ------------------------------------------------------

bool SuppliesManagementManager::CanCallSupplyTruck(std::int32_t index, std::int32_t supplyCount) const {
    const TruckSupply* truck = Truck(index);
    // A second call would replace the paid load on board (or queue a tanker twice).
    return truck && !truck->isBusy && !InDrinkQueue(*truck) && Record(index) && index < TruckCount && supplyCount > 0;
}

bool SuppliesManagementManager::CallSupplyTruck(std::int32_t index, std::int32_t supplyCount) {
    // Repeats the test the row makes before taking payment. Past this point truck and record are
    // known to exist and are used without null checks.
    if (!CanCallSupplyTruck(index, supplyCount)) {
        Engine::Log::Warning("Supplies: no free truck delivers " + std::to_string(supplyCount) + " to supply " +
                                 std::to_string(index) + "; purchase refused",
                             name());
        return false;
    }
    TruckSupply* truck = Truck(index);
    FoodSupplies* record = Record(index);
    record->supplyCollected = true;
    record->supplyCollectedDateTime = Engine::TextFormat::FormatRoundTrip(world().clock().Now());
    // The load on the road and the purchase reach the store in one commit.
    SetInFlight(index, supplyCount);
    // Saved before the truck sets off, so if the game closes during the drive the note is there
    // for CreditLoadsLeftOnTheRoad.
    if (SaveDatasManager* save = Save()) save->SaveData();
    truck->gameObject().SetActive(true);
    truck->Call(supplyCount);
    if (FoodSupplyStack* stack = Stack(index)) stack->EnableUnlimitedRvCanvas(false);
    if (SupplyManagementUIManager* panel = supplyManagementUIManager.Get()) panel->ShowSuppliesManagementUI(index, false);
    Engine::InvokeOnce(AfterPurchasingSupplyFTUE);
    return true;
}

void SuppliesManagementManager::OrderComplete(std::int32_t supplyIndex, std::int32_t supplyCount) {
    Engine::Log::Info(Engine::TextFormat::FormatComposite("Order Complete supplyIndex={0} supplyCount={1}", supplyIndex,
                                                          supplyCount),
                      name());
    SaveDatasManager* save = Save();
    // Counts items, not orders: a load of 30 adds 30.
    if (save) StoredCount::Increase(save->allSaveDatas.totalOfSuppliesPurchased, supplyCount);
    FoodSupplies* record = Record(supplyIndex);
    DrinkSupply* tank = supplyIndex >= FoodStackCount ? Tank(supplyIndex - FoodStackCount) : nullptr;
    // The load goes to one receiver only: the stack, else the tank, else the record. Crediting the
    // record beside a stack or tank would risk counting the load twice.
    if (FoodSupplyStack* stack = Stack(supplyIndex)) {
        stack->GotSupply(supplyCount);
    } else if (tank) {
        tank->GotSupply(supplyCount);
    } else if (record) {
        Engine::Log::Warning("Supplies: supply " + std::to_string(supplyIndex) + " has no stack or tank; its record is credited", name());
        StoredCount::Increase(record->currentStockLeftCount, supplyCount);
    }
    UpdateMissionProgress(totalSuppliesMissions, supplyCount);
    if (record) RandomizeFoodSupplyCountAndPrice(*record);
    // The load has been handed over by now, so its note goes before the save below. A note left
    // behind would make the next start credit the same load again.
    SetInFlight(supplyIndex, 0);
    if (save) save->SaveData();
}

// Nothing is drawn at random: counts come from OfferCounts by position, and each price is the
// previous price times PriceRise, so the factor compounds with every delivery. If PriceRise were
// 1.5, a previous price of 100 would become 150 and then 225.
void SuppliesManagementManager::RandomizeFoodSupplyCountAndPrice(FoodSupplies& record) {
    for (std::size_t i = 0; i < record.supplies.size(); ++i) {
        Supply& offer = record.supplies[i];
        if (i >= std::size(OfferCounts)) {
            // Offers beyond the fixed counts are emptied. CanCallSupplyTruck refuses a count of 0,
            // so they cannot be bought.
            offer.supplyCount = 0;
            offer.price = 0;
            offer.previousPrice = 0;
            continue;
        }
        offer.supplyCount = OfferCounts[i];
        // Repeated rises can leave the range of a 32-bit integer, where a plain cast from float is
        // undefined; the saturating conversion stops at the limit.
        const std::int32_t price =
            Engine::TextFormat::SaturatingToInt32(static_cast<float>(offer.previousPrice) * PriceRise);
        offer.price = price;
        // The whole-number price, not the exact product, is the base for the next rise.
        offer.previousPrice = price;
    }
}

// Clears the purchase marks that CallSupplyTruck set and has the panel show the supply again. The
// record should come from the save's list: for a copy IndexOf gives -1 and the panel is left
// alone.
void SuppliesManagementManager::ReInstiateSupplyUIs(FoodSupplies& record) {
    record.supplyCollectedDateTime.clear();
    record.supplyCollected = false;
    record.elapsedCoolDownTime = 0.0f;
    if (SaveDatasManager* save = Save()) save->TriggerSaveData();
    const std::int32_t index = IndexOf(record);
    if (SupplyManagementUIManager* panel = supplyManagementUIManager.Get(); panel && index >= 0)
        panel->ShowSuppliesManagementUI(index, false);
}

void SuppliesManagementManager::UpdateMissionProgress(const MissionList& missions, std::int32_t value) {
    FoodProductionMachine::UpdateMissionProgress(missions, value);
}

// --- unlimited supply and the offer scheduler ------------------------------------------

void SuppliesManagementManager::ActivateUnlimtedSupplies(std::int32_t supplyIndex) {
    if (FoodSupplyStack* stack = Stack(supplyIndex))
        stack->ActivateUnlimtedSupply();
    else if (DrinkSupply* tank = supplyIndex >= FoodStackCount ? Tank(supplyIndex - FoodStackCount) : nullptr)
        tank->ActivateUnlimtedSupply();
    else
        Engine::Log::Warning("Supplies: no stack for unlimited supply " + std::to_string(supplyIndex), name());
}

void SuppliesManagementManager::SnapSupplyTruckPositionNearSupplyPos(std::int32_t index) {
    TruckSupply* truck = Truck(index);
    if (!truck) return;
    // The truck's object may still be inactive, as it is before a first call, so it is switched on
    // before being placed.
    truck->gameObject().SetActive(true);
    truck->SnapTruckToSupplyPos();
}

// A supply without a truck reads as not busy, so false does not mean that a truck can be called;
// CanCallSupplyTruck answers that.
bool SuppliesManagementManager::IsSuppluTruckBusy(std::int32_t index) const {
    const TruckSupply* truck = Truck(index);
    return truck && truck->isBusy;
}

bool SuppliesManagementManager::IsUnlimitedSupplyActiveOnCurrentStack(std::int32_t index) const {
    if (const FoodSupplyStack* stack = Stack(index)) return stack->unlimitedSupply;
    const DrinkSupply* tank = index >= FoodStackCount ? Tank(index - FoodStackCount) : nullptr;
    return tank && tank->unlimitedSupply;
}

// --- the tanker queue ----------------------------------------------------------------

void SuppliesManagementManager::ArrangedrinkSupplyQueueTracks() {
    // Dead references go first, because the loops below dereference each entry without a test.
    std::erase_if(drinkSupplyQueueTracks, [](const Engine::Ref<TruckSupply>& truck) { return !truck; });
    // The place in the queue decides where a tanker stops: the head at HeadStop, the next at
    // SecondStop, and those behind them share LaterStop.
    for (std::size_t place = 0; place < drinkSupplyQueueTracks.size(); ++place)
        drinkSupplyQueueTracks[place]->stopNormalizedT =
            place == 0 ? TruckSupply::HeadStop : place == 1 ? TruckSupply::SecondStop : TruckSupply::LaterStop;
    // The stops may just have changed, so the queued tankers are given driving speed again to move
    // up to their new ones.
    for (const auto& truck : drinkSupplyQueueTracks)
        if (Engine::SplineFollower* follower = truck->splineFollower.Get()) follower->SetSpeed(TruckSupply::DriveSpeed);
}

// Takes the truck out without moving the others; they get new stops when
// ArrangedrinkSupplyQueueTracks runs.
void SuppliesManagementManager::LeaveDrinkQueue(const TruckSupply& truck) {
    std::erase_if(drinkSupplyQueueTracks, [&](const Engine::Ref<TruckSupply>& queued) { return queued.Get() == &truck; });
}

bool SuppliesManagementManager::InDrinkQueue(const TruckSupply& truck) const {
    return std::any_of(drinkSupplyQueueTracks.begin(), drinkSupplyQueueTracks.end(),
                       [&](const Engine::Ref<TruckSupply>& queued) { return queued.Get() == &truck; });
}

std::vector<std::int32_t> SuppliesManagementManager::GetEligebleStackForUnlimitedSupplyRV() const {
    std::vector<std::int32_t> eligible;
    for (std::int32_t i = 0; i < FoodStackCount; ++i) {
        const FoodSupplyStack* stack = Stack(i);
        const TruckSupply* truck = Truck(i);
        // Stricter than the test in EnableAllMahcinesSupplyWorldCanvas: the stack must also have a
        // truck and not be unlimited already.
        if (stack && stack->gameObject().activeInHierarchy() && !stack->unlimitedSupply && truck && !truck->isBusy)
            eligible.push_back(i);
    }
    return eligible;
}

// --- loads on the road ---------------------------------------------------------------

void SuppliesManagementManager::SetInFlight(std::int32_t index, std::int32_t count) {
    // All loads share one preference key, so the whole set is read, changed and written back. A
    // count above 0 records a load and replaces an earlier one for that index; 0 or less removes
    // it. Nothing is committed here: the callers follow with SaveData.
    Engine::Prefs& prefs = world().prefs();
    SuppliesInFlight::Loads loads;
    // Text that does not parse is taken as no loads, so this write replaces it.
    if (prefs.HasKey(SuppliesInFlight::Key))
        loads = SuppliesInFlight::Parse(prefs.GetString(SuppliesInFlight::Key)).value_or(SuppliesInFlight::Loads{});
    if (count > 0)
        loads[index] = count;
    else
        loads.erase(index);
    // With no loads left the key itself is removed, and the next start can return at its first
    // check.
    if (loads.empty())
        prefs.DeleteKey(SuppliesInFlight::Key);
    else
        prefs.SetString(SuppliesInFlight::Key, SuppliesInFlight::Write(loads));
}

void SuppliesManagementManager::CreditLoadsLeftOnTheRoad() {
    Engine::Prefs& prefs = world().prefs();
    if (!prefs.HasKey(SuppliesInFlight::Key)) return;
    const std::string text = prefs.GetString(SuppliesInFlight::Key);
    // The key is deleted before any load is credited, and one save at the end covers both changes.
    // Leaving it in place would credit the loads again at each start.
    prefs.DeleteKey(SuppliesInFlight::Key);
    const std::optional<SuppliesInFlight::Loads> loads = SuppliesInFlight::Parse(text);
    SaveDatasManager* save = Save();
    if (!loads) {
        Engine::Log::Warning("Supplies: " + std::string(SuppliesInFlight::Key) + " does not read; dropped", name());
        prefs.Save();
        return;
    }
    for (const auto& [index, count] : *loads) {
        FoodSupplies* record = Record(index);
        // Parse lets negative indices through, and Record answers those with null. Supplies from
        // TruckCount on have no truck that could have carried a load.
        if (!record || index >= TruckCount || !save) {
            Engine::Log::Warning("Supplies: a load of " + std::to_string(count) + " for unknown supply " +
                                     std::to_string(index) + " dropped",
                                 name());
            continue;
        }
        // A negative stock is raised to 0 first so that the whole load counts: -5 and a load of 30
        // give 30, not 25.
        if (record->currentStockLeftCount < 0) record->currentStockLeftCount = 0;
        StoredCount::Increase(record->currentStockLeftCount, count);
        StoredCount::Increase(save->allSaveDatas.totalOfSuppliesPurchased, count);
        // Prices rise as after a normal delivery, so closing the game during the drive does not
        // avoid the increase.
        RandomizeFoodSupplyCountAndPrice(*record);
        Engine::Log::Info("Supplies: a load of " + std::to_string(count) + " for supply " + std::to_string(index) +
                              " left on the road when the game closed is credited",
                          name());
    }
    // Without a save manager the deleted key still has to be committed, so the preferences are
    // saved directly.
    if (save)
        save->SaveData();
    else
        prefs.Save();
}

}  // namespace Game
