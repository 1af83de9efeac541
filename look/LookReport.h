#pragma once
// The diagnostic look as one line of JSON (keys listed in the tool's --help).

#include <string>

#include "look/GameLook.h"

namespace nebulo::look {

// One line, no trailing newline. Text that is not valid UTF-8 (a window title, say) is
// written with replacement characters.
std::string LookReportLine(const LookResult& look, const std::string& displayName);

// The same shape for a display that could not be opened.
std::string DisplayErrorLine(const std::string& displayName, const std::string& error);

}  // namespace nebulo::look
