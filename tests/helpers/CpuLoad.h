#pragma once
// Busy processes that keep the CPUs loaded while a test runs, so that the programs under test
// (browser, window manager, X server) answer late as they do on a loaded machine. They end with
// the object, or with the thread that made it (see ChildProcess).

#include <memory>
#include <string>
#include <vector>

#include "tests/helpers/ChildProcess.h"

namespace nebulo::testing {

class CpuLoad {
public:
    // Starts `processes` busy loops; fewer when some cannot be started.
    explicit CpuLoad(int processes);
    ~CpuLoad() = default;
    CpuLoad(const CpuLoad&) = delete;
    CpuLoad& operator=(const CpuLoad&) = delete;

    int running() const { return static_cast<int>(loops_.size()); }

private:
    std::vector<std::unique_ptr<ChildProcess>> loops_;
};

}  // namespace nebulo::testing
