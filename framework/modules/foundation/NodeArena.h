#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

namespace Lumora {

// The blocks one parsed document's trees, packed levels and texts are carved
// from, instead of a heap allocation each. Chunks are of one fixed size chosen
// for the document, so at most one partly used chunk is wasted; a block too
// large for a chunk gets one of its own at its exact size. Every holder (a
// block handed out through Allocate, a packed level, the creator) keeps the
// arena, and it goes with the last holder. Only the parse takes blocks, on one
// thread; holders may let go on any.
class NodeArena {
public:
    // A new arena, held once by the caller until it calls Release.
    static NodeArena* Create(std::size_t chunkBytes) { return new NodeArena(chunkBytes); }
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

    // A block that holds the arena until given back with Release.
    void* Allocate(std::size_t bytes, std::size_t alignment) {
        Hold();
        return Carve(bytes, alignment);
    }
    // A block owned by whoever holds the arena already; never given back alone.
    void* Carve(std::size_t bytes, std::size_t alignment) {
        auto at = (reinterpret_cast<std::uintptr_t>(next_) + alignment - 1) & ~(std::uintptr_t{alignment} - 1);
        if (next_ != nullptr && at + bytes <= reinterpret_cast<std::uintptr_t>(end_)) {
            next_ = reinterpret_cast<char*>(at + bytes);
            return reinterpret_cast<void*>(at);
        }
        if (bytes + alignment > chunkBytes_ / 2) return NewChunk(bytes + alignment, alignment, false);
        void* block = NewChunk(chunkBytes_, alignment, true);
        next_ = static_cast<char*>(block) + bytes;
        return block;
    }
    void Hold() noexcept { holders_.fetch_add(1, std::memory_order_relaxed); }
    // A holder letting go; the last one frees the arena.
    void Release() noexcept {
        if (holders_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }

private:
    struct alignas(std::max_align_t) Chunk {
        Chunk* next;
    };

    explicit NodeArena(std::size_t chunkBytes) : chunkBytes_(chunkBytes < 256 ? 256 : chunkBytes) {}
    ~NodeArena() {
        while (chunks_ != nullptr) {
            Chunk* next = chunks_->next;
            ::operator delete(chunks_);
            chunks_ = next;
        }
    }
    // A chunk of `bytes` usable bytes; answers its first block, aligned. A
    // dedicated chunk leaves the current one in use.
    void* NewChunk(std::size_t bytes, std::size_t alignment, bool becomesCurrent) {
        auto* chunk = static_cast<Chunk*>(::operator new(sizeof(Chunk) + bytes));
        chunk->next = chunks_;
        chunks_ = chunk;
        char* data = reinterpret_cast<char*>(chunk + 1);
        auto at = (reinterpret_cast<std::uintptr_t>(data) + alignment - 1) & ~(std::uintptr_t{alignment} - 1);
        if (becomesCurrent) end_ = data + bytes;
        return reinterpret_cast<void*>(at);
    }

    std::atomic<std::size_t> holders_{1};
    std::size_t chunkBytes_;
    Chunk* chunks_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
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
    NodeArena* Arena() const noexcept { return arena_; }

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
