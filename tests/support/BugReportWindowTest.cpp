// The bug-report window and the guide viewer on Qt's offscreen platform: what the user can do
// with the report, one window at a time, and the guide built into the program.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include "support/BugReportWindow.h"
#include "support/Support.h"
#include "support/UserGuideViewer.h"
#include "tests/helpers/QtTestApplication.h"
#include "tests/helpers/TempFolder.h"

namespace nebulo::testing {
namespace {

using support::BugReportWindow;

std::vector<BugReportWindow*> OpenBugReportWindows() {
    std::vector<BugReportWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<BugReportWindow*>(widget);
        if (window != nullptr && window->isVisible()) windows.push_back(window);
    }
    return windows;
}

// Closing deletes the window, at the next round of the event loop.
void CloseNow(QWidget* window) {
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(BugReportWindowTest, SavesAndCopiesTheTextAsTheUserEditedIt) {
    TestApplication();
    BugReportWindow window("Nebulo bug report\nTitle: Zembra – Tokens 5 000\n");
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Send Bug Report"));
    EXPECT_TRUE(window.ReportText().contains(QStringLiteral("Zembra – Tokens")));

    // The user removes a window title before sharing the report.
    auto* editor = window.findChild<QPlainTextEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setPlainText(QStringLiteral("Nebulo bug report\nTitle: (removed) – ü\n"));

    TempFolder folder;
    const QString path = QString::fromStdString(folder.File("report.txt"));
    QString error;
    ASSERT_TRUE(window.SaveTo(path, &error)) << error.toStdString();
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QStringLiteral("Nebulo bug report\nTitle: (removed) – ü\n").toUtf8());

    window.CopyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), window.ReportText());
    EXPECT_FALSE(window.Notice().isEmpty());
}

TEST(BugReportWindowTest, SavingWhereNoFileCanBeWrittenSaysWhy) {
    TestApplication();
    BugReportWindow window("report\n");
    TempFolder folder;
    const QString path = QString::fromStdString(folder.File("missing/report.txt"));
    QString error;
    EXPECT_FALSE(window.SaveTo(path, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST(BugReportWindowTest, OneWindowAtATimeAndANewReportAfterItCloses) {
    TestApplication();
    qunsetenv("DISPLAY");  // the report must not look at a real display from this test

    support::BugReport("hlpmenu", platform::kNoWindow);
    ASSERT_EQ(OpenBugReportWindows().size(), 1u);
    BugReportWindow* first = OpenBugReportWindows().front();
    const QString text = first->ReportText();
    EXPECT_TRUE(text.contains(QStringLiteral("\nOpened from: hlpmenu\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nnone (Nebulo had not found a game window)\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nNot available: ")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"why\":\"cannot open the display\"")));

    support::BugReport("hlpmenu", 0x42);  // while open: the same window comes to the front
    ASSERT_EQ(OpenBugReportWindows().size(), 1u);
    EXPECT_EQ(OpenBugReportWindows().front(), first);

    CloseNow(first);
    EXPECT_TRUE(OpenBugReportWindows().empty());

    support::BugReport("hlpmenu", 0x42);
    ASSERT_EQ(OpenBugReportWindows().size(), 1u);
    EXPECT_TRUE(OpenBugReportWindows().front()->ReportText().contains(QStringLiteral("\nId: 0x42\n")));
    CloseNow(OpenBugReportWindows().front());
}

TEST(UserGuideViewerTest, ShowsTheGuideBuiltIntoTheProgram) {
    TestApplication();
    support::UserGuideViewer viewer;
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Nebulo User Guide"));
    EXPECT_EQ(viewer.documentTitle(), QStringLiteral("Nebulo User Guide"));
    // The guide explains every text the status line can show.
    const QString guide = viewer.toPlainText();
    for (const char* status : {"Monitoring game...", "Playing...", "Waiting...", "Game Not Found",
                               "Searching for game area", "searching for game area", "Spins:", "Best:",
                               "Tokens:"}) {
        EXPECT_TRUE(guide.contains(QString::fromLatin1(status))) << status;
    }
}

}  // namespace
}  // namespace nebulo::testing
