#include "tests/helpers/CpuLoad.h"

namespace nebulo::testing {

CpuLoad::CpuLoad(int processes) {
    for (int i = 0; i < processes; ++i) {
        auto loop = ChildProcess::start({.arguments = {"sh", "-c", "while :; do :; done"}, .logPath = "/dev/null"});
        if (loop) loops_.push_back(std::move(loop));
    }
}

}  // namespace nebulo::testing
