#include "tests/helpers/ProcessUsage.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace nebulo::testing {
namespace {

// A line of /proc/<pid>/status in KiB ("VmRSS", "VmHWM"); -1 when unreadable.
long StatusKiB(pid_t pid, const std::string& key) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) != 0) continue;
        std::istringstream fields(line.substr(key.size() + 1));
        long kib = -1;
        fields >> kib;
        return kib;
    }
    return -1;
}

}  // namespace

double ProcessCpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::ostringstream read;
    read << stat.rdbuf();
    const std::string text = read.str();
    // The command name may hold spaces; the fields after it are plain.
    const auto afterName = text.rfind(')');
    if (afterName == std::string::npos) return 0;
    std::istringstream fields(text.substr(afterName + 1));
    std::string field;
    unsigned long long user = 0;
    unsigned long long system = 0;
    for (int index = 3; fields >> field; ++index) {  // field 3 is the state
        if (index == 14) user = std::stoull(field);
        if (index == 15) {
            system = std::stoull(field);
            break;
        }
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long ProcessResidentKiB(pid_t pid) { return StatusKiB(pid, "VmRSS"); }

long ProcessPeakResidentKiB(pid_t pid) { return StatusKiB(pid, "VmHWM"); }

}  // namespace nebulo::testing
