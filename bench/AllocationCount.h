#pragma once

// Every allocation of the program counted, so that a loop can show it allocates nothing: the
// global operator new and delete replaced. A program has one replacement, so only the one source
// file of a benchmark program includes this.

#include <atomic>
#include <cstdlib>
#include <new>

namespace benchalloc {
inline std::atomic<long> allocations{0};

// The allocations so far.
inline long Count() {
    return allocations.load();
}
}  // namespace benchalloc

// Kept out of line: inlined into a caller, g++ sees malloc's pointer reach the replaced delete's
// free and warns of a mismatch that is none (every pointer of operator new goes back through free).
[[gnu::noinline]] void* operator new(std::size_t size) {
    benchalloc::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
