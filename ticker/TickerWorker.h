#pragma once
// The ticker thread's work, free of any window: fetch the file, parse it, build round 0 and
// hand it over, then once per interval build the next round's text and hand it over, until a
// round's text is empty or the run is cancelled.

#include <chrono>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "ticker/CancelSignal.h"
#include "ticker/StatusBarTicker.h"

namespace nebulo {

struct TickerWorkerHooks {
    // The file's text, nullopt on failure (the production hook is FetchTickerFile).
    std::function<std::optional<std::string>()> fetch;
    // Receives each round's text; `first` marks the build made before the first interval.
    std::function<void(const std::string& text, bool first)> hand_over;
    // Seconds since 1970; the system clock when empty.
    std::function<std::time_t()> clock;
    std::chrono::milliseconds round_interval{1000};
};

// Returns 0 after a round's text came out empty (that text is handed over too) and 1 when it
// ended early: nothing fetched, no entry parsed, or cancelled.
//
// Rounds: the first build and the first interval's build both use round 0; the n-th interval
// uses round n - 1, so an entry with `rounds` N stays for about N + 1 intervals.
int RunTickerWorker(const StatusBarTicker& ticker, const TickerWorkerHooks& hooks, CancelSignal& cancel);

}  // namespace nebulo
