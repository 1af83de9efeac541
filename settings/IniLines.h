#pragma once
// The line grammar of a settings file and the read lookup that works on it directly.
//
// Every CR and every LF ends a line; lines are trimmed of blanks and empty ones ignored. A
// line starting with '[' that has a ']' later on is a header naming the text up to the last
// ']' (trimmed); any other line is an entry split at its first '=' (both sides trimmed), or
// an entry without a value when it has no '='. There are no comment lines.

#include <optional>
#include <string_view>

#include "settings/ProfileText.h"

namespace nebulo {

struct IniLine {
    bool is_header = false;
    std::u16string_view name;
    std::optional<std::u16string_view> value;  // entries only; empty optional: no '='
};

IniLine ParseIniLine(std::u16string_view trimmed_line);

// Calls `on_line(const IniLine&)` for each non-empty line in order while it returns true.
template <typename OnLine>
void ForEachIniLine(std::u16string_view text, OnLine&& on_line) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
        std::u16string_view line = TrimProfileBlanks(text.substr(pos, end - pos));
        if (!line.empty() && !on_line(ParseIniLine(line))) return;
        pos = end + 1;
    }
}

// Whether a stored name equals a requested one: blanks around the request are ignored and
// ASCII letters compare without case; no other characters are folded.
bool IniNamesMatch(std::u16string_view stored, std::u16string_view requested);

// The value of the first matching entry in the first matching section of a file's text, as
// a view into `text`; an empty optional when section or entry is missing or the entry has no '='. Lines before
// the first header form a nameless section that comes first, so it is the one that ""
// finds, and later duplicate sections are never searched.
std::optional<std::u16string_view> FindIniValue(std::u16string_view text,
                                                std::u16string_view section,
                                                std::u16string_view key);

}  // namespace nebulo
