#include "ui/CBaseTemplateApp.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <cstdio>
#include <ctime>

#include "platform/x11/X11DesktopFactory.h"
#include "settings/SettingsFile.h"
#include "ui/ProgramParts.h"

namespace nebulo {

int CBaseTemplateApp::InitInstance() {
    platform::x11::X11DesktopRequest request;
    // Pauses between clicks keep the window responsive by running Qt's event loop.
    request.dispatcher = [] { QCoreApplication::processEvents(); };
    platform::x11::OpenedDesktop opened = platform::x11::OpenX11Desktop(std::move(request));
    if (!opened.desktop) {
        QMessageBox::critical(nullptr, QStringLiteral("Nebulo"),
                              QStringLiteral("Nebulo needs an X11 display to see and play the game.\n%1")
                                  .arg(QString::fromStdString(opened.error)));
        return 1;
    }
    if (opened.capabilities.waylandSession) {
        std::fputs("Nebulo: this is a Wayland session. Nebulo sees and clicks only windows of X11 "
                   "programs (XWayland); run the browser under X11 or log in to an X11 session.\n",
                   stderr);
    }

    ProgramSettings settings;
    LoadSettings(settings);
    ProgramParts parts(std::move(opened.desktop), settings, static_cast<std::uint32_t>(std::time(nullptr)));
    parts.MainWindow().StartMonitoring();
    parts.MainWindow().exec();
    return 0;
}

}  // namespace nebulo
