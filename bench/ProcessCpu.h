#pragma once
// CPU time for benchmarks that count more than their own thread: this thread's, and another
// process's (user and system, from /proc), both in milliseconds.

#include <sys/types.h>

namespace nebulo::bench {

double ThreadCpu_ms();
// 0 when the process cannot be read.
double ProcessCpu_ms(pid_t pid);

}  // namespace nebulo::bench
