#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "ticker/TickerText.h"

namespace nebulo {

namespace {

constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A decimal number at `pos` as "%d" reads it: leading white space, an optional sign, digits.
// Values beyond the int range saturate just outside it, so callers can tell. Advances `pos`
// past the number; nullopt (and `pos` unchanged) when there is no number.
std::optional<std::int64_t> ReadNumber(std::string_view line, std::size_t& pos) {
    std::size_t at = pos;
    while (at < line.size() && IsSpace(line[at])) ++at;
    bool negative = false;
    if (at < line.size() && (line[at] == '+' || line[at] == '-')) negative = line[at++] == '-';
    const std::size_t digits_start = at;
    std::int64_t value = 0;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9') {
        if (value <= kIntMax) value = value * 10 + (line[at] - '0');
        ++at;
    }
    if (at == digits_start) return std::nullopt;
    pos = at;
    return negative ? -value : value;
}

bool Expect(std::string_view line, std::size_t& pos, char c) {
    if (pos >= line.size() || line[pos] != c) return false;
    ++pos;
    return true;
}

bool FitsInt(std::int64_t value) { return value >= kIntMin && value <= kIntMax; }

// The hour after an "AM"/"PM" marker, as a clock reads it.
std::int64_t ClockHour(std::int64_t hour, char marker) {
    const bool pm = marker == 'P' || marker == 'p';
    const bool am = marker == 'A' || marker == 'a';
    if (pm) return hour == 12 ? 12 : hour + 12;
    if (am && hour == 12) return 0;
    return hour;
}

// Reads a date line into a calendar time; false when the line is malformed.
bool ReadDateTime(std::string_view line, std::tm& out) {
    std::size_t pos = 0;
    const auto month = ReadNumber(line, pos);
    if (!month || !Expect(line, pos, '/')) return false;
    const auto day = ReadNumber(line, pos);
    if (!day || !Expect(line, pos, '/')) return false;
    const auto year = ReadNumber(line, pos);
    if (!year) return false;

    std::size_t separator = line.find(' ');
    if (separator == std::string_view::npos) separator = line.find('-');
    if (separator == std::string_view::npos) return false;
    const std::size_t time_start = line.find_first_not_of(" -", separator);
    if (time_start == std::string_view::npos) return false;
    pos = time_start;
    std::optional<std::int64_t> hour = ReadNumber(line, pos);
    if (!hour || !Expect(line, pos, ':')) return false;
    const auto minute = ReadNumber(line, pos);
    if (!minute) return false;

    const std::size_t marker_end = line.find_first_of("Mm", time_start);
    if (marker_end != std::string_view::npos && marker_end > 0) {
        hour = ClockHour(*hour, line[marker_end - 1]);
    }

    const std::int64_t tm_mon = *month - 1;
    const std::int64_t tm_year = *year - 1900;
    if (!FitsInt(tm_mon) || !FitsInt(*day) || !FitsInt(tm_year) || !FitsInt(*hour) ||
        !FitsInt(*minute)) {
        return false;
    }
    out = std::tm{};
    out.tm_min = static_cast<int>(*minute);
    out.tm_hour = static_cast<int>(*hour);
    out.tm_mday = static_cast<int>(*day);
    out.tm_mon = static_cast<int>(tm_mon);
    out.tm_year = static_cast<int>(tm_year);
    return true;
}

// The rounds line as atoi reads it: a number after leading white space, 0 when there is none.
int ReadRounds(std::string_view line) {
    std::size_t pos = 0;
    const std::int64_t value = ReadNumber(line, pos).value_or(0);
    return static_cast<int>(value < kIntMin ? kIntMin : value > kIntMax ? kIntMax : value);
}

}  // namespace

bool ParseTickerText(std::string_view text, std::vector<TickerEntry>& entries) {
    entries.clear();
    text = text.substr(0, text.find('\0'));
    TickerEntry entry;
    int line_number = 0;
    std::size_t pos = 0;
    while (true) {
        pos = text.find_first_not_of("\r\n", pos);
        if (pos == std::string_view::npos) break;
        const std::size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
        const std::string_view line = text.substr(pos, end - pos);
        pos = end;

        switch (++line_number) {
            case 1:
                if (!ReadDateTime(line, entry.start)) return false;
                break;
            case 2:
                if (!ReadDateTime(line, entry.end)) return false;
                break;
            case 3: entry.rounds = ReadRounds(line); break;
            case 4: entry.category = line; break;
            default:
                entry.message = line;
                entries.push_back(entry);
                line_number = 0;
                break;
        }
    }
    return true;
}

}  // namespace nebulo
