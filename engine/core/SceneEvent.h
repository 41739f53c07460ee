#pragma once
#include <functional>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {

// Callbacks wired by a scene builder (what a scene file binds to a button or a
// trigger) plus listeners added at run time. The wired callbacks are part of
// the object and are copied when it is instantiated (references they capture
// through Ref point into the copy); run-time listeners are not.
template <class... Args>
class SceneEvent {
public:
    using Function = std::function<void(Args...)>;

    // Wired by the builder; kept for the object's life.
    void AddPersistent(Function fn) { persistent_.push_back(std::move(fn)); }
    std::size_t PersistentCount() const { return persistent_.size(); }

    Subscription AddListener(Function fn) { return listeners_.Subscribe(std::move(fn)); }
    template <class T, class M>
    void AddListener(T* owner, M method) { listeners_.Add(owner, method); }
    template <class T, class M>
    bool RemoveListener(T* owner, M method) { return listeners_.Remove(owner, method); }
    // Drops run-time listeners only; wired callbacks stay.
    void RemoveAllListeners() { listeners_.Clear(); }

    // Wired callbacks first, then listeners, each over a snapshot.
    void Invoke(Args... args) const {
        auto wired = persistent_;
        for (const auto& fn : wired)
            if (fn) fn(args...);
        listeners_.Invoke(args...);
    }

private:
    std::vector<Function> persistent_;
    Event<Args...> listeners_;
};

}  // namespace Engine
