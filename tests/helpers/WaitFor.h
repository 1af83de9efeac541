#pragma once
// Waiting for something another process does (a window mapped, an event delivered): poll the
// condition until it holds or a generous deadline passes. Never a fixed sleep.

#include <chrono>
#include <functional>

namespace nebulo::testing {

inline constexpr std::chrono::milliseconds kDefaultWaitTimeout{20000};

// Checks the condition, then again every pollInterval, until it holds (true) or the timeout
// has passed (false, after one last check).
bool waitFor(const std::function<bool()>& condition,
             std::chrono::milliseconds timeout = kDefaultWaitTimeout,
             std::chrono::milliseconds pollInterval = std::chrono::milliseconds(5));

}  // namespace nebulo::testing
