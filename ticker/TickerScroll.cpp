#include "ticker/TickerScroll.h"

namespace nebulo {

std::string ScrollStep(const std::string& text, std::size_t fit_chars, std::size_t& offset) {
    if (offset >= text.size()) offset = 0;
    if (fit_chars >= text.size()) return text;
    std::string tail = text.substr(offset);
    if (tail.size() < fit_chars) {
        tail += " ... ";
        tail += text;
    }
    if (++offset >= text.size()) offset = 0;
    return tail;
}

}  // namespace nebulo
