/*
 * Checks that freed blocks are kept for reuse only up to a limit, and that the thread's recycler
 * returns a freed block for the next request of its size class.
 */
#include "engine/core/BlockPool.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/BlockRecycler.h"

namespace {

TEST(BlockPool, HoldsNoMoreFreedBlocksThanItsLimit) {
    // A thread that only frees what another thread made must not hoard it.
    Engine::BlockPool pool(64);
    std::vector<void*> blocks;
    for (int i = 0; i < 6; ++i) blocks.push_back(::operator new(Engine::BlockPool::HeapBytes(16)));
    for (void* block : blocks) pool.Deallocate(block, 16);
    // Six blocks were freed, but 4 x 16 already reaches the limit of 64, so the last two are not
    // kept.
    EXPECT_EQ(pool.FreeBlocks(), 4u);
    void* again = pool.Allocate(16);
    EXPECT_EQ(pool.FreeBlocks(), 3u);
    pool.Deallocate(again, 16);
    EXPECT_EQ(pool.FreeBlocks(), 4u);
}

TEST(BlockPool, TheThreadRecyclerHandsBackWhatWasFreed) {
    void* first = Engine::Detail::RecycledAllocate(40);
    Engine::Detail::RecycledFree(first, 40);
    void* second = Engine::Detail::RecycledAllocate(48);  // the same size class
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(second, first);
#endif
    Engine::Detail::RecycledFree(second, 48);
}

}  // namespace
