/*
 * Copies the spawn time-out from the scene data onto the world's CustomerSpawner, and logs an
 * error when there is no spawner to receive it.
 */
#include "game/scene/SpawningSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/json/RecordJson.h"
#include "engine/log/Log.h"
#include "game/customers/CustomerSpawner.h"
#include "game/scene/SceneDataFile.h"

namespace Game {
namespace {

struct SpawnerData {
    float spawnTimeOut = 0.0f;
    ENGINE_FIELDS(SpawnerData, spawnTimeOut)
};

struct SpawningSection {
    SpawnerData spawner;
    ENGINE_FIELDS(SpawningSection, spawner)
};

}  // namespace

void SpawningSceneBuilder::Build(Engine::Scene& scene, const SceneDataFile& file) {
    Engine::World& world = scene.world();
    SpawningSection data;
    // The result is not tested, so data without a spawner value hands over the struct's default of
    // 0.
    file.ReadSection("customers", data);
    if (CustomerSpawner* spawner = world.FindObjectOfType<CustomerSpawner>(true)) {
        spawner->spawnTimeOut = data.spawner.spawnTimeOut;
    } else {
        Engine::Log::Error("Spawning: the scene has no customer spawner; no customers come");
    }
}

}  // namespace Game
