#pragma once
// The bug report as the user sees, copies and saves it: plain text in titled sections.

#include <string>

#include "support/core/BugReportFacts.h"

namespace nebulo::support {

// UTF-8 text, lines ending in '\n'.
std::string BugReportText(const BugReportFacts& facts);

}  // namespace nebulo::support
