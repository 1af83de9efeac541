#pragma once
// The program's news ticker at start-up: unless the Ctrl key is held, fill the ticker for the
// main window and start its thread. The address comes from the settings file.

#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "settings/CConfig.h"
#include "ticker/StatusBarTicker.h"

class QWidget;

namespace nebulo {

class TickerThreadRun;

// The categories the program shows, in this order.
const std::vector<std::string>& TickerCategories();

// Fills `ticker` for main_window (its control CSkinDialog::IDC_TICKER marks the strip's place) and starts its thread, unless Ctrl is down (asked before
// each of the two) or the settings name a server that is not HTTPS. Returns the running
// thread's object (owned by the main window), or nullptr when no ticker runs.
TickerThreadRun* StartProgramTicker(StatusBarTicker& ticker, QWidget& main_window,
                                    platform::Desktop& desktop, const CConfig& config);

}  // namespace nebulo
