/*
 * Recycles elements through two lists, the idle stack and those in use. Get moves an element from
 * the first to the second, creating one when the stack is empty, and Release moves it back or
 * destroys it. Derived classes decide how elements are made and destroyed and may hook both moves.
 */
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/modules/foundation/IObjectPool.h"

namespace Lumora {

namespace Detail {

// An engine object handle reads empty once its object was destroyed.
template <class T>
bool IsGone(const T&) {
    // Fallback for plain types, which cannot tell that they were destroyed; the more specialized
    // overloads below win for handles.
    return false;
}
template <class U>
bool IsGone(const Engine::Ref<U>& element) {
    return !element;
}
template <class U>
bool IsGone(const std::shared_ptr<U>& element) {
    return !element;
}

}  // namespace Detail

// Keeps released elements for reuse. `Count` counts the elements made (less
// those found destroyed when taken, and reset by Clear); `MaximumInactiveElements`
// 0 keeps any number.
template <class T>
class BaseObjectPool : public IObjectPool<T> {
public:
    std::uint32_t MaximumInactiveElements = 0;

    T Get() override {
        // Repeats until a usable element turns up. With two idle handles, both destroyed
        // elsewhere, two passes drop them and lower the count by 2, and the third creates a new
        // one.
        for (;;) {
            T element;
            if (stack_.empty()) {
                element = CreateElement();
                ++count_;
            } else {
                element = std::move(stack_.back());
                stack_.pop_back();
                if (Detail::IsGone(element)) {
                    --count_;
                    continue;
                }
            }
            objectsInUse_.push_back(element);
            OnObjectTaken(element);
            return element;
        }
    }

    void Release(const T& element) override {
        auto it = std::find(objectsInUse_.begin(), objectsInUse_.end(), element);
        // An element not in use here is ignored, so a second release of the same one cannot put it
        // on the stack twice.
        if (it == objectsInUse_.end()) return;
        T released = std::move(*it);
        objectsInUse_.erase(it);
        // With a maximum of 2 and two already idle, 2 < 2 fails and the released element is
        // destroyed.
        const bool room = MaximumInactiveElements == 0 || stack_.size() < MaximumInactiveElements;
        if (room && !Detail::IsGone(released)) {
            stack_.push_back(released);
            OnObjectReturned(released);
            return;
        }
        // The return hook also runs for an element about to be destroyed, which may already read
        // empty.
        OnObjectReturned(released);
        DestroyElement(released);
    }

    // Destroys idle elements only; those in use stay tracked and can still be released into the
    // pool.
    void Clear() override {
        while (!stack_.empty()) {
            T element = std::move(stack_.back());
            stack_.pop_back();
            DestroyElement(element);
        }
        count_ = 0;
    }

    // The size is a target for idle elements, not a number to add: with 2 idle, Populate(5)
    // creates 3 and Populate(1) none. MaximumInactiveElements is not consulted, and no hook runs.
    void Populate(std::int32_t size) override {
        while (static_cast<std::int32_t>(stack_.size()) < size) {
            stack_.push_back(CreateElement());
            ++count_;
        }
    }

    std::int32_t Count() const override { return count_; }
    std::int32_t Active() const override { return static_cast<std::int32_t>(objectsInUse_.size()); }
    std::int32_t Inactive() const override { return static_cast<std::int32_t>(stack_.size()); }

protected:
    virtual T CreateElement() = 0;
    virtual void DestroyElement(T& element) = 0;
    virtual void OnObjectTaken(T&) {}
    virtual void OnObjectReturned(T&) {}

private:
    std::vector<T> stack_;
    std::vector<T> objectsInUse_;
    std::int32_t count_ = 0;
};

}  // namespace Lumora
