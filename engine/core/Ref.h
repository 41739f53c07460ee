#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/core/Object.h"

namespace Engine {

// Thrown when a member is reached through an empty or dead Ref.
class MissingReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Weak handle to a game object, a component or an interface implemented by a
// component. Reads as empty once the target has been destroyed (freed at the
// end of the frame it was destroyed in). Copies made while an object is being
// instantiated point into the clone, as the engine's templates expect.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Assign(target); }
    Ref(T& target) { Assign(&target); }
    Ref(const Ref& other) : line_(Detail::RemapLifeline(other.line_)), offset_(other.offset_) {}
    Ref(Ref&& other) noexcept = default;
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) {
        U* source = other.Get();
        if (source == nullptr) return;
        T* converted = source;
        line_ = Detail::RemapLifeline(other.line_);
        offset_ = reinterpret_cast<const char*>(converted) - reinterpret_cast<const char*>(other.line_->target);
    }
    Ref& operator=(const Ref& other) {
        line_ = Detail::RemapLifeline(other.line_);
        offset_ = other.offset_;
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept = default;
    Ref& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }

    // The target, or null when unset or destroyed.
    T* Get() const {
        if (!line_ || line_->target == nullptr) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(line_->target) + offset_);
    }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        line_.reset();
        offset_ = 0;
    }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <class U>
    friend class Ref;

    void Assign(T* target) {
        if (target == nullptr) return;
        const Object* object;
        if constexpr (std::is_base_of_v<Object, T>) {
            object = static_cast<const Object*>(target);
        } else {
            object = dynamic_cast<const Object*>(target);
            if (object == nullptr) throw std::invalid_argument("Ref: target is not an engine object");
        }
        line_ = Detail::RemapLifeline(object->lifeline());
        offset_ = reinterpret_cast<const char*>(target) - reinterpret_cast<const char*>(object);
    }
    T& Checked() const {
        T* p = Get();
        if (p == nullptr) throw MissingReferenceError("The object behind this reference has been destroyed or was never set");
        return *p;
    }

    std::shared_ptr<Lifeline> line_;
    std::ptrdiff_t offset_ = 0;
};

}  // namespace Engine
