/*
 * Copies a template object by two routes that share slotIndex: Update makes one copy per interval
 * at spline percent 0, while SpawnSlots makes one for each live old slot, taking over its pose,
 * parent and percent.
 */
#include "game/core/devtools/SlotSpawner.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"

#include <string>

namespace Game {

void SlotSpawner::Update() {
    elapsedTime += world().time().deltaTime();
    if (elapsedTime < intervalTime) return;
    // Any overshoot is dropped: with an interval of 1 s, reaching 1.3 s still starts the next wait
    // from 0.
    elapsedTime = 0.0f;
    ++slotIndex;
    const Engine::GameObject* slot = slotToSpawn.Get();
    if (slot == nullptr) {
        Engine::Log::Error("SlotSpawner has no slot to copy", name());
        return;
    }
    Engine::GameObject& copy = world().Instantiate(*slot, slot->transform().parent());
    if (auto* follower = copy.GetComponent<Engine::SplineFollower>()) follower->SetPercent(0.0);
    copy.SetName("Car Slot (" + std::to_string(slotIndex) + ")");
}

void SlotSpawner::SpawnSlots() {
    slotIndex = 0;
    const Engine::GameObject* slot = slotToSpawn.Get();
    if (slot == nullptr) {
        Engine::Log::Error("SlotSpawner has no slot to copy", name());
        return;
    }
    for (const auto& old : oldSlots) {
        // A dead reference is skipped before the counter moves, so the names stay consecutive.
        if (!old) continue;
        const Engine::Transform& at = old->transform();
        Engine::GameObject& copy = world().Instantiate(*slot, at.position(), at.rotation(), at.parent());
        if (auto* follower = copy.GetComponent<Engine::SplineFollower>()) follower->SetPercent(old->GetPercent());
        ++slotIndex;
        copy.SetName("Slot (" + std::to_string(slotIndex) + ")");
    }
}

}  // namespace Game
