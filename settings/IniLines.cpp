#include "settings/IniLines.h"

#include <algorithm>

namespace nebulo {

namespace {

char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }

}  // namespace

IniLine ParseIniLine(std::u16string_view trimmed_line) {
    IniLine line;
    if (trimmed_line.front() == u'[') {
        std::size_t close = trimmed_line.rfind(u']');
        if (close != std::u16string_view::npos) {
            line.is_header = true;
            line.name = TrimProfileBlanks(trimmed_line.substr(1, close - 1));
            return line;
        }
    }
    std::size_t equals = trimmed_line.find(u'=');
    if (equals == std::u16string_view::npos) {
        line.name = trimmed_line;
    } else {
        line.name = TrimProfileBlanks(trimmed_line.substr(0, equals));
        line.value = TrimProfileBlanks(trimmed_line.substr(equals + 1));
    }
    return line;
}

bool IniNamesMatch(std::u16string_view stored, std::u16string_view requested) {
    requested = TrimProfileBlanks(requested);
    return stored.size() == requested.size() &&
           std::equal(stored.begin(), stored.end(), requested.begin(),
                      [](char16_t a, char16_t b) { return AsciiLower(a) == AsciiLower(b); });
}

std::optional<std::u16string_view> FindIniValue(std::u16string_view text,
                                                std::u16string_view section,
                                                std::u16string_view key) {
    enum class Place { BeforeSection, InSection, Done };
    Place place = IniNamesMatch(u"", section) ? Place::InSection : Place::BeforeSection;
    std::optional<std::u16string_view> value;
    ForEachIniLine(text, [&](const IniLine& line) {
        if (line.is_header) {
            if (place == Place::InSection) place = Place::Done;
            if (place == Place::BeforeSection && IniNamesMatch(line.name, section)) {
                place = Place::InSection;
            }
        } else if (place == Place::InSection && IniNamesMatch(line.name, key)) {
            value = line.value;
            place = Place::Done;
        }
        return place != Place::Done;
    });
    return value;
}

}  // namespace nebulo
