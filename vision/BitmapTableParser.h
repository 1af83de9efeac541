#pragma once
// Reads the text tables of res/reference-bitmaps.txt into pictures. A block is a header line
//   bitmap <id> <width>x<height> <name> [<symbol>=<RRGGBB> ...]
// followed by <height> rows from the top: <width> RRGGBB colours, or, when the header defines
// symbols, one word of <width> symbols. '#' starts a comment. A malformed block is skipped
// whole; parsing goes on at the next header.

#include <map>
#include <string_view>

#include "platform/Image.h"

namespace nebulo::vision {

std::map<int, platform::Image> ParseBitmapTables(std::string_view text);

}  // namespace nebulo::vision
