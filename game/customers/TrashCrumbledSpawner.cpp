/*
 * Instantiates the configured prop at a given point under this spawner; callers must be ready for
 * null when no prop is set.
 */
#include "game/customers/TrashCrumbledSpawner.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace Game {

Engine::GameObject* TrashCrumbledSpawner::SpawnTrashObject(const Engine::Transform& point) {
    Engine::GameObject* prop = trashObject.Get();
    if (!prop) {
        Engine::Log::Error("Trash spawner " + name() + " has no prop to place");
        return nullptr;
    }
    return &world().Instantiate(*prop, point.position(), point.rotation(), &transform());
}

}  // namespace Game
