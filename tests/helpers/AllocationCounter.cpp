#include "tests/helpers/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::uint64_t> allocations{0};
std::atomic<std::size_t> largest_bytes{0};
std::atomic<std::size_t> limit_bytes{0};

// Counts the request; false when it is above the limit.
bool Admit(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t seen = largest_bytes.load(std::memory_order_relaxed);
    while (size > seen && !largest_bytes.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
    }
    const std::size_t limit = limit_bytes.load(std::memory_order_relaxed);
    return limit == 0 || size <= limit;
}

}  // namespace

namespace nebulo::testing {

std::uint64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }
std::size_t LargestAllocation_bytes() { return largest_bytes.load(std::memory_order_relaxed); }
void ResetLargestAllocation() { largest_bytes.store(0, std::memory_order_relaxed); }
void SetAllocationLimit(std::size_t limit) { limit_bytes.store(limit, std::memory_order_relaxed); }

}  // namespace nebulo::testing

void* operator new(std::size_t size) {
    if (Admit(size)) {
        if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Admit(size) ? std::malloc(size == 0 ? 1 : size) : nullptr;
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
