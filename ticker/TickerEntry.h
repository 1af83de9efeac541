#pragma once
// One message of the ticker file: when it may show, for how many one-second rounds, its
// category and its text.

#include <ctime>
#include <string>

namespace nebulo {

struct TickerEntry {
    // Local calendar time as written in the file (seconds, weekday, day of year and the
    // daylight-saving flag 0; month 0 to 11; years since 1900).
    std::tm start{};
    std::tm end{};
    // Rounds, counted from the ticker's start, during which the message stays in the text.
    int rounds = 0;
    std::string category;
    std::string message;
};

}  // namespace nebulo
