#include "ui/CBaseTemplateApp.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <ctime>

#include "platform/x11/X11DesktopFactory.h"
#include "support/Support.h"
#include "ui/EventWait.h"
#include "ui/ProgramParts.h"
#include "ui/SessionWarning.h"

namespace nebulo {

int CBaseTemplateApp::InitInstance() {
    platform::x11::X11DesktopRequest request;
    // Pauses between clicks keep the window responsive by running Qt's event loop.
    request.dispatcher = [] { QCoreApplication::processEvents(); };
    // A pause sleeps in the event loop until an event comes or its time is up.
    request.waitingDispatcher = [](std::uint32_t ms) { DispatchEventsFor(ms); };
    platform::x11::OpenedDesktop opened = platform::x11::OpenX11Desktop(std::move(request));
    if (!opened.desktop) {
        QMessageBox::critical(nullptr, QStringLiteral("Nebulo"),
                              QStringLiteral("Nebulo needs an X11 display to see and play the game.\n%1")
                                  .arg(QString::fromStdString(opened.error)));
        return 1;
    }

    // The window's start-up reads the settings file into the record.
    ProgramParts parts(std::move(opened.desktop), ProgramSettings{}, static_cast<std::uint32_t>(std::time(nullptr)));
    CBaseTemplateDlg& window = parts.MainWindow();
    window.SetSupport(support::Calls());
    // --status-log: every change of a status text goes to standard output as "<slot> <text>",
    // so that a long run can be followed (and compared with the game) from outside.
    if (QCoreApplication::arguments().contains(QStringLiteral("--status-log"))) {
        window.SetStatusObserver([](unsigned slot, const std::string& text) {
            std::printf("%u %s\n", slot, text.c_str());
            std::fflush(stdout);
        });
    }
    // Once the window is up, a session that hides other programs' windows is said in a box.
    const platform::DesktopCapabilities capabilities = opened.capabilities;
    QTimer::singleShot(0, &window, [&window, capabilities] { WarnAboutSession(capabilities, &window); });
    window.DoModal();
    return 0;
}

}  // namespace nebulo
