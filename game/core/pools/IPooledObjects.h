#pragma once

namespace Game {

// Implemented on the root of a ring-pool object that wants to hear that it
// was handed out again.
class IPooledObjects {
public:
    virtual ~IPooledObjects() = default;
    virtual void onObjectSpawn() = 0;
};

}  // namespace Game
