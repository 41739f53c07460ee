#pragma once

namespace Engine {

class Collider;

// Implemented by components that want to know when a trigger volume on their
// object and another collider start or stop overlapping. Both objects of the
// pair are told; only enabled components of active objects receive the calls.
class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
};

}  // namespace Engine
