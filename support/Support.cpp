#include "support/Support.h"

#include <QApplication>
#include <QPointer>
#include <QString>

#include <string>

#include "settings/BuildInfo.h"
#include "settings/CConfig.h"
#include "settings/ProgramPath.h"
#include "support/BugReportGather.h"
#include "support/BugReportWindow.h"
#include "support/OpenAddress.h"
#include "support/UserGuideViewer.h"
#include "support/core/BugReportText.h"
#include "support/core/RoomPages.h"
#include "support/core/SiteAddresses.h"
#include "support/core/UserGuideLocation.h"

namespace nebulo::support {
namespace {

// The window a support window belongs to: the modal main window while it runs, so that the
// support window takes input beside it and stays in front of it.
QWidget* Owner() { return QApplication::activeModalWidget(); }

// Brings a window that is already open to the front.
void Present(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

QPointer<BugReportWindow>& OpenBugReport() {
    static QPointer<BugReportWindow> window;
    return window;
}

QPointer<UserGuideViewer>& OpenGuideViewer() {
    static QPointer<UserGuideViewer> viewer;
    return viewer;
}

}  // namespace

void RequestAFeature() { OpenWebAddress(site::MakerPageAddress(site::kFeatureRequestPath)); }

void Forum() { OpenWebAddress(site::MakerPageAddress(site::kForumPath)); }

void HelpFile() {
    const std::string guide = FindUserGuide(GetProgramDirectory());
    if (!guide.empty() && OpenLocalFile(guide)) return;
    QPointer<UserGuideViewer>& viewer = OpenGuideViewer();
    if (viewer.isNull()) viewer = new UserGuideViewer(Owner());
    Present(viewer);
}

void BugReport(const char* context, platform::WindowId game_window) {
    QPointer<BugReportWindow>& window = OpenBugReport();
    if (window.isNull()) {
        BugReportSources sources;
        sources.settingsPath = CConfig().ReadPath();
        sources.programDirectory = GetProgramDirectory();
        sources.programVersion = "Nebulo " NEBULO_VERSION;
        BugReportFacts facts =
            GatherBugReportFacts(context != nullptr ? context : "", game_window, sources);
        facts.toolkit = "Qt " + std::string(qVersion()) + " on " +
                        QGuiApplication::platformName().toStdString();
        window = new BugReportWindow(BugReportText(facts), Owner());
    }
    Present(window);
}

void OpenRoomPage(int command) {
    if (const auto address = site::RoomPageAddressForCommand(command)) OpenWebAddress(*address);
}

SupportCalls Calls() { return SupportCalls{RequestAFeature, Forum, HelpFile, BugReport, OpenRoomPage}; }

}  // namespace nebulo::support
