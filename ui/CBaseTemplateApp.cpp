#include "ui/CBaseTemplateApp.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <ctime>
#include <string>

#include "platform/x11/X11Desktop.h"
#include "settings/SettingsFile.h"
#include "ticker/ProgramTicker.h"
#include "ui/ProgramParts.h"

namespace nebulo {

int CBaseTemplateApp::InitInstance() {
    platform::x11::X11Desktop::Options options;
    // Pauses between clicks keep the window responsive by running Qt's event loop.
    options.dispatcher = [] { QCoreApplication::processEvents(); };
    std::string error;
    auto desktop = platform::x11::X11Desktop::open(std::move(options), &error);
    if (!desktop) {
        QMessageBox::critical(nullptr, QStringLiteral("Nebulo"),
                              QStringLiteral("Nebulo needs an X11 display to see and play the game.\n%1")
                                  .arg(QString::fromStdString(error)));
        return 1;
    }

    ProgramSettings settings;
    LoadSettings(settings);
    ProgramParts parts(std::move(desktop), settings, static_cast<std::uint32_t>(std::time(nullptr)));
    // The news ticker (not when Ctrl is held), then the monitor loop.
    StartProgramTicker(parts.Ticker(), parts.MainWindow(), parts.Desktop(), CConfig());
    parts.MainWindow().StartMonitoring();
    parts.MainWindow().exec();
    return 0;
}

}  // namespace nebulo
