/*
 * Batch helpers that move or copy scene objects. Three of them walk the same object list and skip
 * its empty entries, while the arrow slots are built from this component's own transform. Nothing
 * records an earlier run, so calling a helper again moves the objects further or adds more copies.
 */
#include "game/core/devtools/EditorButtonTool.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"

#include <string>

namespace Game {

void EditorButtonTool::ChangePositions() {
    for (const auto& object : objs) {
        if (!object) continue;
        Engine::Transform& at = object->transform();
        // The step follows the object's own facing, so objects turned differently move in
        // different directions.
        at.SetPosition(at.position() + at.forward() * ForwardStep);
    }
}

void EditorButtonTool::InstantiateSeatNavMeshExclude() {
    const Engine::GameObject* original = instantiatableObject.Get();
    if (original == nullptr) {
        Engine::Log::Error("EditorButtonTool has no object to copy", name());
        return;
    }
    for (const auto& object : objs) {
        if (!object) continue;
        Engine::GameObject& copy = world().Instantiate(*original, &object->transform());
        copy.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        copy.transform().SetLocalRotation(Engine::Quaternion::identity());
        copy.SetName("Seat Nav Mesh Exclude");
    }
}

void EditorButtonTool::InstantiateQueueArrowSlot() {
    const Engine::GameObject* original = instantiatableObject.Get();
    if (original == nullptr) {
        Engine::Log::Error("EditorButtonTool has no object to copy", name());
        return;
    }
    Engine::Transform* previous = nullptr;
    for (int number = 1; number <= ArrowSlotCount; ++number) {
        Engine::GameObject& copy = world().Instantiate(*original, &transform());
        Engine::Transform& at = copy.transform();
        // The first slot keeps the position Instantiate gave it. Each later one sits ArrowSpacing
        // lower in local x than the slot before, so the third is two spacings from the first.
        if (previous != nullptr) {
            Engine::Vector3 local = previous->localPosition();
            local.x -= ArrowSpacing;
            at.SetLocalPosition(local);
            at.SetLocalRotation(previous->rotation());
        }
        copy.SetName("Customer Queue Arrow Slot (" + std::to_string(number) + ")");
        previous = &at;
    }
}

void EditorButtonTool::MoveArrowCubes() {
    for (const auto& object : objs) {
        if (!object) continue;
        Engine::Transform& at = object->transform();
        Engine::Vector3 local = at.localPosition();
        // The shift is along local x, whichever way the object itself faces.
        local.x += ArrowCubeStep;
        at.SetLocalPosition(local);
    }
}

}  // namespace Game
