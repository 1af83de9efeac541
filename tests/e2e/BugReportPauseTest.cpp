// The monitor pauses while the Send Bug Report window is open: Nebulo's own composition on a
// private X display with openbox and Chromium showing the practice machine; the bug-report
// window is a real X11 window there. The desktop Nebulo plays through counts every capture and
// click; while the report is open there is none, and after it closes the looks resume.
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

#include "support/BugReportWindow.h"
#include "tests/helpers/QtEvents.h"
#include "support/Support.h"
#include "tests/helpers/QtTestApplication.h"
#include "ui/ProgramParts.h"
// Xlib's macros (None, Bool ...) break Qt headers included after them: last.
#include "tests/e2e/harness/CountingDesktop.h"
#include "tests/e2e/harness/PracticeSession.h"

namespace nebulo::testing {
namespace {

using namespace std::chrono_literals;

// The bug-report window as the monitor looks for it, read on a desktop that counts nothing.
bool BugReportListed(platform::Desktop& desktop) {
    for (platform::WindowId id : desktop.topLevelWindows()) {
        const auto info = desktop.windowInfo(id);
        if (info && info->className == "libBRDlg" && info->title == "Send Bug Report") return true;
    }
    return false;
}

support::BugReportWindow* OpenReport() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<support::BugReportWindow*>(widget)) return window;
    }
    return nullptr;
}

TEST(BugReportPauseTest, MonitorDoesNothingWhileTheBugReportWindowIsOpen) {
    std::string error;
    PracticeSession::Options options;
    options.query = "id=bugreport&seed=5";
    options.dispatcher = [] { QCoreApplication::processEvents(QEventLoop::AllEvents); };
    auto session = PracticeSession::start(options, &error);
    ASSERT_TRUE(session) << error;
    // Nebulo's windows on the same display (its main window stays unmapped, so that it covers
    // nothing of the game); the application goes before the X server does.
    std::unique_ptr<QApplication> application = ApplicationOnDisplay(session->displayName());

    auto counting = std::make_unique<CountingDesktop>(session->desktop());
    CountingDesktop& desktop = *counting;
    ProgramParts parts(std::move(counting), ProgramSettings{}, 11);
    CBaseTemplateDlg& window = parts.MainWindow();
    window.StartMonitoring();
    ASSERT_TRUE(RunEventsUntil([&] { return window.StatusText(kStatusLine) == "Monitoring game..."; }, 60s))
        << "status: " << window.StatusText(kStatusLine);

    support::BugReport("hlpmenu", parts.Game().GameWindow());
    ASSERT_TRUE(RunEventsUntil([&] { return BugReportListed(session->desktop()); }, 20s));
    support::BugReportWindow* report = OpenReport();
    ASSERT_NE(report, nullptr);
    // The report names the game window Nebulo was watching, and its look found the game.
    EXPECT_TRUE(report->ReportText().contains(QStringLiteral("\nTitle: zembra-practice")));
    EXPECT_TRUE(report->ReportText().contains(QStringLiteral("\"located\":true")));

    // Several monitor ticks (each asks about the top-level windows) without a capture or a click.
    const int captures = desktop.captures();
    const int lookups = desktop.windowLookups();
    ASSERT_TRUE(RunEventsUntil([&] { return desktop.windowLookups() >= lookups + 6; }, 30s));
    EXPECT_EQ(desktop.captures(), captures) << "the monitor looked at the game behind the report";
    EXPECT_EQ(desktop.buttonPresses(), 0);
    EXPECT_EQ(window.StatusText(kStatusLine), "Monitoring game...");

    // Closed, the report no longer holds the monitor back.
    report->close();
    EXPECT_TRUE(RunEventsUntil(
        [&] { return desktop.captures() > captures + 2 && window.StatusText(kStatusLine) == "Monitoring game..."; }, 30s))
        << "monitoring did not resume: " << desktop.captures() - captures << " captures, status "
        << window.StatusText(kStatusLine);
    EXPECT_EQ(desktop.buttonPresses(), 0);
}

}  // namespace
}  // namespace nebulo::testing
