#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Ring pools of effect objects by tag (reward labels, confetti, bursts). All
// copies are made when the scene starts; a spawn hands out the oldest copy
// of the tag whether or not it is still showing, so nothing is created or
// given back while the game runs.
class ObjectPooling : public Engine::Component {
public:
    // Overwritten by every new instance.
    static inline ObjectPooling* Instance = nullptr;

    struct Pool {
        std::string tag;
        Engine::Ref<Engine::GameObject> prefab;
        std::int32_t size = 0;
    };

    // A first-in-first-out queue that never changes length: the head is
    // taken and goes straight back to the tail.
    struct Ring {
        std::vector<Engine::Ref<Engine::GameObject>> objects;
        std::size_t head = 0;
        std::size_t prefabIndex = 0;
    };

    std::vector<Pool> pools;
    std::map<std::string, Ring, std::less<>> poolDictionary;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The oldest object of the tag, active, at the position and rotation
    // (parent and scale as they were); null, with "Pool with tag<tag>Does'nt
    // exists" logged, for a tag that has no pool.
    Engine::GameObject* SpawnFromPool(std::string_view tag, Engine::Vector3 position, Engine::Quaternion rotation);

private:
    void BuildPools();
    Engine::GameObject& MakeCopy(const Engine::GameObject& prefab);
};

}  // namespace Game
