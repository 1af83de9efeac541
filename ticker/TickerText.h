#pragma once
// The ticker file's text: parsing it into entries, and building each round's text from the
// entries that are due.
//
// The file is 8-bit text; a zero byte ends it. Lines end with any run of CR and LF, so empty
// lines do not count. Every five lines make one entry: start, end, rounds, category, message.
// A date line reads "month/day/year", then blanks or dashes, then "hour:minute" with an
// optional "AM"/"PM" (any letter case, read as a clock reads it: 12 AM is midnight).

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "ticker/StatusBarTicker.h"
#include "ticker/TickerEntry.h"

namespace nebulo {

// Empties `entries` and fills them from the text in file order; an incomplete last group is
// ignored. Returns false when it stopped at a malformed date line (one without all five
// numbers or without a blank or dash before the time); the entries before it stay.
bool ParseTickerText(std::string_view text, std::vector<TickerEntry>& entries);

// Appends to `text` the messages due in this round, in file order, joined by " ... ". Due:
// an accepted category (exact match), start <= now <= end, and round < rounds.
// now: seconds since 1970 (the production caller passes the clock).
void BuildTickerText(const StatusBarTicker& ticker, const std::vector<TickerEntry>& entries,
                     int round, std::time_t now, std::string& text);

// A calendar time from the file as a moment: local time read as standard time, fields out of
// range rolled over (hour 24 is the next day). A moment before 1970, or one that cannot be
// converted, is -1.
std::time_t TickerMoment(const std::tm& local_time);

}  // namespace nebulo
