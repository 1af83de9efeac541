#pragma once
// Watches the heap allocations of the whole program (global operator new is replaced in
// AllocationCounter.cpp, which a program compiles in as one of its own sources): how many were
// made, the largest one, and an optional limit above which an allocation fails with
// std::bad_alloc instead of touching that much memory.

#include <cstddef>
#include <cstdint>

namespace nebulo::testing {

std::uint64_t AllocationCount();
// The largest single allocation since the last reset, in bytes.
std::size_t LargestAllocation_bytes();
void ResetLargestAllocation();
// Allocations above the limit throw std::bad_alloc; 0 lifts the limit.
void SetAllocationLimit(std::size_t limit_bytes);

}  // namespace nebulo::testing
