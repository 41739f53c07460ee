#include "engine/core/BlockRecycler.h"

#include <new>

#include "engine/core/BlockPool.h"

namespace Engine::Detail {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool RecyclerBypassed = true;
#else
constexpr bool RecyclerBypassed = false;
#endif

// Enough for the busiest moment of a restaurant; a thread that frees what
// another made (a writer thread, say) keeps no more than this.
constexpr std::size_t ThreadBlockStoreBytes = 16u << 20;

struct ThreadBlockStore {
    BlockPool pool{ThreadBlockStoreBytes};
    ~ThreadBlockStore();
};

// Trivial, so it can still be read while the thread's objects are torn down.
thread_local bool threadBlockStoreGone = false;

ThreadBlockStore::~ThreadBlockStore() { threadBlockStoreGone = true; }

ThreadBlockStore* CurrentThreadBlockStore() {
    if (RecyclerBypassed || threadBlockStoreGone) return nullptr;
    thread_local ThreadBlockStore store;
    return &store;
}

}  // namespace

void* RecycledAllocate(std::size_t bytes) {
    if (ThreadBlockStore* store = CurrentThreadBlockStore()) return store->pool.Allocate(bytes);
    // Sized as the pool would, since another thread's store may take it back.
    return ::operator new(BlockPool::HeapBytes(bytes));
}

void RecycledFree(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    if (ThreadBlockStore* store = CurrentThreadBlockStore()) {
        store->pool.Deallocate(block, bytes);
        return;
    }
    ::operator delete(block);
}

}  // namespace Engine::Detail
