#pragma once
#include <array>
#include <cstddef>
#include <memory>

namespace Engine {

// Recycles the memory of short-lived engine records (tweens, delayed calls),
// so a game that keeps making them stops allocating once the pool has grown
// to its busiest moment. Blocks are kept by size class; larger ones go to
// the heap. The pool lives as long as anything made from it (the allocator
// holds it). Main thread only.
class BlockPool {
public:
    BlockPool() = default;
    // Holds at most `maxHeldBytes` of freed blocks; beyond that a freed block
    // goes back to the heap (a thread that only frees what others made must
    // not hoard it).
    explicit BlockPool(std::size_t maxHeldBytes) : maxHeld_(maxHeldBytes) {}
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    ~BlockPool();

    void* Allocate(std::size_t bytes);
    void Deallocate(void* block, std::size_t bytes) noexcept;

    // Blocks held for reuse (for tests).
    std::size_t FreeBlocks() const;
    // What Allocate takes from the heap for a block of `bytes`, so a block
    // made elsewhere with this size may be given to the pool.
    static std::size_t HeapBytes(std::size_t bytes);

private:
    static constexpr std::size_t Granule = 16;
    static constexpr std::size_t Classes = 256;  // blocks up to 4 KiB

    struct FreeBlock {
        FreeBlock* next;
    };
    std::array<FreeBlock*, Classes> free_{};
    std::size_t held_ = 0;
    std::size_t maxHeld_ = static_cast<std::size_t>(-1);
};

// Standard allocator over a shared pool, for std::allocate_shared.
template <class T>
class PoolAllocator {
public:
    using value_type = T;

    explicit PoolAllocator(std::shared_ptr<BlockPool> pool) : pool_(std::move(pool)) {}
    template <class U>
    PoolAllocator(const PoolAllocator<U>& other) : pool_(other.pool_) {}

    T* allocate(std::size_t n) { return static_cast<T*>(pool_->Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { pool_->Deallocate(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const PoolAllocator<U>& other) const {
        return pool_ == other.pool_;
    }

private:
    template <class U>
    friend class PoolAllocator;
    std::shared_ptr<BlockPool> pool_;
};

}  // namespace Engine
