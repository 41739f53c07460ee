#pragma once
#include <cstdint>
#include <memory>

namespace Engine {

namespace Detail {

// Whatever a Subscription can disconnect from.
class SubscriptionSource {
public:
    virtual ~SubscriptionSource() = default;
    virtual void Disconnect(std::uint64_t id) = 0;
};

}  // namespace Detail

// Scoped connection to an event: destroying it (or calling Reset) removes the
// handler. Safe to outlive the event. Release() keeps the handler connected
// for the rest of the event's life.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<Detail::SubscriptionSource> source, std::uint64_t id)
        : source_(std::move(source)), id_(id) {}
    Subscription(Subscription&& other) noexcept : source_(std::move(other.source_)), id_(other.id_) { other.id_ = 0; }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            source_ = std::move(other.source_);
            id_ = other.id_;
            other.id_ = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (id_ != 0) {
            if (auto source = source_.lock()) source->Disconnect(id_);
        }
        source_.reset();
        id_ = 0;
    }
    void Release() {
        source_.reset();
        id_ = 0;
    }
    bool Connected() const { return id_ != 0 && !source_.expired(); }

private:
    std::weak_ptr<Detail::SubscriptionSource> source_;
    std::uint64_t id_ = 0;
};

}  // namespace Engine
