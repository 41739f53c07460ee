#pragma once
#include "engine/core/BlockRecycler.h"
#include "engine/core/Event.h"
#include "engine/core/InlineFunction.h"

namespace Engine {

// Callbacks wired by a scene builder (what a scene file binds to a button or a
// trigger) plus listeners added at run time. The wired callbacks are part of
// the object and are copied when it is instantiated (references they capture
// through Ref point into the copy); run-time listeners are not.
template <class... Args>
class SceneEvent {
public:
    // Kept inline or in recycled memory, like the lists: a prefab's copies
    // (a button on every order card) take their callbacks without allocating.
    using Function = InlineFunction<void(Args...)>;

    SceneEvent() = default;
    // The copy takes the wired callbacks (also those added during a running
    // invocation) and no listeners.
    SceneEvent(const SceneEvent& other) : persistent_(other.persistent_), listeners_(other.listeners_) {
        persistent_.insert(persistent_.end(), other.addedWhileInvoking_.begin(), other.addedWhileInvoking_.end());
    }
    SceneEvent& operator=(const SceneEvent&) = delete;

    // Wired by the builder; kept for the object's life. One added by a
    // running callback takes part from the next invocation on.
    void AddPersistent(Function fn) {
        if (invoking_ > 0) {
            addedWhileInvoking_.push_back(std::move(fn));
            return;
        }
        persistent_.push_back(std::move(fn));
    }
    std::size_t PersistentCount() const { return persistent_.size() + addedWhileInvoking_.size(); }

    Subscription AddListener(Function fn) { return listeners_.Subscribe(std::move(fn)); }
    template <class T, class M>
    void AddListener(T* owner, M method) { listeners_.Add(owner, method); }
    template <class T, class M>
    bool RemoveListener(T* owner, M method) { return listeners_.Remove(owner, method); }
    // Drops run-time listeners only; wired callbacks stay.
    void RemoveAllListeners() { listeners_.Clear(); }

    // Wired callbacks first, then listeners. The wired list is walked in place
    // rather than copied, so an invocation allocates nothing; it cannot change
    // under the walk, since additions wait until the outermost one ends.
    void Invoke(Args... args) const {
        {
            InvokingScope scope{*this};
            for (const auto& fn : persistent_)
                if (fn) fn(args...);
        }
        listeners_.Invoke(args...);
    }

private:
    struct InvokingScope {
        const SceneEvent& event;
        explicit InvokingScope(const SceneEvent& e) : event(e) { ++event.invoking_; }
        ~InvokingScope() {
            if (--event.invoking_ > 0 || event.addedWhileInvoking_.empty()) return;
            for (Function& fn : event.addedWhileInvoking_) event.persistent_.push_back(std::move(fn));
            event.addedWhileInvoking_.clear();
        }
    };

    mutable RecycledVector<Function> persistent_;
    mutable RecycledVector<Function> addedWhileInvoking_;
    mutable int invoking_ = 0;
    Event<Args...> listeners_;
};

}  // namespace Engine
