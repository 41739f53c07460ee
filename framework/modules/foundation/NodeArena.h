#pragma once
#include <cstddef>
#include <memory>
#include <memory_resource>
#include <type_traits>
#include <utility>

namespace Lumora {

// The blocks one parsed document's nodes are carved from, instead of a heap
// allocation per node. Every node made through an ArenaAllocator holds the
// arena, so a leaf or subtree that outlives its document stays valid; the
// blocks go with the last node. Only the parse allocates from it, on one thread.
class NodeArena {
public:
    explicit NodeArena(std::size_t initialBytes) : resource_(initialBytes) {}
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

    void* Allocate(std::size_t bytes, std::size_t alignment) { return resource_.allocate(bytes, alignment); }

private:
    std::pmr::monotonic_buffer_resource resource_;
};

// For std::allocate_shared: memory from the arena, never given back one by one.
template <class T>
class ArenaAllocator {
public:
    using value_type = T;

    explicit ArenaAllocator(std::shared_ptr<NodeArena> arena) noexcept : arena_(std::move(arena)) {}
    template <class U>
    ArenaAllocator(const ArenaAllocator<U>& other) noexcept : arena_(other.arena_) {}

    T* allocate(std::size_t n) { return static_cast<T*>(arena_->Allocate(n * sizeof(T), alignof(T))); }
    void deallocate(T*, std::size_t) noexcept {}

    template <class U>
    bool operator==(const ArenaAllocator<U>& other) const noexcept {
        return arena_ == other.arena_;
    }

private:
    template <class U>
    friend class ArenaAllocator;
    std::shared_ptr<NodeArena> arena_;
};

// A container allocator that takes from an arena when given one and from the
// heap otherwise. A container moved into another takes its allocator along,
// and a copy is always on the heap. The owner keeps the arena alive.
template <class T>
class ArenaOrHeapAllocator {
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using propagate_on_container_copy_assignment = std::false_type;

    ArenaOrHeapAllocator() noexcept = default;
    explicit ArenaOrHeapAllocator(NodeArena* arena) noexcept : arena_(arena) {}
    template <class U>
    ArenaOrHeapAllocator(const ArenaOrHeapAllocator<U>& other) noexcept : arena_(other.arena_) {}

    T* allocate(std::size_t n) {
        return arena_ != nullptr ? static_cast<T*>(arena_->Allocate(n * sizeof(T), alignof(T))) : std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (arena_ == nullptr) std::allocator<T>().deallocate(p, n);
    }
    ArenaOrHeapAllocator select_on_container_copy_construction() const noexcept { return {}; }
    bool InArena() const noexcept { return arena_ != nullptr; }

    template <class U>
    bool operator==(const ArenaOrHeapAllocator<U>& other) const noexcept {
        return arena_ == other.arena_;
    }

private:
    template <class U>
    friend class ArenaOrHeapAllocator;
    NodeArena* arena_ = nullptr;
};

}  // namespace Lumora
