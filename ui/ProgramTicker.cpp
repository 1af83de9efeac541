#include "ui/ProgramTicker.h"

#include "settings/ProgramPath.h"
#include "ticker/TickerServerSettings.h"
#include "ui/CSkinDialog.h"
#include "ui/TickerThread.h"

namespace nebulo {

const std::vector<std::string>& TickerCategories() {
    static const std::vector<std::string> kCategories{"ALL", "ZEMBRA", "CASINO", "POGO"};
    return kCategories;
}

TickerThreadRun* StartProgramTicker(StatusBarTicker& ticker, QWidget& main_window,
                                    platform::Desktop& desktop, const CConfig& config) {
    if (desktop.isCtrlDown()) return nullptr;
    const std::optional<TickerServer> server = ReadTickerServer(config, GetProgramDirectory());
    if (!server) return nullptr;
    ticker.Init(&main_window, CSkinDialog::IDC_TICKER, server->address, TickerCategories(),
                TickerColour{255, 255, 255}, TickerColour{255, 0, 0});
    if (desktop.isCtrlDown()) return nullptr;
    TickerThreadOptions options;
    options.fetch.ca_file = server->ca_file;
    return StartTickerThread(ticker, options);
}

}  // namespace nebulo
