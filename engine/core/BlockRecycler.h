#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace Engine::Detail {

// The current thread's store of freed small blocks: game objects, components,
// their lifelines and lists take their memory from it, so a game that keeps
// creating and destroying objects stops allocating once it has reached its
// busiest moment. A block freed on another thread joins that thread's store.
// Under AddressSanitizer every block goes to the heap, so a use after free is
// still caught.
void* RecycledAllocate(std::size_t bytes);
void RecycledFree(void* block, std::size_t bytes) noexcept;

// Standard allocator over the recycler, for the engine's own lists.
template <class T>
struct RecyclingAllocator {
    using value_type = T;
    RecyclingAllocator() = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(RecycledAllocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { RecycledFree(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const RecyclingAllocator<U>&) const {
        return true;
    }
};

}  // namespace Engine::Detail

namespace Engine {

// A list in recycled memory, for lists that objects made all game long carry
// (a copied object copies them).
template <class T>
using RecycledVector = std::vector<T, Detail::RecyclingAllocator<T>>;

}  // namespace Engine
