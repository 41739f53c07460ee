#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/BlockRecycler.h"
#include "engine/core/InlineFunction.h"

namespace Engine {

class Component;
class RoutineScheduler;

namespace Detail {

enum class RoutineWait : std::uint8_t { None, Frames, ScaledSeconds, RealSeconds, EndOfFrame, Until, While };

struct RoutineEntry;

}  // namespace Detail

// A C++20 coroutine driven by the world's frame loop and owned by a component.
// Write it as a function returning Routine that co_awaits waits (see
// RoutineWaits.h) or other routines:
//
//   Engine::Routine Blink() { for (;;) { co_await Engine::Seconds(0.5f); Toggle(); } }
//   StartRoutine(Blink());
//
// A routine object does nothing until started (or awaited by a running
// routine); the first step then runs at once, up to its first wait.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        Detail::RoutineEntry* entry = nullptr;
        std::coroutine_handle<> parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        // Routines start and end all game long; their frames reuse memory.
        static void* operator new(std::size_t bytes) { return Detail::RecycledAllocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept { Detail::RecycledFree(frame, bytes); }
    };

    // Awaiting a routine runs it as a child; the parent resumes when it ends,
    // and an exception from the child is rethrown in the parent.
    struct ChildAwaiter {
        Handle child;
        explicit ChildAwaiter(Handle h) : child(h) {}
        ChildAwaiter(ChildAwaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
        ChildAwaiter(const ChildAwaiter&) = delete;
        ChildAwaiter& operator=(const ChildAwaiter&) = delete;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume();
        ~ChildAwaiter() {
            if (child) child.destroy();
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    ChildAwaiter operator co_await() && { return ChildAwaiter(std::exchange(handle_, {})); }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

namespace Detail {

// Book-keeping of one started routine (the outermost frame and the innermost
// frame currently suspended).
struct RoutineEntry {
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    Routine root;
    std::coroutine_handle<> top;
    RoutineWait wait = RoutineWait::None;
    double until = 0.0;
    std::int64_t frame = 0;
    std::uint64_t epoch = 0;
    InlineFunction<bool()> predicate;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

// Records the wait of a routine that is suspending at `h`.
void SuspendRoutine(RoutineEntry& entry, std::coroutine_handle<> h, RoutineWait wait, double amount,
                    InlineFunction<bool()> predicate);

}  // namespace Detail

// Weak handle to a started routine; stopping a finished one is harmless.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<Detail::RoutineEntry> entry) : entry_(std::move(entry)) {}
    bool IsRunning() const {
        auto e = entry_.lock();
        return e && !e->finished && !e->stopped;
    }
    explicit operator bool() const { return IsRunning(); }
    // The same started routine (also after it ended).
    bool operator==(const RoutineHandle& other) const {
        return !entry_.owner_before(other.entry_) && !other.entry_.owner_before(entry_);
    }

private:
    friend class RoutineScheduler;
    std::weak_ptr<Detail::RoutineEntry> entry_;
};

}  // namespace Engine
