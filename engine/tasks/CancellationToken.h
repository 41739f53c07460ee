#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "engine/core/BlockRecycler.h"
#include "engine/core/InlineFunction.h"

namespace Engine {

// Thrown at an await of a cancelled task, or by ThrowIfCancellationRequested.
class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
};

namespace Detail {

class CancellationState {
public:
    bool IsCancellationRequested() const { return cancelled_.load(std::memory_order_acquire); }
    // Runs the callbacks on the calling thread; each one's exception is logged.
    void Cancel();
    // 0 when the callback ran at once because cancellation already happened.
    std::uint64_t Register(Callback fn);
    void Unregister(std::uint64_t id);

private:
    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;
    using Callbacks = std::map<std::uint64_t, Callback, std::less<std::uint64_t>,
                               RecyclingAllocator<std::pair<const std::uint64_t, Callback>>>;
    Callbacks callbacks_;
    std::uint64_t nextId_ = 0;
};

}  // namespace Detail

// Scoped: disposing (or destroying) it removes the callback.
class [[nodiscard]] CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<Detail::CancellationState> state, std::uint64_t id)
        : state_(std::move(state)), id_(id) {}
    CancellationRegistration(CancellationRegistration&& o) noexcept : state_(std::move(o.state_)), id_(o.id_) { o.id_ = 0; }
    CancellationRegistration& operator=(CancellationRegistration&& o) noexcept {
        if (this != &o) {
            Dispose();
            state_ = std::move(o.state_);
            id_ = o.id_;
            o.id_ = 0;
        }
        return *this;
    }
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration() { Dispose(); }

    void Dispose() {
        if (id_ != 0)
            if (auto s = state_.lock()) s->Unregister(id_);
        id_ = 0;
        state_.reset();
    }

private:
    std::weak_ptr<Detail::CancellationState> state_;
    std::uint64_t id_ = 0;
};

// Observes one CancellationTokenSource. The default token never cancels.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> state) : state_(std::move(state)) {}
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return state_ && state_->IsCancellationRequested(); }
    bool CanBeCanceled() const { return static_cast<bool>(state_); }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceledException();
    }
    // Runs fn when cancelled (at once when it already is), on the cancelling thread.
    CancellationRegistration Register(Callback fn) const {
        if (!state_) return {};
        std::uint64_t id = state_->Register(std::move(fn));
        return CancellationRegistration(state_, id);
    }

private:
    std::shared_ptr<Detail::CancellationState> state_;
};

// Thread-safe; cancelling twice is harmless.
class CancellationTokenSource {
public:
    // Recycled memory: a source is made for each timed wait.
    CancellationTokenSource()
        : state_(std::allocate_shared<Detail::CancellationState>(Detail::RecyclingAllocator<Detail::CancellationState>())) {}
    CancellationToken Token() const { return CancellationToken(state_); }
    void Cancel() { state_->Cancel(); }
    bool IsCancellationRequested() const { return state_->IsCancellationRequested(); }

private:
    std::shared_ptr<Detail::CancellationState> state_;
};

}  // namespace Engine
