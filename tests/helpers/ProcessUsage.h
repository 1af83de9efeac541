#pragma once
// What a running process costs, read from /proc: its CPU time (user and system) and its resident
// memory, now and at its peak. For the benchmarks and the runs of the real program.

#include <sys/types.h>

namespace nebulo::testing {

// User plus system CPU seconds the process has used so far; 0 when it cannot be read.
double ProcessCpuSeconds(pid_t pid);
// Its resident memory now (VmRSS) and at its peak (VmHWM), in KiB; -1 when it cannot be read.
long ProcessResidentKiB(pid_t pid);
long ProcessPeakResidentKiB(pid_t pid);

}  // namespace nebulo::testing
