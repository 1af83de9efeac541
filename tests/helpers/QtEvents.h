#pragma once
// Running Qt's event loop from a test: for a while, or until a condition holds (checked every
// 20 ms from within the loop, so handlers run meanwhile). No busy waiting.

#include <chrono>
#include <functional>

namespace nebulo::testing {

// Runs the event loop until the condition holds (true) or the timeout passes (false).
bool RunEventsUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
// Runs the event loop for the given time.
void RunEventsFor(std::chrono::milliseconds duration);

}  // namespace nebulo::testing
