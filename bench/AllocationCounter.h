#pragma once
// Counts heap allocations made by the whole program (global operator new is replaced in
// AllocationCounter.cpp), so a benchmark can report allocations per iteration.

#include <cstdint>

namespace nebulo::bench {

std::uint64_t AllocationCount();

}  // namespace nebulo::bench
