#pragma once
// Counts every heap allocation of the benchmark program that includes it
// (include it from exactly one source file of the program).
#include <atomic>
#include <cstdlib>
#include <new>

namespace Bench {
inline std::atomic<long long> allocations{0};
}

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
