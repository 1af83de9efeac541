#include <algorithm>

#include "ticker/TickerText.h"

namespace nebulo {

std::time_t TickerMoment(const std::tm& local_time) {
    std::tm copy = local_time;
    const std::time_t moment = std::mktime(&copy);
    return moment < 0 ? -1 : moment;
}

void BuildTickerText(const StatusBarTicker& ticker, const std::vector<TickerEntry>& entries,
                     int round, std::time_t now, std::string& text) {
    for (const TickerEntry& entry : entries) {
        if (round >= entry.rounds) continue;
        if (std::find(ticker.categories.begin(), ticker.categories.end(), entry.category) ==
            ticker.categories.end()) {
            continue;
        }
        if (now < TickerMoment(entry.start) || TickerMoment(entry.end) < now) continue;
        if (!text.empty()) text += " ... ";
        text += entry.message;
    }
}

}  // namespace nebulo
