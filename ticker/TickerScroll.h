#pragma once
// The strip's scrolling rule, one paint at a time: a text that fits is drawn whole and stands
// still; a longer one is drawn from the scroll offset, followed by " ... " and the text again
// once its end is in view, and the offset moves one character per paint, back to 0 at the end.

#include <cstddef>
#include <string>

namespace nebulo {

// The text to draw for this paint; advances `offset` for the next. fit_chars: how many leading
// characters of `text` fit into the strip. An offset past the end of a new, shorter text
// starts again at 0.
std::string ScrollStep(const std::string& text, std::size_t fit_chars, std::size_t& offset);

}  // namespace nebulo
