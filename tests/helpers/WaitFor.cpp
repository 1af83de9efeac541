#include "tests/helpers/WaitFor.h"

#include <thread>

namespace nebulo::testing {

bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
             std::chrono::milliseconds pollInterval) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(pollInterval);
    }
    return condition();
}

}  // namespace nebulo::testing
