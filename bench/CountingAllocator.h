#pragma once

// Counts every heap allocation of the program: operator new ends in malloc, and so do the C libraries'.
// Include it in exactly one source of a benchmark program.
#include <atomic>
#include <cstddef>

namespace bench {
inline std::atomic<long> allocations{0};
} // namespace bench

// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" void* __libc_malloc(std::size_t size) noexcept;
extern "C" void* malloc(std::size_t size) noexcept {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
