#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <memory_resource>
#include <type_traits>

namespace Lumora {

// The blocks one parsed document's nodes and entry lists are carved from,
// instead of a heap allocation each. Every block handed out holds the arena,
// so a leaf or subtree that outlives its document stays valid, and the arena
// goes with the last block given back. Only the parse takes blocks, on one
// thread; they may be given back on any.
class NodeArena {
public:
    // A new arena, held once by the caller until it calls Release.
    static NodeArena* Create(std::size_t initialBytes) { return new NodeArena(initialBytes); }
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

    void* Allocate(std::size_t bytes, std::size_t alignment) {
        holders_.fetch_add(1, std::memory_order_relaxed);
        return resource_.allocate(bytes, alignment);
    }
    // A block given back, or the creator letting go; the last one frees the arena.
    void Release() noexcept {
        if (holders_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }

private:
    explicit NodeArena(std::size_t initialBytes) : resource_(initialBytes) {}
    ~NodeArena() = default;

    std::atomic<std::size_t> holders_{1};
    std::pmr::monotonic_buffer_resource resource_;
};

// Takes from an arena when given one and from the heap otherwise; for
// std::allocate_shared and containers. A container moved into another takes
// its allocator along; a copy is always on the heap.
template <class T>
class ArenaAllocator {
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using propagate_on_container_copy_assignment = std::false_type;

    ArenaAllocator() noexcept = default;
    explicit ArenaAllocator(NodeArena* arena) noexcept : arena_(arena) {}
    template <class U>
    ArenaAllocator(const ArenaAllocator<U>& other) noexcept : arena_(other.arena_) {}

    T* allocate(std::size_t n) {
        return arena_ != nullptr ? static_cast<T*>(arena_->Allocate(n * sizeof(T), alignof(T))) : std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (arena_ != nullptr) arena_->Release();
        else std::allocator<T>().deallocate(p, n);
    }
    ArenaAllocator select_on_container_copy_construction() const noexcept { return {}; }
    bool InArena() const noexcept { return arena_ != nullptr; }

    template <class U>
    bool operator==(const ArenaAllocator<U>& other) const noexcept {
        return arena_ == other.arena_;
    }

private:
    template <class U>
    friend class ArenaAllocator;
    NodeArena* arena_ = nullptr;
};

}  // namespace Lumora
