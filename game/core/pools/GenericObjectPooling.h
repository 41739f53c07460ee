#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/pools/GameObjectPool.h"
#include "game/core/pools/PoolType.h"

#include <map>
#include <memory>
#include <vector>

namespace Game {

// Borrow-and-return pools of stackable items by PoolType (raw supplies,
// packaging boxes, drink cups). Copies are made on demand under this
// object; a returned item is hidden, put back under this object at the
// origin with scale one, and kept while fewer than 100 are idle.
class GenericObjectPooling : public Engine::Component {
public:
    // Overwritten by every new instance.
    static inline GenericObjectPooling* instance = nullptr;

    static constexpr std::size_t DefaultCapacity = 50;
    static constexpr std::size_t MaxIdle = 100;

    struct PoolData {
        Engine::Ref<Engine::GameObject> prefab;
        PoolType poolType = PoolType::BurgerSupply;
        std::shared_ptr<GameObjectPool> pool;
    };

    std::vector<PoolData> allPoolsData;
    std::map<PoolType, PoolData> poolDictionary;

    void Awake() override;
    void OnDestroy() override;

    // An idle item (inactive) or a new copy (with its template's active
    // state); null, with an error logged, for a type that has no pool.
    Engine::GameObject* GetObject(PoolType type);
    // Gives the item back; false when refused (no such pool, or the item is
    // already back in it).
    bool ReleseObject(PoolType type, Engine::GameObject& object);

private:
    void BuildPools();
};

}  // namespace Game
