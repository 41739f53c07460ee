/*
 * Keeps the packaging stock as a stored number and shows it as a pile of pooled pieces. The record
 * is loaded and mended once, then the pile is built at the first tutorial call or active worker.
 * Purchases travel with the drone and come back through FillSupply, which credits them and lets
 * the worker containers refill; GrabSupply takes pieces off again. The stock may exceed the pile,
 * which shows at most 40 pieces, so packagingMaterials must not be read as the stock. Changes to
 * the record are saved as they happen.
 */
#include "game/kitchen/packaging/StorageRoomManager.h"

#include "engine/core/World.h"
#include "engine/json/RecordJson.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/text/CompositeFormat.h"
#include "engine/time/RoutineWaits.h"
#include "game/core/pools/GenericObjectPooling.h"
#include "game/core/save/StoredCount.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/KitchenTapRule.h"
#include "game/kitchen/packaging/PackagingDrone.h"
#include "game/kitchen/packaging/StorageRoomUiManager.h"
#include "game/kitchen/packaging/WorkerSupplyContainer.h"
#include "game/kitchen/packing/PackagingWorker.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game {
namespace {

void Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Show(const Engine::Ref<Engine::Transform>& transform, bool shown) {
    if (transform) transform->gameObject().SetActive(shown);
}

// A record from an older or damaged store: nine counts, none below 0.
void Mend(StorageRoomData& data) {
    const auto expected = static_cast<std::size_t>(StorageRoomData::ContainerCount);
    auto& counts = data.currentSupplyInWorkerStack;
    if (counts.size() != expected) {
        Engine::Log::Warning("StorageData holds " + std::to_string(counts.size()) + " container counts, not " +
                             std::to_string(expected) + "; padded or cut");
        // Missing entries get 1, the same as a first-run container: a list of seven gains two
        // containers with one piece each, and a longer list loses its tail.
        counts.resize(expected, 1);
    }
    if (data.currentSupplyinMainStack < 0) {
        Engine::Log::Warning("StorageData: negative stock " + std::to_string(data.currentSupplyinMainStack) +
                             " read as 0");
        data.currentSupplyinMainStack = 0;
    }
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] >= 0) continue;
        Engine::Log::Warning("StorageData: negative count in container " + std::to_string(i) + " read as 0");
        counts[i] = 0;
    }
}

}  // namespace

void StorageRoomManager::Awake() {
    if (Instance == nullptr) Instance = this;
    // SpawnSupplyInStart may have loaded the record before this ran. Loading again would replace
    // the record that the pile was built from.
    if (!loaded_) LoadData();
    // A worker hired later needs the room as much as the tutorials do.
    workerActivated_ = PackagingWorker::OnPackingWorkerActivated.Subscribe([this](PackagingWorker&) {
        // A second instance also subscribes, but only the registered one may build a pile.
        if (Instance == this) SpawnSupplyInStart();
    });
}

// Workers shown while the scene was built woke before this manager did.
void StorageRoomManager::Start() {
    if (IsSupplySpawnedInStart) return;
    for (PackagingWorker* worker : world().FindObjectsOfType<PackagingWorker>()) {
        if (!worker->isActiveAndEnabled()) continue;
        // One active worker is enough, since the pile is built for the whole room and only once.
        SpawnSupplyInStart();
        return;
    }
}

void StorageRoomManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the instance in use.
    if (Instance == this) Instance = nullptr;
}

void StorageRoomManager::LoadData() {
    loaded_ = true;
    Engine::Prefs& prefs = world().prefs();
    storageRoomData = StorageRoomData{};
    const std::string text = prefs.GetString(StorageDataKey);
    if (!text.empty()) {
        // Parsing goes into a separate record, so a failure halfway leaves the first-run values
        // untouched.
        StorageRoomData read;
        if (auto result = Engine::Json::FromJson(text, read); result.Ok()) {
            storageRoomData = std::move(read);
        } else {
            // Keep the player's text and play from the first-run record; the
            // key itself is only rewritten at the next change.
            Engine::Log::Error("StorageData does not read (" + result.error + "); kept as " +
                                   std::string(CorruptStorageDataKey) + ", starting from the first-run record",
                               name());
            prefs.SetString(CorruptStorageDataKey, text);
            prefs.Save();
        }
    }
    Mend(storageRoomData);

    // A load that was still in the air when the game closed.
    const std::int32_t inFlight = prefs.GetInt(StorageDataInFlightKey, 0);
    // The key is removed before the credit, and the save inside SaveData then writes both changes.
    // With 12 in stock and 30 in the air, the next start has 42 and no key left to credit again.
    if (prefs.HasKey(StorageDataInFlightKey)) prefs.DeleteKey(StorageDataInFlightKey);
    if (inFlight > 0) {
        Engine::Log::Info("Packaging material: " + std::to_string(inFlight) + " pieces of an undelivered load credited",
                          name());
        StoredCount::Increase(storageRoomData.currentSupplyinMainStack, inFlight);
        SaveData();
    } else if (inFlight < 0) {
        Engine::Log::Warning("StorageDataInFlight: negative count dropped", name());
        prefs.Save();
    }
}

void StorageRoomManager::SaveData() {
    Engine::Prefs& prefs = world().prefs();
    // Written into a kept buffer: a worker's every grab saves, and steady frames allocate nothing.
    saveText_.clear();
    Engine::Json::AppendJson(storageRoomData, saveText_);
    prefs.SetString(StorageDataKey, std::string_view(saveText_));
    prefs.Save();
}

// Zero or less removes the key. When there is no key to remove, it returns without a needless
// save.
void StorageRoomManager::SetSupplyInFlight(std::int32_t count) {
    Engine::Prefs& prefs = world().prefs();
    if (count > 0)
        prefs.SetInt(StorageDataInFlightKey, count);
    else if (prefs.HasKey(StorageDataInFlightKey))
        prefs.DeleteKey(StorageDataInFlightKey);
    else
        return;
    prefs.Save();
}

void StorageRoomManager::SpawnSupplyInStart() {
    if (IsSupplySpawnedInStart) return;
    if (!loaded_) LoadData();
    // Set before the pile is built, so a call arriving during the steps below can't build it
    // twice.
    IsSupplySpawnedInStart = true;
    // Only the pile is capped: a stock of 65 shows 40 pieces, while the counter still reads 65.
    SpawnSupply(std::clamp(storageRoomData.currentSupplyinMainStack, 0, MAX_VISUAL_CAPACITY_MAIN_STACK));
    UpdateSupplyGroundUi();
    Show(unlimitedSupplyCanvas, true);
    Show(packagingRoom, true);
    Show(MainSupplyContainer, true);
    if (drone) drone->gameObject().SetActive(true);
}

// Adds pieces at topPointer and raises it by offset after each one, so it always marks the place
// of the next piece. GrabSupply lowers it by the same step; changing one without the other would
// leave gaps or overlaps. Callers may pass zero or a negative count, which adds nothing. If the
// pool gives no piece, the pile just stays shorter than the stock.
void StorageRoomManager::SpawnSupply(std::int32_t count) {
    GenericObjectPooling* pools = GenericObjectPooling::instance;
    if (count <= 0) return;
    if (!pools || !MainSupplyContainer || !topPointer) {
        Engine::Log::Error("Packaging material: no pool or pile anchors, pile not shown", name());
        return;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        Engine::GameObject* piece = pools->GetObject(PoolType::PackagingMaterial);
        if (!piece) return;
        piece->transform().SetParent(MainSupplyContainer.Get(), false);
        piece->transform().SetLocalPosition(topPointer->localPosition());
        piece->SetActive(true);
        Engine::Vector3 top = topPointer->localPosition();
        top.y += offset;
        topPointer->SetLocalPosition(top);
        packagingMaterials.emplace_back(*piece);
    }
}

void StorageRoomManager::UpdateSupplyGroundUi() {
    const bool empty = storageRoomData.currentSupplyinMainStack <= 0;
    Show(exclamationMark, empty);
    // Shown and hidden again when empty, hidden with stock: it ends hidden.
    Show(defaultCardboard, false);
    if (uiGlowController) {
        if (empty)
            uiGlowController->StartGlow();
        else
            uiGlowController->StopGlow();
    }
    // One of the two events goes out on every call, not only when the stock turns empty or full,
    // so listeners must cope with repeats.
    if (empty)
        OnStackEmpty.Invoke();
    else
        OnGetSupply.Invoke();
    if (countText)
        countText->SetText(isUnlimitedSupplyActive ? std::string(InfiniteText)
                                                   : std::to_string(storageRoomData.currentSupplyinMainStack));
}

void StorageRoomManager::FillSupply(std::int32_t newSupplyCount) {
    if (newSupplyCount <= 0) return;
    const auto onPile = static_cast<std::int32_t>(packagingMaterials.size());
    // With 35 pieces on the pile and 20 delivered, only 5 are added to the pile, but the stock
    // grows by all 20. The other 15 appear later, as GrabSupply makes room.
    SpawnSupply(std::min(MAX_VISUAL_CAPACITY_MAIN_STACK - onPile, newSupplyCount));
    StoredCount::Increase(storageRoomData.currentSupplyinMainStack, newSupplyCount);
    // PurchaseSupply locks the button while the drone flies, and this opens it on delivery. During
    // the unlimited offer it stays locked until the countdown ends.
    if (areaInteractableButton && !isUnlimitedSupplyActive) areaInteractableButton->SetInteractable(true);
    SaveData();
    // The containers are checked only after the credit, so they see the new pile and stock.
    CheckWorkerContainerAndRefill();
    Show(unlimitedSupplyCanvas, true);
    UpdateSupplyGroundUi();
}

// Hands over pieces from the top of the pile, limited by what is visible, not by the stock, and
// then tops the pile up again. With a stock of 50 and 40 shown, taking 3 leaves 47 and 37, and 3
// new pieces bring the pile back to 40. With 10 in both, taking 1 leaves 9 in both and nothing is
// added.
std::int32_t StorageRoomManager::GrabSupply(std::int32_t count, WorkerSupplyContainer& container) {
    count = std::clamp(count, 0, static_cast<std::int32_t>(packagingMaterials.size()));
    for (std::int32_t i = 0; i < count; ++i) {
        // The reference moves to the container's list, so a piece is never listed in the pile and
        // in a container at once.
        container.containSupplyList.push_back(std::move(packagingMaterials.back()));
        packagingMaterials.pop_back();
        if (topPointer) {
            Engine::Vector3 top = topPointer->localPosition();
            top.y -= offset;
            topPointer->SetLocalPosition(top);
        }
    }
    // During the unlimited offer the stock is left alone, so the refill below replaces what was
    // taken.
    if (!isUnlimitedSupplyActive) storageRoomData.currentSupplyinMainStack -= count;
    UpdateSupplyGroundUi();
    SaveData();
    const std::int32_t stock = storageRoomData.currentSupplyinMainStack;
    if (stock != 0)
        SpawnSupply(std::min(stock, MAX_VISUAL_CAPACITY_MAIN_STACK) -
                    static_cast<std::int32_t>(packagingMaterials.size()));
    return count;
}

Engine::Vector3 StorageRoomManager::StackTopPosition() const {
    return topPointer ? topPointer->position() : transform().position();
}

void StorageRoomManager::UpdateSupplyWorkSatckCount(std::int32_t index, std::int32_t count) {
    auto& counts = storageRoomData.currentSupplyInWorkerStack;
    if (index < 0 || static_cast<std::size_t>(index) >= counts.size()) {
        Engine::Log::Error("Packaging material: no container " + std::to_string(index), name());
        return;
    }
    // The container's count is stored apart from the main stock, which GrabSupply has already
    // reduced; it must not be subtracted here again.
    counts[static_cast<std::size_t>(index)] = std::max(count, 0);
    SaveData();
    UpdateSupplyGroundUi();
}

void StorageRoomManager::SpawnSupplyInPackagingStack(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= workerSupplyContainers.size() ||
        !workerSupplyContainers[static_cast<std::size_t>(index)]) {
        Engine::Log::Error("Packaging material: no container " + std::to_string(index), name());
        return;
    }
    WorkerSupplyContainer& container = *workerSupplyContainers[static_cast<std::size_t>(index)];
    const auto& counts = storageRoomData.currentSupplyInWorkerStack;
    // The scene may wire more containers than the record has counts; those start from 0.
    const std::int32_t stored = static_cast<std::size_t>(index) < counts.size() ? counts[static_cast<std::size_t>(index)] : 0;
    // The container goes on from what it held when the game closed.
    if (stored > 0 && container.containSupplyList.empty()) container.SpawnSupply(stored);
    container.CheckForSupplyLeft();
}

void StorageRoomManager::CheckWorkerContainerAndRefill() {
    for (const auto& container : workerSupplyContainers) {
        // A refill under way lets its worker pack when it is done.
        if (container && container->isActiveAndEnabled() && !container->IsFilling()) container->CheckForSupplyLeft();
    }
}

void StorageRoomManager::OpenPackagingSupplyPanel() {
    if (KitchenTapRule::EndedADrag() || FTUEManager::StepShown()) return;
    if (StorageRoomUiManager* panel = StorageRoomUiManager::Instance)
        panel->OpenPanel();
    else
        Engine::Log::Warning("Packaging material: no purchase panel", name());
}

// Starts a delivery for material that is already paid for; no price is taken here. With a drone,
// the stock grows only when FillSupply runs at the drop.
void StorageRoomManager::PurchaseSupply(std::int32_t amount) {
    if (amount <= 0) return;
    if (drone) {
        drone->GotoPickupSupply(amount);
    } else {
        // Paid for: without a drone the load is credited at once.
        Engine::Log::Error("Packaging material: no drone, load credited at once", name());
        FillSupply(amount);
    }
    Show(unlimitedSupplyCanvas, false);
    // Locked only when there is a drone, because its delivery unlocks the button again. Without
    // one the credit has already happened, and nothing later in the purchase would unlock it.
    if (areaInteractableButton && drone) areaInteractableButton->SetInteractable(false);
    if (StorageRoomUiManager* panel = StorageRoomUiManager::Instance) panel->ClosePanel();
    OnGetSupply.Invoke();
}

void StorageRoomManager::ActivateUnlimitedSupply() {
    // Set before FillSupply, which reads it to keep the button locked and to show the infinity
    // sign instead of a number.
    isUnlimitedSupplyActive = true;
    if (areaInteractableButton) areaInteractableButton->SetInteractable(false);
    // These 40 pieces are added to the real stock and remain after the offer ends.
    FillSupply(MAX_VISUAL_CAPACITY_MAIN_STACK);
    // Activating again during a countdown replaces it, so the time starts over at 300 seconds and
    // two countdowns never run together.
    StopRoutine(unilimitedSupplyCoroutine);
    unilimitedSupplyCoroutine = StartRoutine(UnlimitedSupplyCountdown());
}

// Runs the offer in one-second steps and undoes its effects at the end. The remaining time lives
// only in this routine and is not stored.
Engine::Routine StorageRoomManager::UnlimitedSupplyCountdown() {
    if (unlimitedButton) unlimitedButton->gameObject().SetActive(false);
    Show(timerParent, true);
    float remaining = UNLIMITED_SUPPLY_MAX_TIME;
    while (remaining > 0.0f) {
        if (progressBar) progressBar->SetFillAmount(remaining / UNLIMITED_SUPPLY_MAX_TIME);
        // At 125 seconds left the text reads 02:05 and the bar stands at 125/300, about 0.42. Both
        // parts are floored so that formatting can't round the minutes up.
        if (timerText)
            timerText->SetText(Engine::TextFormat::FormatComposite("{0:00}:{1:00}", std::floor(remaining / 60.0f),
                                                                   std::floor(std::fmod(remaining, 60.0f))));
        co_await Engine::Seconds(1.0f);
        remaining -= 1.0f;
    }
    if (progressBar) progressBar->SetFillAmount(0.0f);
    // Cleared before the button is unlocked; from here on grabs reduce the stock again.
    isUnlimitedSupplyActive = false;
    if (areaInteractableButton) areaInteractableButton->SetInteractable(true);
    if (unlimitedButton) unlimitedButton->gameObject().SetActive(true);
    Show(timerParent, false);
}

}  // namespace Game
