#include "ProcessCpu.h"

#include <time.h>

#include "tests/helpers/ProcessUsage.h"

namespace nebulo::bench {

double ThreadCpu_ms() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double ProcessCpu_ms(pid_t pid) { return testing::ProcessCpuSeconds(pid) * 1e3; }

}  // namespace nebulo::bench
