/*
 * Fills a fixed ring of hidden copies per tag in Start, then serves spawns by stepping a head
 * index around the ring. Callers return nothing: an object still in use is simply taken again when
 * its turn comes. A copy destroyed elsewhere is replaced in its own slot at the next turn.
 */
#include "game/core/pools/ObjectPooling.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/core/pools/IPooledObjects.h"

#include <string>

namespace Game {

void ObjectPooling::Awake() { Instance = this; }

void ObjectPooling::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// A spawn asked for before this has run finds no tag and returns null.
void ObjectPooling::Start() { BuildPools(); }

Engine::GameObject& ObjectPooling::MakeCopy(const Engine::GameObject& prefab) {
    Engine::GameObject& copy = world().Instantiate(prefab);
    copy.SetActive(false);
    return copy;
}

void ObjectPooling::BuildPools() {
    poolDictionary.clear();
    for (std::size_t index = 0; index < pools.size(); ++index) {
        const Pool& pool = pools[index];
        // A broken entry is reported and skipped; the other pools are still made.
        if (poolDictionary.contains(pool.tag)) {
            Engine::Log::Error("Pool with tag " + pool.tag + " is set up twice; the later one is skipped", name());
            continue;
        }
        if (!pool.prefab) {
            Engine::Log::Error("Pool with tag " + pool.tag + " has no template; it is skipped", name());
            continue;
        }
        std::int32_t size = pool.size;
        // A ring needs at least one object, since SpawnFromPool indexes it and takes a remainder
        // by its length, which must not be zero.
        if (size < 1) {
            Engine::Log::Error("Pool with tag " + pool.tag + " has size " + std::to_string(size) + "; it gets 1",
                               name());
            size = 1;
        }
        Ring ring;
        // An index into pools, used later to find the template again, so the entries of pools must
        // keep their places after the build.
        ring.prefabIndex = index;
        ring.objects.reserve(static_cast<std::size_t>(size));
        for (std::int32_t i = 0; i < size; ++i) ring.objects.emplace_back(MakeCopy(*pool.prefab));
        poolDictionary.emplace(pool.tag, std::move(ring));
    }
}

Engine::GameObject* ObjectPooling::SpawnFromPool(std::string_view tag, Engine::Vector3 position,
                                                 Engine::Quaternion rotation) {
    auto found = poolDictionary.find(tag);
    if (found == poolDictionary.end()) {
        Engine::Log::Warning("Pool with tag" + std::string(tag) + "Does'nt exists", name());
        return nullptr;
    }
    Ring& ring = found->second;
    Engine::Ref<Engine::GameObject>& slot = ring.objects[ring.head];
    // Moves on before the slot is checked, so a slot that cannot be refilled does not block the
    // ring. With three objects the slots go 0, 1, 2, 0.
    ring.head = (ring.head + 1) % ring.objects.size();
    if (!slot || slot->isDestroying()) {
        // Someone destroyed a pooled copy: put a fresh one in its place.
        const Pool& pool = pools[ring.prefabIndex];
        if (!pool.prefab) {
            Engine::Log::Error("Pool with tag " + pool.tag + " lost an object and its template", name());
            return nullptr;
        }
        // The slot is a reference into the ring, so the new copy stays there for later turns.
        slot = &MakeCopy(*pool.prefab);
    }
    Engine::GameObject& object = *slot;
    object.SetActive(true);
    object.transform().SetPositionAndRotation(position, rotation);
    // Runs last, so the hook finds the object active and already at its new position and rotation.
    if (auto* hook = object.GetComponent<IPooledObjects>()) hook->onObjectSpawn();
    return &object;
}

}  // namespace Game
