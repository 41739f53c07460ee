#pragma once
#include <array>
#include <cstddef>
#include <memory>

namespace Engine {

// Recycles the memory of finished tweens, so a game that keeps starting
// short tweens stops allocating once the pool has grown to its busiest
// moment. Blocks are kept by size class; larger ones go to the heap. The
// pool lives as long as any tween made from it (the allocator holds it).
class TweenPool {
public:
    TweenPool() = default;
    TweenPool(const TweenPool&) = delete;
    TweenPool& operator=(const TweenPool&) = delete;
    ~TweenPool();

    void* Allocate(std::size_t bytes);
    void Deallocate(void* block, std::size_t bytes) noexcept;

    // Blocks held for reuse (for tests).
    std::size_t FreeBlocks() const;

private:
    static constexpr std::size_t Granule = 16;
    static constexpr std::size_t Classes = 64;  // blocks up to 1 KiB

    struct FreeBlock {
        FreeBlock* next;
    };
    std::array<FreeBlock*, Classes> free_{};
};

// Standard allocator over a shared pool, for std::allocate_shared.
template <class T>
class TweenAllocator {
public:
    using value_type = T;

    explicit TweenAllocator(std::shared_ptr<TweenPool> pool) : pool_(std::move(pool)) {}
    template <class U>
    TweenAllocator(const TweenAllocator<U>& other) : pool_(other.pool_) {}

    T* allocate(std::size_t n) { return static_cast<T*>(pool_->Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { pool_->Deallocate(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const TweenAllocator<U>& other) const {
        return pool_ == other.pool_;
    }

private:
    template <class U>
    friend class TweenAllocator;
    std::shared_ptr<TweenPool> pool_;
};

}  // namespace Engine
