// The support module on a real X display with openbox: the bug-report window as the monitor
// finds it (class and title), the report of the display and the game window, and the
// addresses handed to the desktop's URL opener (a stand-in on PATH that records them).
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "support/BugReportWindow.h"
#include "support/Support.h"
#include "tests/helpers/QtEvents.h"
#include "tests/helpers/QtTestApplication.h"
#include "tests/helpers/TempFolder.h"
// Xlib's macros (None, Bool ...) break Qt headers included after them: last.
#include "tests/platform/X11DesktopFixture.h"

namespace nebulo::testing {
namespace {

using namespace std::chrono_literals;
using support::BugReportWindow;

class SupportOnX11Test : public X11DesktopFixture<WithWindowManager> {
protected:
    void SetUp() override {
        X11DesktopFixture::SetUp();
        if (HasFatalFailure()) return;
        // The URL opener stand-in comes first on PATH before Qt looks for an opener; without
        // a desktop environment named, Qt hands every address to xdg-open.
        ASSERT_FALSE(opener_.Path().empty());
        record_ = opener_.File("opened.txt");
        const std::string script = opener_.File("xdg-open");
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" << record_ << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        qputenv("PATH", QByteArray::fromStdString(opener_.Path()) + ':' + qgetenv("PATH"));
        for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                 "GNOME_DESKTOP_SESSION_ID"}) {
            qunsetenv(name);
        }
        app_ = ApplicationOnDisplay(session_->displayName());
    }

    void TearDown() override {
        qDeleteAll(QApplication::topLevelWidgets());
        app_.reset();  // before the X server goes
        X11DesktopFixture::TearDown();
    }

    // The listed and mapped top-level window with this title, as the monitor looks for it.
    std::optional<platform::WindowInfo> ListedWindow(const std::string& title) {
        for (platform::WindowId id : desktop_->topLevelWindows()) {
            const auto info = desktop_->windowInfo(id);
            if (info && info->title == title && info->visible) return info;
        }
        return std::nullopt;
    }

    BugReportWindow* OpenReport() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<BugReportWindow*>(widget)) return window;
        }
        return nullptr;
    }

    std::multiset<std::string> Opened() {
        std::multiset<std::string> lines;
        std::ifstream in(record_);
        for (std::string line; std::getline(in, line);) lines.insert(line);
        return lines;
    }

    TempFolder opener_;
    std::string record_;
    std::unique_ptr<QApplication> app_;
};

TEST_F(SupportOnX11Test, BugReportWindowIsFoundByItsClassAndTitleAndOtherWindowsKeepTheirs) {
    QWidget other;
    other.setWindowTitle(QStringLiteral("Another window"));
    other.resize(200, 100);
    other.show();
    std::optional<platform::WindowInfo> otherInfo;
    ASSERT_TRUE(RunEventsUntil([&] { return (otherInfo = ListedWindow("Another window")).has_value(); }, 20s));

    support::BugReport("hlpmenu", platform::kNoWindow);
    std::optional<platform::WindowInfo> report;
    ASSERT_TRUE(RunEventsUntil([&] { return (report = ListedWindow("Send Bug Report")).has_value(); }, 20s));
    EXPECT_EQ(report->className, "libBRDlg");
    EXPECT_EQ(report->instanceName, otherInfo->instanceName);
    // The toolkit's class for every other window stays.
    EXPECT_NE(otherInfo->className, "libBRDlg");
    EXPECT_EQ(desktop_->windowInfo(otherInfo->id)->className, otherInfo->className);

    // Closed, the window is gone from the list the monitor reads.
    OpenReport()->close();
    EXPECT_TRUE(RunEventsUntil([&] { return !ListedWindow("Send Bug Report"); }, 20s));
}

// The main window runs modally (its exec() is the program's loop); the report must still take
// the user's clicks beside it and stay in front of it.
TEST_F(SupportOnX11Test, BugReportWindowTakesClicksBesideTheModalMainWindow) {
    QDialog main;
    main.setWindowTitle(QStringLiteral("Main window"));
    main.resize(300, 200);
    bool copied = false;
    platform::WindowId owner = platform::kNoWindow;
    platform::WindowId mainId = platform::kNoWindow;
    QTimer::singleShot(0, &main, [&] {
        support::BugReport("hlpmenu", platform::kNoWindow);
        BugReportWindow* report = OpenReport();
        const bool shown = report != nullptr && RunEventsUntil([&] { return ListedWindow("Send Bug Report").has_value(); }, 20s);
        if (shown) {
            owner = desktop_->parentOrOwner(ListedWindow("Send Bug Report")->id);
            mainId = static_cast<platform::WindowId>(main.winId());
            QPushButton* copy = nullptr;
            for (QPushButton* button : report->findChildren<QPushButton*>()) {
                if (button->text().contains(QStringLiteral("Clipboard"))) copy = button;
            }
            const QPoint centre = copy->mapToGlobal(copy->rect().center());
            desktop_->movePointer({centre.x(), centre.y()});
            desktop_->sendButton(platform::MouseButton::Left, true);
            desktop_->sendButton(platform::MouseButton::Left, false);
            copied = RunEventsUntil([&] { return report->Notice().startsWith(QStringLiteral("Copied")); }, 20s);
            report->close();
        }
        main.reject();
    });
    main.exec();
    EXPECT_TRUE(copied) << "the click on Copy to Clipboard did not reach the report";
    EXPECT_EQ(owner, mainId);
}

TEST_F(SupportOnX11Test, ReportDescribesTheDisplayAndTheGameWindowItWasGiven) {
    TestWindowOptions options;
    options.title = "Zembra practice";
    options.className = "Chromium";
    options.instanceName = "chromium";
    options.rect = {50, 60, 850, 660};
    const TestWindow& game = showWindow(options);
    const platform::Rect rect = desktop_->windowInfo(game.id())->rect;

    support::BugReport("hlpmenu", game.id());
    BugReportWindow* window = OpenReport();
    ASSERT_NE(window, nullptr);
    const std::string text = window->ReportText().toStdString();
    char id[32];
    std::snprintf(id, sizeof id, "\nId: 0x%lx\n", game.id());
    const std::string expected[] = {
        "\nOpened from: hlpmenu\n",
        "\nDisplay: " + session_->displayName() + "\n",
        "\nWindow manager: Openbox\n",
        id,
        "\nTitle: Zembra practice\n",
        "\nClass: Chromium (instance chromium)\n",
        "\nRectangle: x " + std::to_string(rect.left) + ", y " + std::to_string(rect.top) + ", " +
            std::to_string(rect.width()) + " x " + std::to_string(rect.height()) + " pixels",
        // The look chose the same window and did not find the game in its grey.
        "\n{\"display\":\"" + session_->displayName() + "\",\"located\":false,\"window\":{\"id\":\"" +
            std::string(id + 5, id + std::strlen(id) - 1) + "\",\"title\":\"Zembra practice\"",
        "\"why\":\"marker not found\"",
    };
    for (const std::string& part : expected) {
        EXPECT_NE(text.find(part), std::string::npos) << "missing: " << part << "\nin:\n" << text;
    }
    EXPECT_NE(text.find("\nX server: The X.Org Foundation, release "), std::string::npos) << text;
}

TEST_F(SupportOnX11Test, TheUrlOpenerGetsTheMakersPagesTheRoomPagesAndTheGuide) {
    support::RequestAFeature();
    support::Forum();
    support::OpenRoomPage(32785);  // "50+"
    support::OpenRoomPage(32777);  // not a Rooms command: nothing
    BugReportWindow window("report\n");
    window.OpenContactPage();
    support::HelpFile();  // the guide lies beside this test program, as beside Nebulo

    const std::multiset<std::string> expected = {
        "https://www.kelvane.com/request-a-feature.php",
        "https://www.kelvane.com/forum/",
        "http://www.pogo.com/games/zembra?tab=50",
        "https://www.kelvane.com/contact-support.php",
        "file://" + std::filesystem::canonical(std::string(NEBULO_BINARY_DIR) + "/tests/support").string() +
            "/nebulo-guide.html",
    };
    EXPECT_TRUE(waitFor([&] { return Opened().size() >= expected.size(); }));
    EXPECT_EQ(Opened(), expected);
    // The guide went to the desktop's viewer, not into a window of the program's own.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(widget->isVisible()) << widget->windowTitle().toStdString();
    }
}

}  // namespace
}  // namespace nebulo::testing
