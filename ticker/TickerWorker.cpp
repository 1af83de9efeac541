#include "ticker/TickerWorker.h"

#include <vector>

#include "ticker/TickerEntry.h"
#include "ticker/TickerText.h"

namespace nebulo {

int RunTickerWorker(const StatusBarTicker& ticker, const TickerWorkerHooks& hooks, CancelSignal& cancel) {
    const auto now = [&hooks] { return hooks.clock ? hooks.clock() : std::time(nullptr); };

    const std::optional<std::string> file = hooks.fetch ? hooks.fetch() : std::nullopt;
    if (!file || cancel.IsCancelled()) return 1;
    std::vector<TickerEntry> entries;
    (void)ParseTickerText(*file, entries);
    if (entries.empty()) return 1;

    int round = 0;
    std::string text;
    BuildTickerText(ticker, entries, round, now(), text);
    hooks.hand_over(text, true);
    while (cancel.WaitUntil(std::chrono::steady_clock::now() + hooks.round_interval)) {
        text.clear();
        BuildTickerText(ticker, entries, round, now(), text);
        hooks.hand_over(text, false);
        if (text.empty()) return 0;
        ++round;
    }
    return 1;
}

}  // namespace nebulo
