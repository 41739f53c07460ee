#pragma once
// Counts the program's heap allocations, for the allocations-per-frame
// figures. Include from exactly one source file of a benchmark program: it
// replaces the global operator new.
#include <atomic>
#include <cstdlib>
#include <new>

namespace Bench {

inline std::atomic<long long> allocations{0};

inline long long AllocationCount() { return allocations.load(std::memory_order_relaxed); }

}  // namespace Bench

// The replaced pair below is matched, but g++ sees malloc/free through the
// inlined calls and warns falsely.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    Bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
