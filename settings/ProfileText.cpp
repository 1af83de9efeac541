#include "settings/ProfileText.h"

#include <algorithm>

namespace nebulo {

bool IsProfileBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' ||
           c == char16_t{0x1A};
}

std::u16string_view TrimLeadingProfileBlanks(std::u16string_view text) {
    std::size_t first = 0;
    while (first < text.size() && IsProfileBlank(text[first])) ++first;
    return text.substr(first);
}

std::u16string_view TrimProfileBlanks(std::u16string_view text) {
    text = TrimLeadingProfileBlanks(text);
    std::size_t end = text.size();
    while (end > 0 && IsProfileBlank(text[end - 1])) --end;
    return text.substr(0, end);
}

std::u16string CopyProfileValue(std::u16string_view value, std::size_t buffer_chars) {
    if (buffer_chars == 0) return {};
    bool quoted = value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
                  value.back() == value.front();
    if (quoted) value.remove_prefix(1);
    std::u16string copied(value.substr(0, std::min(value.size(), buffer_chars - 1)));
    // With the opening quote gone, "fits" is measured against the rest including the closing
    // quote, so a value that fills the buffer exactly loses one real character.
    if (quoted && buffer_chars >= value.size() && !copied.empty()) copied.pop_back();
    return copied;
}

std::u16string_view TrimDefaultText(std::u16string_view default_text) {
    std::size_t end = default_text.size();
    while (end > 1 && default_text[end - 1] == u' ') --end;
    return default_text.substr(0, end);
}

namespace {

int DigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'z') return c - u'a' + 10;
    if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
    return 99;
}

}  // namespace

std::int32_t ParseProfileInteger(std::u16string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] <= u' ') ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    std::uint32_t base = 10;
    if (pos + 1 < text.size() && text[pos] == u'0') {
        switch (text[pos + 1]) {
            case u'x': base = 16; break;
            case u'o': base = 8; break;
            case u'b': base = 2; break;
            default: break;
        }
        if (base != 10) pos += 2;
    }
    std::uint32_t number = 0;  // wraps modulo 2^32 by the rules of unsigned arithmetic
    for (; pos < text.size(); ++pos) {
        int digit = DigitValue(text[pos]);
        if (digit >= static_cast<int>(base)) break;
        number = number * base + static_cast<std::uint32_t>(digit);
    }
    if (negative) number = 0u - number;
    return static_cast<std::int32_t>(number);
}

}  // namespace nebulo
