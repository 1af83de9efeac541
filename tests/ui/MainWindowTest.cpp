// The main window's shell and start-up on Qt's offscreen platform: the frame, every command of
// the menu bar and the tray menu, the start-up's results, the DPI rule, collapse and expand,
// Enter and Esc, and the tray's fallback when the desktop has no tray.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/sim/SimDesktop.h"
#include "settings/SettingsFile.h"
#include "support/core/RoomPages.h"
#include "tests/helpers/FakeGameView.h"
#include "tests/helpers/QtEvents.h"
#include "tests/helpers/QtTestApplication.h"
#include "tests/helpers/TempFolder.h"
#include "ui/CBaseTemplateDlg.h"
#include "ui/CProgramOptions.h"
#include "ui/DialogControls.h"
#include "ui/MainMenus.h"

namespace nebulo::testing {
namespace {

using namespace std::chrono_literals;
using Dlg = CBaseTemplateDlg;

// A main window whose screen reports a chosen DPI (horizontal, vertical).
class DpiWindow : public Dlg {
public:
    using Dlg::Dlg;
    std::pair<int, int> dpi{96, 96};

protected:
    std::pair<int, int> ScreenDpi() const override { return dpi; }
};

struct WithApplication {
    WithApplication() { TestApplication(); }
};

struct MainWindowTest : WithApplication, ::testing::Test {
    TempFolder folder;
    ProgramSettings settings;
    platform::SimDesktop desk;
    RandomSource random{5};
    input::MouseInput mouse{desk, random};
    MonitorFlags flags;
    FakeGameView game{&flags};
    std::vector<std::string> calls;
    DpiWindow dlg{settings, desk, game, mouse, random, flags, Files()};

    MainWindowTest() {
        // The news stays off unless a test names a server.
        WriteSettings("[TICKER]\nAddress:=\n");
        dlg.SetSupport(SupportCalls{
            [this] { calls.push_back("RequestAFeature"); },
            [this] { calls.push_back("Forum"); },
            [this] { calls.push_back("HelpFile"); },
            [this](const char* context, platform::WindowId window) {
                calls.push_back("BugReport " + std::string(context) + " " + std::to_string(window));
            },
            [this](int command) { calls.push_back("Room " + std::to_string(command)); },
        });
    }
    ProgramFiles Files() const { return ProgramFiles{CConfig(folder.File("Kelvane.ini")), folder.Path()}; }
    void WriteSettings(const std::string& text) const { std::ofstream(folder.File("Kelvane.ini")) << text; }
    void Trigger(int command) {
        QAction* action = menus::FindCommand(*dlg.MenuBar(), command);
        ASSERT_NE(action, nullptr) << command;
        action->trigger();
    }
    QRect Geometry(int id) const { return FindControl(dlg.ClientArea(), id)->geometry(); }
};

TEST_F(MainWindowTest, TheFrameIsAFixedSizeWindowWithAMinimiseBoxAndNoMaximiseBox) {
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Nebulo 2.2 - Pogo version"));
    const Qt::WindowFlags frame = dlg.windowFlags();
    EXPECT_TRUE(frame & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(frame & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(dlg.windowType(), Qt::Window);
    EXPECT_FALSE(dlg.windowIcon().isNull());
    // The skin's client area below the menu bar, and the user cannot change it.
    EXPECT_EQ(dlg.ClientSize(), QSize(227, 328));
    EXPECT_EQ(dlg.ClientArea().y(), dlg.MenuBar()->height());
    EXPECT_EQ(dlg.minimumSize(), dlg.maximumSize());
    EXPECT_EQ(dlg.size(), QSize(227, 328 + dlg.MenuBar()->height()));
}

TEST_F(MainWindowTest, TheMenuBarHoldsEveryCommandInItsOrder) {
    std::vector<std::pair<QString, std::vector<QString>>> menus;
    for (QAction* title : dlg.MenuBar()->actions()) {
        std::vector<QString> items;
        for (QAction* item : title->menu()->actions()) items.push_back(item->isSeparator() ? "-" : item->text());
        menus.emplace_back(title->text(), items);
    }
    const std::vector<std::pair<QString, std::vector<QString>>> expected{
        {"Options", {"Program options", "-", "Request a feature"}},
        {"Rooms", {"Topics", "Teens", "20s", "30s", "40s", "50+"}},
        {"Help", {"About Nebulo", "-", "Website", "Instructions", "-", "&Submit a bug report"}},
    };
    EXPECT_EQ(menus, expected);
}

TEST_F(MainWindowTest, EachMenuCommandCallsItsSupportOperation) {
    const std::vector<std::pair<int, std::string>> table{
        {32772, "RequestAFeature"}, {32775, "Forum"},      {32781, "HelpFile"},   {32777, "BugReport hlpmenu 0"},
        {32778, "Room 32778"},      {32779, "Room 32779"}, {32782, "Room 32782"}, {32783, "Room 32783"},
        {32784, "Room 32784"},      {32785, "Room 32785"},
    };
    for (const auto& [command, call] : table) {
        calls.clear();
        Trigger(command);
        EXPECT_EQ(calls, std::vector<std::string>{call}) << command;
    }
    // The bug report gets the game window known at the time.
    game.gameWindow = 4242;
    calls.clear();
    Trigger(32777);
    EXPECT_EQ(calls, std::vector<std::string>{"BugReport hlpmenu 4242"});
}

TEST_F(MainWindowTest, AboutRunsTheAboutBoxModally) {
    QString shown;
    QTimer::singleShot(0, [&shown] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr) return;
        shown = box->windowTitle();
        box->close();
    });
    Trigger(32774);
    EXPECT_TRUE(shown.contains("About")) << shown.toStdString();
    EXPECT_TRUE(calls.empty());
}

TEST_F(MainWindowTest, ProgramOptionsOkReloadsTheFileAndAppliesAlwaysOnTopCancelChangesNothing) {
    WriteSettings("[GENERAL]\nAlwaysOnTop:=1\n[TICKER]\nAddress:=\n");
    dlg.OnInitDialog();
    ASSERT_TRUE(settings.AlwaysOnTop);
    const auto answer = [](bool ok) {
        QTimer::singleShot(0, [ok] {
            auto* options = qobject_cast<CProgramOptions*>(QApplication::activeModalWidget());
            if (options == nullptr) return;
            static_cast<QCheckBox*>(options->Control(CProgramOptions::IDC_ALWAYS_ON_TOP))->setChecked(false);
            ok ? options->accept() : options->reject();
        });
    };
    const std::size_t before = desk.keepAboveRequests().size();
    answer(false);
    dlg.OnCommand(menus::ID_TRAY_OPTIONS);
    EXPECT_TRUE(settings.AlwaysOnTop);
    EXPECT_EQ(desk.keepAboveRequests().size(), before);

    answer(true);
    dlg.OnCommand(menus::ID_PROGRAM_OPTIONS);
    EXPECT_FALSE(settings.AlwaysOnTop);
    EXPECT_EQ(CConfig(folder.File("Kelvane.ini")).GetInt("GENERAL", "AlwaysOnTop:", -1), 0);
    // The offscreen window is never on a screen, so the request waits for it to show.
    dlg.show();
    ASSERT_TRUE(RunEventsUntil([&] { return desk.keepAboveRequests().size() > before; }, 20s));
    EXPECT_FALSE(desk.keepAboveRequests().back().second);
}

TEST_F(MainWindowTest, StartUpReadsTheFileWritesTheTextsPlacesTheControlsAndArmsTheFirstLook) {
    WriteSettings("[GENERAL]\nAlwaysOnTop:=0\n[SPEED]\nPlaySpeed:=3\n[TICKER]\nAddress:=\n");
    EXPECT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(settings.PlaySpeed, 3);
    EXPECT_FALSE(settings.AlwaysOnTop);
    const std::vector<std::string> texts{dlg.StatusText(kStatusLine), dlg.StatusText(kClock), dlg.StatusText(kSpins),
                                         dlg.StatusText(kBest), dlg.StatusText(kTokens)};
    EXPECT_EQ(texts, (std::vector<std::string>{"", "", "Spins: 0", "Best: 0", "Tokens: 0"}));
    EXPECT_TRUE(dlg.IsLookIdle());
    EXPECT_TRUE(dlg.IsPlayIdle());
    EXPECT_FALSE(dlg.IsClockEnabled());
    EXPECT_EQ(dlg.Timers().Interval(Dlg::TIMER_MONITOR), 500);
    EXPECT_EQ(dlg.Timers().Interval(Dlg::TIMER_CLOCK_ENABLE), 60000);
    for (int id : {103, 105, 106, 107, 109}) EXPECT_FALSE(dlg.Timers().IsArmed(id)) << id;
    EXPECT_EQ(Geometry(Dlg::IDC_TICKER), QRect(152, 306, 71, 18));
    EXPECT_EQ(Geometry(Dlg::IDC_SHOW_HINT), QRect(19, 242, 104, 32));
    EXPECT_EQ(Geometry(Dlg::IDC_PLAY_HINT), QRect(19, 271, 104, 32));
    EXPECT_EQ(Geometry(Dlg::IDC_AUTOPLAY), QRect(124, 242, 104, 32));
    EXPECT_EQ(Geometry(Dlg::IDC_COLLAPSE), QRect(124, 271, 104, 32));
    EXPECT_FALSE(dlg.IsTrayIconShown());
    // Not on top, and not brought to the foreground, once the window shows.
    dlg.show();
    ASSERT_TRUE(RunEventsUntil([&] { return !desk.keepAboveRequests().empty(); }, 20s));
    EXPECT_FALSE(desk.keepAboveRequests().back().second);
    EXPECT_EQ(desk.foregroundRequests(), 0);
}

TEST_F(MainWindowTest, AlwaysOnTopAtStartUpAlsoBringsTheWindowToTheFront) {
    WriteSettings("[GENERAL]\nAlwaysOnTop:=1\n[TICKER]\nAddress:=\n");
    dlg.OnInitDialog();
    dlg.show();
    ASSERT_TRUE(RunEventsUntil([&] { return !desk.keepAboveRequests().empty(); }, 20s));
    EXPECT_TRUE(desk.keepAboveRequests().back().second);
    EXPECT_EQ(desk.foregroundRequests(), 1);
}

TEST_F(MainWindowTest, CtrlHeldAtStartUpLeavesTheTickerUnset) {
    WriteSettings("[TICKER]\nAddress:=https://127.0.0.1:1/tickertext/ticker.txt\n");
    desk.setCtrlDown(true);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.Ticker().parentWindow, nullptr);
    // The rest of the start-up runs as usual.
    EXPECT_EQ(dlg.StatusText(kSpins), "Spins: 0");
    EXPECT_TRUE(dlg.Timers().IsArmed(Dlg::TIMER_MONITOR));

    // Without Ctrl the same file sets the ticker up for this window.
    ProgramSettings other_settings;
    MonitorFlags other_flags;
    FakeGameView other_game{&other_flags};
    desk.setCtrlDown(false);
    Dlg other{other_settings, desk, other_game, mouse, random, other_flags, Files()};
    other.OnInitDialog();
    EXPECT_EQ(other.Ticker().parentWindow, &other);
    EXPECT_EQ(other.Ticker().url, "https://127.0.0.1:1/tickertext/ticker.txt");
}

TEST_F(MainWindowTest, AboveNinetySixDpiThePanelTakesItsHighDpiPlaceAndTheSkinStaysWhole) {
    const struct {
        std::pair<int, int> dpi;
        QRect panel;
    } cases[] = {
        {{96, 96}, QRect(11, 11, 206, 177)},  {{96, 97}, QRect(11, 11, 206, 177)},
        {{120, 120}, QRect(8, 11, 220, 180)}, {{144, 144}, QRect(8, 11, 220, 180)},
        {{192, 192}, QRect(8, 11, 220, 180)},
    };
    for (const auto& c : cases) {
        ProgramSettings own_settings;
        MonitorFlags own_flags;
        FakeGameView own_game{&own_flags};
        DpiWindow window{own_settings, desk, own_game, mouse, random, own_flags, Files()};
        window.dpi = c.dpi;
        window.OnInitDialog();
        EXPECT_EQ(window.Display().geometry(), c.panel) << c.dpi.first << "/" << c.dpi.second;
        EXPECT_EQ(window.ClientSize(), QSize(227, 328)) << c.dpi.first;
    }
}

TEST_F(MainWindowTest, CollapseShowsTheButtonPlateAndExpandRestoresEveryPlace) {
    dlg.OnInitDialog();
    const QSize first = dlg.size();
    const int ids[] = {Dlg::IDC_AUTOPLAY, Dlg::IDC_SHOW_HINT, Dlg::IDC_PLAY_HINT, Dlg::IDC_COLLAPSE};
    std::vector<QRect> places;
    for (int id : ids) places.push_back(Geometry(id));

    dlg.OnCommand(Dlg::IDC_COLLAPSE);
    EXPECT_EQ(dlg.ClientSize(), QSize(227, 96));
    EXPECT_EQ(dlg.size(), first - QSize(0, 232));
    EXPECT_FALSE(dlg.Display().isVisibleTo(&dlg));
    for (std::size_t i = 0; i < places.size(); ++i) EXPECT_EQ(Geometry(ids[i]), places[i].translated(0, -232));
    EXPECT_EQ(Geometry(Dlg::IDC_SHOW_HINT).topLeft(), QPoint(19, 10));
    EXPECT_EQ(Geometry(Dlg::IDC_PLAY_HINT).topLeft(), QPoint(19, 39));
    EXPECT_FALSE(dlg.Control(Dlg::IDC_SHOW_HINT)->isEnabled());
    EXPECT_EQ(dlg.Control(Dlg::IDC_COLLAPSE)->text(), QStringLiteral("Expand"));
    EXPECT_EQ(dlg.Control(Dlg::IDC_COLLAPSE)->Faces().label, std::string("EXPAND"));
    EXPECT_FALSE(dlg.IsExpanded());

    dlg.OnCommand(Dlg::IDC_COLLAPSE);
    EXPECT_EQ(dlg.size(), first);
    EXPECT_TRUE(dlg.Display().isVisibleTo(&dlg));
    for (std::size_t i = 0; i < places.size(); ++i) EXPECT_EQ(Geometry(ids[i]), places[i]);
    EXPECT_TRUE(dlg.Control(Dlg::IDC_SHOW_HINT)->isEnabled());
    EXPECT_EQ(dlg.Control(Dlg::IDC_COLLAPSE)->text(), QStringLiteral("Collapse"));
    EXPECT_EQ(dlg.Control(Dlg::IDC_COLLAPSE)->Faces().label, std::string("COLLAPSE"));
    EXPECT_TRUE(dlg.IsExpanded());
}

TEST_F(MainWindowTest, ShowHintStaysDisabledAcrossCollapseWhileAutoplayRuns) {
    dlg.OnInitDialog();
    game.located = game.locateFinds = game.hasWindow = true;
    dlg.OnAutoPlay();
    ASSERT_TRUE(dlg.IsAutoPlayOn());
    dlg.OnCommand(Dlg::IDC_COLLAPSE);
    dlg.OnCommand(Dlg::IDC_COLLAPSE);
    EXPECT_FALSE(dlg.Control(Dlg::IDC_SHOW_HINT)->isEnabled());
    dlg.OnAutoPlay();
    EXPECT_TRUE(dlg.Control(Dlg::IDC_SHOW_HINT)->isEnabled());
}

TEST_F(MainWindowTest, EnterAndEscEndTheWindowAndTrayExitClosesIt) {
    const struct {
        const char* what;
        std::function<void(Dlg&)> end;
        int result;
    } cases[] = {
        {"Enter", [](Dlg& w) { QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier); QApplication::sendEvent(&w, &key); }, QDialog::Accepted},
        {"Esc", [](Dlg& w) { QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier); QApplication::sendEvent(&w, &key); }, QDialog::Rejected},
        {"Exit", [](Dlg& w) { w.OnCommand(menus::ID_APP_EXIT); }, QDialog::Rejected},
    };
    for (const auto& c : cases) {
        ProgramSettings own_settings;
        MonitorFlags own_flags;
        FakeGameView own_game{&own_flags};
        Dlg window{own_settings, desk, own_game, mouse, random, own_flags, Files()};
        QTimer::singleShot(0, &window, [&] { c.end(window); });
        EXPECT_EQ(window.DoModal(), c.result) << c.what;
        EXPECT_FALSE(window.isVisible()) << c.what;
    }
}

TEST_F(MainWindowTest, WithoutASystemTrayAMinimisedWindowStaysAnOrdinaryMinimisedWindow) {
    WriteSettings("[GENERAL]\nMinimizeToTray:=1\n[TICKER]\nAddress:=\n");
    dlg.OnInitDialog();
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    dlg.show();
    dlg.showMinimized();
    ASSERT_TRUE(RunEventsUntil([&] { return dlg.Timers().Interval(Dlg::TIMER_TRAY_HIDE) == 100; }, 20s));
    dlg.OnTimer(Dlg::TIMER_TRAY_HIDE);
    EXPECT_FALSE(dlg.Timers().IsArmed(Dlg::TIMER_TRAY_HIDE));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.isMinimized());
    EXPECT_FALSE(dlg.IsTrayIconShown());
}

TEST_F(MainWindowTest, MinimisingWithMinimizeToTrayOffArmsNoTrayTimer) {
    WriteSettings("[GENERAL]\nMinimizeToTray:=0\n[TICKER]\nAddress:=\n");
    dlg.OnInitDialog();
    dlg.show();
    dlg.showMinimized();
    RunEventsUntil([&] { return dlg.isMinimized(); }, 20s);
    EXPECT_FALSE(dlg.Timers().IsArmed(Dlg::TIMER_TRAY_HIDE));
}

TEST_F(MainWindowTest, TheTrayMenuOffersRestoreOptionsAndExitAndASingleClickDoesNothing) {
    dlg.OnInitDialog();
    dlg.OnTrayNotify(QSystemTrayIcon::Trigger);
    EXPECT_EQ(dlg.TrayMenu(), nullptr);
    dlg.OnTrayNotify(QSystemTrayIcon::Context);
    ASSERT_NE(dlg.TrayMenu(), nullptr);
    std::vector<QString> items;
    for (QAction* item : dlg.TrayMenu()->actions()) items.push_back(item->isSeparator() ? "-" : item->text());
    EXPECT_EQ(items, (std::vector<QString>{"Restore", "-", "Options", "-", "Exit"}));
    dlg.TrayMenu()->close();
}

}  // namespace
}  // namespace nebulo::testing
