/*
 * Keeps one portion of food in the production registry's list and ends its life. Start adds it to
 * the list for its food type; the need checks compare that type with the current drive-thru or
 * drone order. Packing hides the dish, plays the box animation and then runs the caller's action.
 * A portion that completes its last carousel pass frees its slot, leaves the list and is
 * destroyed.
 */
#include "game/kitchen/Food.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "game/core/pools/ObjectPooling.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/ICarouselFoodMover.h"

#include <algorithm>
#include <cmath>

namespace Game {

// A copy is a new portion: what the template carries, none of its history.
Food::Food(const Food& other)
    : Component(other),
      foodType(other.foodType),
      foodLevel(other.foodLevel),
      lid(other.lid),
      box(other.box),
      foodBitePieces(other.foodBitePieces),
      fullFoodMesh(other.fullFoodMesh),
      stackTopPoint(other.stackTopPoint),
      driveThruManager(other.driveThruManager),
      droneDeliveryManager(other.droneDeliveryManager),
      packAnim(other.packAnim) {}

void Food::Start() { AddToFoodList(); }

void Food::AddToFoodList() {
    FoodProductionManager* registry = FoodProductionManager::Instance();
    if (!registry) return;
    if (auto* list = registry->FoodList(foodType)) list->emplace_back(this);
}

void Food::RemoveFoodFromFoodList() {
    FoodProductionManager* registry = FoodProductionManager::Instance();
    if (!registry) return;
    auto* list = registry->FoodList(foodType);
    if (!list) return;
    // Entries are matched by object, not by food type, so only this portion is removed. If it is
    // not listed, nothing changes.
    auto found = std::find_if(list->begin(), list->end(), [this](const Engine::Ref<Food>& f) { return f.Get() == this; });
    if (found != list->end()) list->erase(found);
}

bool Food::NeededBy(const Order* order) const {
    if (!order) return false;
    // The first line with this food type decides: a count of 0 there answers false without looking
    // at later lines.
    for (const FoodOrder& line : order->foodOrders)
        if (line.foodType == foodType) return line.foodCount > 0;
    return false;
}

bool Food::CheckThisFoodNeededForDriveThru() const {
    const IDriveThruOrderWindow* window = driveThruManager.Get();
    return window && window->HasCurrentCarInDriveThru() && NeededBy(window->currentOrderCopy());
}

bool Food::CheckThisFoodNeededForDroneDelivery() const {
    const IDroneOrderWindow* drones = droneDeliveryManager.Get();
    return drones && drones->HasCurrentDrone() && NeededBy(drones->currentOrderCopy());
}

void Food::EnablePackingFoodAnimation(float animtime, Engine::Callback OnFoodPackAction) {
    if (Engine::GameObject* dish = fullFoodMesh.Get()) dish->SetActive(false);
    Engine::Animator* pack = packAnim.Get();
    if (!pack) {
        Engine::Log::Warning("Food " + name() + " has no packing model; packed at once");
        if (OnFoodPackAction) OnFoodPackAction();
        return;
    }
    pack->gameObject().SetActive(true);
    onPacked_ = std::move(OnFoodPackAction);
    // Old handlers are removed first, so packing again leaves one handler and not two that react
    // to the same event.
    pack->RemoveEventHandlers("PackingComplete");
    pack->OnEvent("PackingComplete", [self = Engine::Ref<Food>(this)](const Engine::AnimationEvent&) {
        Food* food = self.Get();
        if (!food || !food->onPacked_) return;
        // The action is moved out and the member cleared before the call. The action may then
        // start another packing without its new callback being wiped, and a repeated event finds
        // nothing to run.
        auto action = std::move(food->onPacked_);
        food->onPacked_ = nullptr;
        action();
    });
    const float length = pack->ClipLength(PackState);
    // The speed fits the clip into the wanted time: a 2 s clip with animtime 0.5 plays at 4. A
    // zero, negative or non-finite animtime falls back to the clip length, which gives speed 1.
    const float seconds = std::isfinite(animtime) && animtime > 0.0f ? animtime : length;
    pack->SetFloat("PackSpeed", seconds > 0.0f ? length / seconds : 1.0f);
    pack->Play(PackState, 0.0f);
}

void Food::CheckThisFoodCompleteItsLoops() {
    const std::int32_t taken = loopCount_;
    ++loopCount_;
    // The count before this pass is compared, so passes one to four see 0 to 3 and return, and the
    // fifth sees 4. Testing for equality keeps a sixth call from ending the item twice.
    if (taken != MaxLoops - 1) return;
    if (auto* mover = GetComponent<ICarouselFoodMover>()) mover->ClearDiningAreaFoodSlot();
    PlayPoof();
    RemoveFoodFromFoodList();
    world().Destroy(gameObject());
}

void Food::PlayPoof() {
    ObjectPooling* pools = ObjectPooling::Instance;
    if (!pools) return;
    Engine::GameObject* poof = pools->SpawnFromPool(PoofPoolTag, transform().position(), Engine::Quaternion::identity());
    if (!poof) return;
    if (auto* burst = poof->GetComponentInChildren<Engine::ParticleSystem>(true)) burst->Play();
}

}  // namespace Game
