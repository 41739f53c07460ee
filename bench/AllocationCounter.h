#pragma once
// Counts the program's heap allocations, for the allocations-per-frame
// figures. Include from exactly one source file of a benchmark program: it
// replaces the global operator new.
//
// To find where a measured stretch allocates, run the benchmark with
// BENCH_ALLOC_STACKS=N: the stacks of its first N allocations (at most
// MaxStacks; with BENCH_ALLOC_STACKS_EVERY=K, of every Kth one) go to standard error as "exe(+0xOFFSET)" frames, which
// `addr2line -Cfipe exe OFFSET...` names in a build with debug info.
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace Bench {

inline std::atomic<long long> allocations{0};

inline long long AllocationCount() { return allocations.load(std::memory_order_relaxed); }

// Fixed storage: recording must not allocate itself.
struct AllocationStacks {
    static constexpr int MaxStacks = 64;
    static constexpr int MaxDepth = 40;
    void* frames[MaxStacks][MaxDepth];
    int depth[MaxStacks];
    std::size_t size[MaxStacks];
    std::atomic<int> wanted{0};
    std::atomic<int> taken{0};
    std::atomic<long long> seen{0};
    long long every = 1;
};

inline AllocationStacks allocationStacks;
inline thread_local bool recordingStack = false;
// Set on a thread while it runs what the measured program is not (the
// autoplay, which plays the part of a person): its allocations go uncounted.
inline thread_local bool countingPaused = false;

// Leaves the allocations made in its lifetime on this thread out of the count.
struct UncountedScope {
    bool was = countingPaused;
    UncountedScope() { countingPaused = true; }
    ~UncountedScope() { countingPaused = was; }
    UncountedScope(const UncountedScope&) = delete;
    UncountedScope& operator=(const UncountedScope&) = delete;
};

inline void RecordAllocationStack(std::size_t size) {
    AllocationStacks& s = allocationStacks;
    if (recordingStack || s.taken.load(std::memory_order_relaxed) >= s.wanted.load(std::memory_order_relaxed)) return;
    if (s.seen.fetch_add(1, std::memory_order_relaxed) % s.every != 0) return;
    const int slot = s.taken.fetch_add(1, std::memory_order_relaxed);
    if (slot >= s.wanted.load(std::memory_order_relaxed)) return;
    recordingStack = true;
    s.depth[slot] = backtrace(s.frames[slot], AllocationStacks::MaxDepth);
    s.size[slot] = size;
    recordingStack = false;
}

// Starts recording the stacks of the next allocations, as many as
// BENCH_ALLOC_STACKS asks; without it, records nothing.
inline void StartRecordingAllocationStacks() {
    const char* env = std::getenv("BENCH_ALLOC_STACKS");
    int wanted = env ? std::atoi(env) : 0;
    if (wanted <= 0) return;
    if (wanted > AllocationStacks::MaxStacks) wanted = AllocationStacks::MaxStacks;
    void* warm[1];
    backtrace(warm, 1);  // the first call loads the unwinder, which allocates
    const char* every = std::getenv("BENCH_ALLOC_STACKS_EVERY");
    allocationStacks.every = every && std::atoll(every) > 0 ? std::atoll(every) : 1;
    allocationStacks.seen.store(0, std::memory_order_relaxed);
    allocationStacks.taken.store(0, std::memory_order_relaxed);
    allocationStacks.wanted.store(wanted, std::memory_order_relaxed);
}

// Stops recording and writes what was recorded to standard error.
inline void PrintAllocationStacks() {
    AllocationStacks& s = allocationStacks;
    const int wanted = s.wanted.exchange(0, std::memory_order_relaxed);
    int taken = s.taken.load(std::memory_order_relaxed);
    if (taken > wanted) taken = wanted;
    for (int i = 0; i < taken; ++i) {
        std::fprintf(stderr, "allocation %d: %zu bytes\n", i, s.size[i]);
        std::fflush(stderr);
        backtrace_symbols_fd(s.frames[i], s.depth[i], STDERR_FILENO);
    }
}

}  // namespace Bench

// The replaced pair below is matched, but g++ sees malloc/free through the
// inlined calls and warns falsely.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (!Bench::countingPaused) {
        Bench::allocations.fetch_add(1, std::memory_order_relaxed);
        Bench::RecordAllocationStack(size);
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
