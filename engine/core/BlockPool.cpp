/*
 * Keeps freed blocks on one linked list per size class: Deallocate pushes, Allocate pops, and the
 * heap serves empty lists and sizes beyond the last class. The class is worked out from the byte
 * count alone, so a block must come back with the size it was requested with.
 */
#include "engine/core/BlockPool.h"

#include <new>

namespace Engine {

namespace {
// Class index of a block size; Classes for sizes the pool does not keep.
std::size_t BlockPoolClassOf(std::size_t bytes, std::size_t granule, std::size_t classes) {
    // Sizes 1 to 16 give index 0, 17 gives 1, 4096 gives 255; 4097 gives 256, which is Classes.
    const std::size_t index = bytes == 0 ? 0 : (bytes - 1) / granule;
    return index < classes ? index : classes;
}
}  // namespace

BlockPool::~BlockPool() {
    for (FreeBlock*& head : free_) {
        while (head != nullptr) {
            // The link lies inside the block, so it is read before the block is deleted.
            FreeBlock* next = head->next;
            ::operator delete(static_cast<void*>(head));
            head = next;
        }
    }
}

void* BlockPool::Allocate(std::size_t bytes) {
    const std::size_t index = BlockPoolClassOf(bytes, Granule, Classes);
    if (index == Classes) return ::operator new(bytes);
    if (FreeBlock* block = free_[index]) {
        free_[index] = block->next;
        held_ -= (index + 1) * Granule;
        return block;
    }
    // Takes the full class size, not just `bytes`, because the block may later serve any request
    // of its class.
    return ::operator new((index + 1) * Granule);
}

void BlockPool::Deallocate(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    const std::size_t index = BlockPoolClassOf(bytes, Granule, Classes);
    if (index == Classes || held_ + (index + 1) * Granule > maxHeld_) {
        ::operator delete(block);
        return;
    }
    held_ += (index + 1) * Granule;
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = free_[index];
    free_[index] = freed;
}

std::size_t BlockPool::HeapBytes(std::size_t bytes) {
    const std::size_t index = BlockPoolClassOf(bytes, Granule, Classes);
    return index == Classes ? bytes : (index + 1) * Granule;
}

std::size_t BlockPool::FreeBlocks() const {
    std::size_t count = 0;
    for (const FreeBlock* head : free_)
        for (const FreeBlock* b = head; b != nullptr; b = b->next) ++count;
    return count;
}

}  // namespace Engine
