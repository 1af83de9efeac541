// libFuzzer target for the ticker file's parser and the round builder: any bytes must parse
// without crashing, hanging or undefined behaviour; entries come from whole lines of the text
// (five lines each), and a round past every entry's budget builds an empty text.

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ticker/TickerText.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// Lines of the text as the format counts them: runs of CR and LF separate, a zero byte ends.
std::size_t CountLines(std::string_view text) {
    std::size_t lines = 0;
    bool in_line = false;
    for (char c : text.substr(0, text.find('\0'))) {
        const bool breaks = c == '\r' || c == '\n';
        if (!breaks && !in_line) ++lines;
        in_line = !breaks;
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace nebulo;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<TickerEntry> entries;
    (void)ParseTickerText(text, entries);
    Check(entries.size() * 5 <= CountLines(text));
    std::size_t all_messages = 0;
    int most_rounds = INT_MIN;
    for (const TickerEntry& entry : entries) {
        Check(entry.category.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
        Check(entry.message.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
        all_messages += entry.message.size() + 5;
        most_rounds = std::max(most_rounds, entry.rounds);
    }

    StatusBarTicker ticker;
    ticker.Init(nullptr, 1010, "https://example.test/tickertext/ticker.txt", {"ALL", "ZEMBRA", "CASINO", "POGO"},
                {255, 255, 255}, {255, 0, 0});
    const std::time_t now = 1552651200;  // a fixed moment in 2019
    for (int round : {0, 1}) {
        std::string built;
        BuildTickerText(ticker, entries, round, now, built);
        Check(built.size() <= all_messages);
    }
    if (most_rounds >= 0 && most_rounds < INT_MAX) {
        std::string built;
        BuildTickerText(ticker, entries, most_rounds, now, built);
        Check(built.empty());
    }
    return 0;
}
