/*
 * Hides the real type of a callable behind raw bytes and a pointer to a static table of functions
 * that know that type. The constructor chooses where the callable lives and which table fits;
 * calling, copying, moving and destroying then go through the table. A null ops_ is the sole mark
 * of emptiness, so it is set only once storage_ holds a finished callable and cleared when that
 * callable is gone.
 */
#pragma once
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/BlockRecycler.h"

namespace Engine {

template <class Signature, std::size_t Capacity = 48>
class InlineFunction;

namespace Detail {
// Singles out std::function, whose objects can be empty and so need a test before being stored.
template <class T>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};
}  // namespace Detail

// A copyable callable like std::function, for the callbacks the engine keeps
// by the thousand (tween callbacks, delayed calls, event handlers, waits). A
// callable of up to Capacity bytes (a few handles and values) is kept inside;
// a larger one in recycled memory, so storing callbacks frame after frame
// allocates nothing once the game has warmed up. Empty when made from an
// empty std::function or a null pointer.
template <class R, class... A, std::size_t Capacity>
class InlineFunction<R(A...), Capacity> {
public:
    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}
    // Excluding InlineFunction itself keeps copies and moves on the constructors below, instead of
    // wrapping one function inside another.
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> && std::is_invocable_r_v<R, std::decay_t<F>&, A...>)
    InlineFunction(F&& f) {
        using Fn = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn>) {
            if (f == nullptr) return;
        } else if constexpr (Detail::IsStdFunction<Fn>::value) {
            if (!f) return;
        }
        if constexpr (Fits<Fn>) {
            ::new (static_cast<void*>(storage_)) Fn(std::forward<F>(f));
            ops_ = &InlineOps<Fn>;
        } else {
            void* block = Detail::RecycledAllocate(sizeof(Fn));
            // If the callable's constructor throws, this object's destructor will not run, so the
            // block has to be given back here.
            try {
                ::new (block) Fn(std::forward<F>(f));
            } catch (...) {
                Detail::RecycledFree(block, sizeof(Fn));
                throw;
            }
            *reinterpret_cast<void**>(storage_) = block;
            ops_ = &OutsideOps<Fn>;
        }
    }

    InlineFunction(const InlineFunction& other) {
        if (other.ops_ == nullptr) return;
        other.ops_->copy(other.storage_, storage_);
        ops_ = other.ops_;
    }
    InlineFunction(InlineFunction&& other) noexcept {
        if (other.ops_ == nullptr) return;
        other.ops_->move(other.storage_, storage_);
        // The move has already destroyed the source's callable; clearing its ops_ keeps its
        // destructor from destroying it again.
        ops_ = std::exchange(other.ops_, nullptr);
    }
    InlineFunction& operator=(const InlineFunction& other) {
        if (this != &other) {
            // Copying may throw, so it goes into a local first; on failure the target still has
            // its old callable.
            InlineFunction copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            if (other.ops_ != nullptr) {
                other.ops_->move(other.storage_, storage_);
                ops_ = std::exchange(other.ops_, nullptr);
            }
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    ~InlineFunction() { Reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }
    bool operator==(std::nullptr_t) const noexcept { return ops_ == nullptr; }

    // Const in the manner of std::function: the callable itself may change its state, and a
    // mutable lambda keeps it between calls. It runs in place, so this function must not be reset
    // or reassigned until the call returns.
    R operator()(A... args) const {
        if (ops_ == nullptr) throw std::bad_function_call();
        return ops_->invoke(const_cast<unsigned char*>(storage_), std::forward<A>(args)...);
    }

    void Reset() noexcept {
        if (ops_ == nullptr) return;
        ops_->destroy(storage_);
        ops_ = nullptr;
    }

private:
    struct Ops {
        // Takes references so that by-value arguments are forwarded on without another copy at
        // this step.
        R (*invoke)(void* storage, A&&... args);
        void (*copy)(const void* from, void* to);
        void (*move)(void* from, void* to) noexcept;  // leaves `from` destroyed
        void (*destroy)(void* storage) noexcept;
    };

    // A callable that may throw when moved goes outside whatever its size, because the move entry
    // is noexcept and an outside move just hands over a pointer.
    template <class Fn>
    static constexpr bool Fits = sizeof(Fn) <= Capacity && alignof(Fn) <= alignof(std::max_align_t) &&
                                 std::is_nothrow_move_constructible_v<Fn>;

    // The copy entry is part of each table, so a move-only callable does not compile even if it is
    // never copied.
    template <class Fn>
    static constexpr Ops InlineOps{
        [](void* s, A&&... args) -> R { return std::invoke(*static_cast<Fn*>(s), std::forward<A>(args)...); },
        [](const void* from, void* to) { ::new (to) Fn(*static_cast<const Fn*>(from)); },
        [](void* from, void* to) noexcept {
            ::new (to) Fn(std::move(*static_cast<Fn*>(from)));
            static_cast<Fn*>(from)->~Fn();
        },
        [](void* s) noexcept { static_cast<Fn*>(s)->~Fn(); },
    };

    template <class Fn>
    static Fn* Outside(const void* s) {
        return static_cast<Fn*>(*static_cast<void* const*>(s));
    }
    // Here storage_ holds the block's address: a copy makes a new block with its own callable,
    // while a move passes on the address and allocates nothing.
    template <class Fn>
    static constexpr Ops OutsideOps{
        [](void* s, A&&... args) -> R { return std::invoke(*Outside<Fn>(s), std::forward<A>(args)...); },
        [](const void* from, void* to) {
            void* block = Detail::RecycledAllocate(sizeof(Fn));
            try {
                ::new (block) Fn(*Outside<Fn>(from));
            } catch (...) {
                Detail::RecycledFree(block, sizeof(Fn));
                throw;
            }
            *static_cast<void**>(to) = block;
        },
        [](void* from, void* to) noexcept { *static_cast<void**>(to) = *static_cast<void**>(from); },
        [](void* s) noexcept {
            Fn* fn = Outside<Fn>(s);
            fn->~Fn();
            // The size must be the one the block was requested with.
            Detail::RecycledFree(fn, sizeof(Fn));
        },
    };

    // Never smaller than a pointer, since an outside callable keeps its block's address here: a
    // Capacity of 1 still gives 8 bytes on a 64-bit platform.
    alignas(std::max_align_t) unsigned char storage_[Capacity < sizeof(void*) ? sizeof(void*) : Capacity];
    const Ops* ops_ = nullptr;
};

// The engine's plain callback.
using Callback = InlineFunction<void()>;

}  // namespace Engine
