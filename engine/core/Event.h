#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/InlineFunction.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace Engine {

namespace Detail {

struct NoLock {
    void lock() {}
    void unlock() {}
};

// Multicast delegate with the semantics of a C# event:
// - handlers run in the order added; duplicates are allowed and run twice;
// - Remove(owner, &T::Method) / Remove(fn) drops the last matching handler;
// - Invoke runs over a snapshot, so a handler may add or remove handlers
//   (itself included) without the others being skipped or run twice;
// - an exception from a handler stops the invocation and reaches the caller.
// A handler bound to an engine object (component) is skipped once that object
// is destroyed, instead of calling into freed memory.
// Copying an event gives an empty one: subscriptions belong to one instance.
template <class Mutex, class... Args>
class BasicEvent {
public:
    using Function = InlineFunction<void(Args...)>;

    // A locked event makes its core at once: creating it lazily would race.
    BasicEvent() {
        if constexpr (!std::is_same_v<Mutex, NoLock>) core_ = std::make_shared<Core>();
    }
    BasicEvent(const BasicEvent&) : BasicEvent() {}
    BasicEvent& operator=(const BasicEvent&) { return *this; }
    BasicEvent(BasicEvent&&) noexcept = default;
    BasicEvent& operator=(BasicEvent&&) noexcept = default;

    // Adds a handler; it stays until the returned subscription ends.
    Subscription Subscribe(Function fn) {
        auto& core = GetCore();
        Handler h;
        h.fn = std::move(fn);
        std::uint64_t id = core.Append(std::move(h));
        return Subscription(std::weak_ptr<SubscriptionSource>(core_), id);
    }

    // Adds a handler that stays until removed by identity or Clear().
    void Add(Function fn) {
        Handler h;
        h.fn = std::move(fn);
        GetCore().Append(std::move(h));
    }

    // `+=` of a member function: removable with Remove(owner, method).
    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    void Add(T* owner, M method) {
        if (owner == nullptr) throw std::invalid_argument("Event::Add: owner is null");
        Handler h;
        h.fn = [owner, method](Args... args) { std::invoke(method, owner, std::forward<Args>(args)...); };
        SetIdentity(h, owner, method);
        if constexpr (std::is_base_of_v<Object, T>) h.ownerLife = static_cast<const Object*>(owner)->lifeline();
        GetCore().Append(std::move(h));
    }

    // `+=` of a free or static function.
    void Add(void (*fn)(Args...)) {
        if (fn == nullptr) throw std::invalid_argument("Event::Add: function is null");
        Handler h;
        h.fn = fn;
        SetIdentity(h, static_cast<const void*>(nullptr), fn);
        GetCore().Append(std::move(h));
    }

    // `-=`: removes the last handler added with this owner and member.
    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    bool Remove(T* owner, M method) {
        if (!core_) return false;
        Handler key;
        SetIdentity(key, owner, method);
        return core_->RemoveLast(key);
    }

    bool Remove(void (*fn)(Args...)) {
        if (!core_) return false;
        Handler key;
        SetIdentity(key, static_cast<const void*>(nullptr), fn);
        return core_->RemoveLast(key);
    }

    void Invoke(Args... args) const {
        if (!core_) return;
        auto snapshot = core_->Snapshot();
        if (!snapshot) return;
        bool sawDead = false;
        for (const Handler& h : *snapshot) {
            if (h.ownerLife && h.ownerLife->target == nullptr) {
                sawDead = true;
                continue;
            }
            h.fn(args...);
        }
        if (sawDead && core_) core_->PurgeDead();
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    // The handlers of this moment as one callable: later subscriptions and
    // removals do not change what it runs (a destroyed owner is still skipped).
    Function Snapshot() const {
        std::shared_ptr<const List> list = core_ ? core_->Snapshot() : nullptr;
        return [list](Args... args) {
            if (!list) return;
            for (const Handler& h : *list) {
                if (h.ownerLife && h.ownerLife->target == nullptr) continue;
                h.fn(args...);
            }
        };
    }

    void Clear() {
        if (core_) core_->Clear();
    }
    std::size_t Count() const { return core_ ? core_->Count() : 0; }
    bool Empty() const { return Count() == 0; }

private:
    using Identity = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Handler {
        std::uint64_t id = 0;
        Function fn;
        bool hasIdentity = false;
        const std::type_info* type = nullptr;
        const void* owner = nullptr;
        Identity method{};
        std::shared_ptr<Lifeline> ownerLife;

        bool SameIdentity(const Handler& o) const {
            return hasIdentity && o.hasIdentity && owner == o.owner && *type == *o.type && method == o.method;
        }
    };
    // Lists and handlers in recycled memory: objects subscribe and leave all game long.
    using List = std::vector<Handler, RecyclingAllocator<Handler>>;
    static std::shared_ptr<List> MakeList() { return std::allocate_shared<List>(RecyclingAllocator<List>()); }

    template <class T, class M>
    static void SetIdentity(Handler& h, T* owner, M method) {
        static_assert(sizeof(M) <= sizeof(Identity), "member pointer too large");
        h.hasIdentity = true;
        h.owner = static_cast<const void*>(owner);
        h.type = &typeid(M);
        std::memcpy(h.method.data(), &method, sizeof(M));
    }

    // The list is copy-on-write: invocation holds the current vector, changes
    // build a new one, so invoking never allocates.
    class Core : public SubscriptionSource {
    public:
        std::uint64_t Append(Handler h) {
            std::lock_guard lock(mutex_);
            h.id = ++nextId_;
            auto next = MakeList();
            if (list_) {
                next->reserve(list_->size() + 1);
                next->assign(list_->begin(), list_->end());
            }
            next->push_back(std::move(h));
            std::uint64_t id = next->back().id;
            list_ = std::move(next);
            return id;
        }
        bool RemoveLast(const Handler& key) {
            return RemoveWhere([&](const Handler& h) { return h.SameIdentity(key); }, true);
        }
        void Disconnect(std::uint64_t id) override {
            RemoveWhere([id](const Handler& h) { return h.id == id; }, true);
        }
        void PurgeDead() {
            RemoveWhere([](const Handler& h) { return h.ownerLife && h.ownerLife->target == nullptr; }, false);
        }
        std::shared_ptr<const List> Snapshot() const {
            std::lock_guard lock(mutex_);
            return list_;
        }
        void Clear() {
            std::lock_guard lock(mutex_);
            list_.reset();
        }
        std::size_t Count() const {
            std::lock_guard lock(mutex_);
            return list_ ? list_->size() : 0;
        }

    private:
        template <class Pred>
        bool RemoveWhere(Pred pred, bool lastOnly) {
            std::lock_guard lock(mutex_);
            if (!list_) return false;
            auto next = MakeList();
            bool removed = false;
            if (lastOnly) {
                std::size_t found = list_->size();
                for (std::size_t i = list_->size(); i-- > 0;) {
                    if (pred((*list_)[i])) {
                        found = i;
                        break;
                    }
                }
                if (found == list_->size()) return false;
                next->reserve(list_->size() - 1);
                for (std::size_t i = 0; i < list_->size(); ++i)
                    if (i != found) next->push_back((*list_)[i]);
                removed = true;
            } else {
                for (const Handler& h : *list_) {
                    if (pred(h)) removed = true;
                    else next->push_back(h);
                }
                if (!removed) return false;
            }
            list_ = std::move(next);
            return removed;
        }

        mutable Mutex mutex_;
        std::shared_ptr<const List> list_;
        std::uint64_t nextId_ = 0;
    };

    Core& GetCore() {
        if (!core_) core_ = std::make_shared<Core>();
        return *core_;
    }

    std::shared_ptr<Core> core_;
};

}  // namespace Detail

// Main-thread event.
template <class... Args>
using Event = Detail::BasicEvent<Detail::NoLock, Args...>;

// Event that may be raised and subscribed from any thread; handlers run on the
// raising thread, outside the lock.
template <class... Args>
using SyncEvent = Detail::BasicEvent<std::mutex, Args...>;

}  // namespace Engine
