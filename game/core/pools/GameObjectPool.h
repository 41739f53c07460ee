#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Game {

// A borrow-and-return pool of objects: idle objects are handed out last in,
// first out, new ones are made on demand, a returned object is reset and
// kept while fewer than `maxSize` are idle and destroyed beyond that.
class GameObjectPool {
public:
    struct Actions {
        std::function<Engine::GameObject&()> create;
        std::function<void(Engine::GameObject&)> onGet;
        std::function<void(Engine::GameObject&)> onRelease;
        std::function<void(Engine::GameObject&)> onDestroy;
    };

    GameObjectPool(std::string name, Actions actions, bool collectionCheck, std::size_t defaultCapacity,
                   std::size_t maxSize);

    Engine::GameObject& Get();
    // False (with an error logged) when the object is already idle in this
    // pool; an object is released at most once per borrow.
    bool Release(Engine::GameObject& object);
    // Idle objects still alive.
    std::size_t CountInactive() const;
    // Objects this pool made that are still alive, idle or out on loan
    // (however they ended: given back and destroyed, or destroyed where they were).
    std::size_t CountAll();
    std::size_t maxSize() const { return maxSize_; }

private:
    std::string name_;
    Actions actions_;
    bool collectionCheck_;
    std::size_t maxSize_;
    std::vector<Engine::Ref<Engine::GameObject>> idle_;
    std::vector<Engine::Ref<Engine::GameObject>> made_;
    // Dead handles are swept from made_ when it has doubled since the last sweep.
    std::size_t madeAfterSweep_ = 0;
};

}  // namespace Game
