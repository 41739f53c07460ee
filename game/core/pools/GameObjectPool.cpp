/*
 * Lends objects from a stack of weak handles and calls the creator when no live one is left.
 * Release runs the reset action, then keeps or destroys the object. A second list holds handles to
 * what was created, for counting only.
 */
#include "game/core/pools/GameObjectPool.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <utility>

namespace Game {

GameObjectPool::GameObjectPool(std::string name, Actions actions, bool collectionCheck, std::size_t defaultCapacity,
                               std::size_t maxSize)
    : name_(std::move(name)), actions_(std::move(actions)), collectionCheck_(collectionCheck), maxSize_(maxSize) {
    idle_.reserve(std::min(defaultCapacity, maxSize));
}

Engine::GameObject& GameObjectPool::Get() {
    // An idle object destroyed by someone else is simply gone from the pool.
    while (!idle_.empty()) {
        Engine::GameObject* object = idle_.back().Get();
        idle_.pop_back();
        if (object == nullptr || object->isDestroying()) continue;
        if (actions_.onGet) actions_.onGet(*object);
        return *object;
    }
    Engine::GameObject& created = actions_.create();
    made_.emplace_back(created);
    // Sweeps first at the 17th creation; with 10 survivors, next when 37 handles are held.
    if (made_.size() > 2 * madeAfterSweep_ + 16) CountAll();
    if (actions_.onGet) actions_.onGet(created);
    return created;
}

bool GameObjectPool::Release(Engine::GameObject& object) {
    // Checked before onRelease, so a refused object is left untouched.
    if (collectionCheck_ && std::any_of(idle_.begin(), idle_.end(), [&](const auto& idle) { return idle == &object; })) {
        Engine::Log::Error("Trying to release an object that has already been released to the pool.", name_);
        return false;
    }
    if (actions_.onRelease) actions_.onRelease(object);
    // Dead handles go first, or they would use up room under maxSize_.
    std::erase_if(idle_, [](const auto& idle) { return !idle; });
    // With a limit of 100, an object returned to 99 idle ones is kept and one returned to 100 is
    // destroyed.
    if (idle_.size() < maxSize_) {
        idle_.emplace_back(object);
    } else if (actions_.onDestroy) {
        actions_.onDestroy(object);
    }
    return true;
}

std::size_t GameObjectPool::CountInactive() const {
    return static_cast<std::size_t>(std::count_if(idle_.begin(), idle_.end(), [](const auto& idle) { return bool(idle); }));
}

}  // namespace Game

namespace Game {

// Also resets the base from which Get works out its next sweep.
std::size_t GameObjectPool::CountAll() {
    std::erase_if(made_, [](const auto& made) { return !made; });
    madeAfterSweep_ = made_.size();
    return made_.size();
}

}  // namespace Game
