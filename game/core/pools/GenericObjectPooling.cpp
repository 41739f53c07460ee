/*
 * Builds one GameObjectPool per configured type in Awake, supplying the actions that copy, reset
 * and destroy items. GetObject and ReleseObject then look the pool up by type, so a borrower must
 * return an item under the type it was taken from; nothing here checks that they match.
 */
#include "game/core/pools/GenericObjectPooling.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"

#include <string>

namespace Game {
namespace {

std::string TypeName(PoolType type) { return "pool type " + std::to_string(static_cast<int>(type)); }

}  // namespace

void GenericObjectPooling::Awake() {
    instance = this;
    BuildPools();
}

void GenericObjectPooling::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GenericObjectPooling::BuildPools() {
    for (PoolData& data : allPoolsData) {
        // A broken entry is reported and skipped; the other pools are still made.
        if (poolDictionary.contains(data.poolType)) {
            Engine::Log::Error(TypeName(data.poolType) + " is set up twice; the later one is skipped", name());
            continue;
        }
        if (!data.prefab) {
            Engine::Log::Error(TypeName(data.poolType) + " has no template; it is skipped", name());
            continue;
        }
        // Held weakly, so the release action does not rely on a bare pointer to this transform.
        Engine::Ref<Engine::Transform> home(transform());
        Engine::Ref<Engine::GameObject> prefab = data.prefab;
        GameObjectPool::Actions actions;
        actions.create = [this, prefab]() -> Engine::GameObject& {
            return world().Instantiate(*prefab, &transform());
        };
        actions.onRelease = [home](Engine::GameObject& object) {
            object.SetActive(false);
            // Scale is reset after the reparenting, so one is the scale under this parent.
            object.transform().SetParent(home.Get());
            object.transform().SetPositionAndRotation(Engine::Vector3{}, Engine::Quaternion::identity());
            object.transform().SetLocalScale(Engine::Vector3::one());
        };
        actions.onDestroy = [](Engine::GameObject& object) { object.world().Destroy(object); };
        // The true turns on the double-release check, on which the false result of ReleseObject
        // for an item already back depends.
        data.pool = std::make_shared<GameObjectPool>(TypeName(data.poolType), std::move(actions), true,
                                                     DefaultCapacity, MaxIdle);
        // The entry is copied, so the pool has to be set before this; both copies then share it,
        // and an earlier copy would hold a null pool.
        poolDictionary.emplace(data.poolType, data);
    }
}

Engine::GameObject* GenericObjectPooling::GetObject(PoolType type) {
    auto found = poolDictionary.find(type);
    // A new copy dereferences the template, so a lost one blocks borrowing even while idle items
    // remain. Returning does not need it and still works.
    if (found == poolDictionary.end() || !found->second.prefab) {
        Engine::Log::Error("No pool for " + TypeName(type), name());
        return nullptr;
    }
    return &found->second.pool->Get();
}

bool GenericObjectPooling::ReleseObject(PoolType type, Engine::GameObject& object) {
    auto found = poolDictionary.find(type);
    if (found == poolDictionary.end()) {
        Engine::Log::Error("No pool for " + TypeName(type) + " to take " + object.name() + " back", name());
        return false;
    }
    return found->second.pool->Release(object);
}

}  // namespace Game
