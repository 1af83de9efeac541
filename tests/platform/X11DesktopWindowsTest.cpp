// Window listing, properties, ownership, hit testing and the foreground window of the X11
// desktop, under a private Xvfb with openbox and without a window manager.

#include <X11/Xatom.h>

#include "X11DesktopFixture.h"

namespace nebulo::testing {
namespace {

using platform::kNoWindow;
using platform::Point;
using platform::Rect;
using platform::WindowKind;
using platform::WindowOnScreen;

template <typename Mode>
class X11DesktopWindowsTest : public X11DesktopFixture<Mode> {
protected:
    // The listed windows among the given ones, in listing order.
    std::vector<Window> listedAmong(const std::vector<Window>& wanted) {
        std::vector<Window> order;
        for (auto id : this->desktop_->topLevelWindows()) {
            if (std::find(wanted.begin(), wanted.end(), id) != wanted.end()) order.push_back(id);
        }
        return order;
    }
};
TYPED_TEST_SUITE(X11DesktopWindowsTest, DesktopModes, DesktopModeNames);

TYPED_TEST(X11DesktopWindowsTest, ListsWindowsTopmostFirstWithTheirProperties) {
    auto& bottom = this->showWindow({.title = "Bottom window", .instanceName = "bottom-inst",
                                     .className = "BottomClass", .rect = {40, 50, 540, 450}});
    auto& middle = this->showWindow({.title = "Middle window", .instanceName = "middle-inst",
                                     .className = "MiddleClass", .rect = {200, 150, 900, 750}});
    auto& top = this->showWindow({.title = "Top window", .instanceName = "top-inst",
                                  .className = "TopClass", .rect = {600, 300, 1000, 620}});
    const std::vector<Window> ours{bottom.id(), middle.id(), top.id()};
    EXPECT_EQ(this->listedAmong(ours), (std::vector<Window>{top.id(), middle.id(), bottom.id()}));

    const auto info = this->desktop_->windowInfo(middle.id());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->id, middle.id());
    EXPECT_EQ(info->title, "Middle window");
    EXPECT_EQ(info->instanceName, "middle-inst");
    EXPECT_EQ(info->className, "MiddleClass");
    EXPECT_TRUE(info->visible);
    EXPECT_FALSE(info->minimised);
    EXPECT_EQ(info->kind, WindowKind::Normal);
    // The look's cheaper question answers the same.
    EXPECT_EQ(this->desktop_->windowOnScreen(middle.id()), (WindowOnScreen{info->rect, true, false}));
    const Rect client = this->clientArea(middle.id());
    EXPECT_EQ(client.width(), 700);
    EXPECT_EQ(client.height(), 600);
    if (this->hasWindowManager()) {
        // The outer rectangle holds the frame: it encloses the client area and is larger.
        EXPECT_LE(info->rect.left, client.left);
        EXPECT_LT(info->rect.top, client.top);  // the title bar
        EXPECT_GE(info->rect.right, client.right);
        EXPECT_GE(info->rect.bottom, client.bottom);
    } else {
        EXPECT_EQ(info->rect, (Rect{200, 150, 900, 750}));
    }

    // Bringing the bottom one to the front puts it first.
    ASSERT_TRUE(this->desktop_->setForegroundWindow(bottom.id()));
    EXPECT_TRUE(waitFor([&] {
        return this->listedAmong(ours) == std::vector<Window>{bottom.id(), top.id(), middle.id()};
    }));
}

TYPED_TEST(X11DesktopWindowsTest, ReadsTitlesInEitherEncoding) {
    auto& window = this->showWindow({.title = "Caf\xC3\xA9 \xE2\x82\xAC", .rect = {10, 10, 300, 200}});
    EXPECT_EQ(this->desktop_->windowInfo(window.id())->title, "Caf\xC3\xA9 \xE2\x82\xAC");

    // Without _NET_WM_NAME the Latin-1 WM_NAME is read and converted to UTF-8.
    Display* display = this->client_->display();
    XDeleteProperty(display, window.id(), XInternAtom(display, "_NET_WM_NAME", False));
    XStoreName(display, window.id(), "Caf\xE9");
    XSync(display, False);
    EXPECT_EQ(this->desktop_->windowInfo(window.id())->title, "Caf\xC3\xA9");

    // No name at all: empty, not a failure.
    XDeleteProperty(display, window.id(), XA_WM_NAME);
    XSync(display, False);
    const auto info = this->desktop_->windowInfo(window.id());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->title, "");
}

TYPED_TEST(X11DesktopWindowsTest, FindsAWindowByClassAndTitleAsWindowsComeAndGo) {
    platform::Desktop& desktop = *this->desktop_;
    const auto reportOpen = [&] { return desktop.hasTopLevelWindow("libBRDlg", "Send Bug Report"); };
    EXPECT_FALSE(reportOpen());  // asked before any such window: the desktop starts watching
    this->showWindow({.title = "Send Bug Report", .className = "OtherClass", .rect = {10, 10, 300, 200}});
    this->showWindow({.title = "Another title", .className = "libBRDlg", .rect = {20, 20, 300, 200}});
    auto& report = this->showWindow({.title = "Send Bug Report", .className = "libBRDlg", .rect = {30, 30, 400, 300}});
    EXPECT_TRUE(waitFor(reportOpen)) << "the window that was opened is not found";
    report.destroy();
    EXPECT_TRUE(waitFor([&] { return !reportOpen(); })) << "the window that was closed is still found";
    this->showWindow({.title = "Send Bug Report", .className = "libBRDlg", .rect = {40, 40, 400, 300}});
    EXPECT_TRUE(waitFor(reportOpen)) << "the window opened again is not found";
}

TYPED_TEST(X11DesktopWindowsTest, TellsWindowKindsApart) {
    auto& normal = this->showWindow({.title = "Normal", .windowType = "_NET_WM_WINDOW_TYPE_NORMAL"});
    auto& dialog = this->showWindow({.title = "Dialog", .windowType = "_NET_WM_WINDOW_TYPE_DIALOG"});
    auto& transient = this->showWindow({.title = "Transient", .transientFor = normal.id()});
    auto& utility = this->showWindow({.title = "Utility", .windowType = "_NET_WM_WINDOW_TYPE_UTILITY"});
    auto& untyped = this->showWindow({.title = "Untyped"});
    const std::pair<Window, WindowKind> expected[] = {
        {normal.id(), WindowKind::Normal},   {dialog.id(), WindowKind::Dialog},
        {transient.id(), WindowKind::Dialog}, {utility.id(), WindowKind::Other},
        {untyped.id(), WindowKind::Normal},
    };
    for (const auto& [id, kind] : expected) {
        const auto info = this->desktop_->windowInfo(id);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->kind, kind) << info->title;
    }
}

TYPED_TEST(X11DesktopWindowsTest, NeverListsOverrideRedirectWindows) {
    auto& popup = this->showWindow({.title = "Popup", .rect = {300, 300, 700, 700},
                                    .overrideRedirect = true});
    EXPECT_FALSE(this->isListed(popup.id()));
    const auto info = this->desktop_->windowInfo(popup.id());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->kind, WindowKind::Other);
    EXPECT_EQ(this->desktop_->windowAtPoint({500, 500}), popup.id());
}

TYPED_TEST(X11DesktopWindowsTest, ReportsAMinimisedWindow) {
    if (!this->hasWindowManager()) {
        GTEST_SKIP() << "Iconifying a window needs a window manager: without one nothing "
                        "answers the WM_CHANGE_STATE request.";
    }
    auto& window = this->showWindow({.title = "To be minimised"});
    window.iconify();
    EXPECT_TRUE(waitFor([&] {
        const auto info = this->desktop_->windowInfo(window.id());
        const auto place = this->desktop_->windowOnScreen(window.id());
        return info && info->minimised && !info->visible && place && place->minimised && !place->visible;
    }));
    // Still listed: minimised windows are the finder's to pass over.
    EXPECT_TRUE(this->isListed(window.id()));
}

TYPED_TEST(X11DesktopWindowsTest, ClimbsFromTheDeepestWindowToTheTopLevelWindow) {
    auto& owner = this->showWindow({.title = "Owner", .rect = {100, 100, 800, 700}});
    // A child inside the owner, and a grandchild inside that.
    Display* display = this->client_->display();
    const Window child = XCreateSimpleWindow(display, owner.id(), 50, 60, 300, 200, 0, 0, 0x00FF00);
    const Window grandchild = XCreateSimpleWindow(display, child, 10, 10, 100, 80, 0, 0, 0x0000FF);
    XStoreName(display, grandchild, "Inner Microsoft Edge");
    XMapWindow(display, grandchild);
    XMapWindow(display, child);
    XSync(display, False);

    const Rect client = this->clientArea(owner.id());
    const Point inGrandchild{client.left + 50 + 10 + 20, client.top + 60 + 10 + 20};
    ASSERT_TRUE(waitFor([&] { return this->desktop_->windowAtPoint(inGrandchild) == grandchild; }));
    EXPECT_EQ(this->desktop_->parentOrOwner(grandchild), child);
    // A window inside a client has no frame around it.
    EXPECT_EQ(this->desktop_->windowOnScreen(child)->rect,
              (Rect{client.left + 50, client.top + 60, client.left + 350, client.top + 260}));
    EXPECT_EQ(this->desktop_->windowOnScreen(child)->rect, this->desktop_->windowInfo(child)->rect);
    EXPECT_EQ(this->desktop_->parentOrOwner(child), owner.id());
    EXPECT_EQ(this->desktop_->parentOrOwner(owner.id()), this->desktop_->desktopWindow());
    EXPECT_EQ(this->desktop_->windowAtPoint({client.left + 5, client.top + 5}), owner.id());

    if (this->hasWindowManager()) {
        // The title bar belongs to the frame: reported as the client, never as the frame.
        const auto info = this->desktop_->windowInfo(owner.id());
        ASSERT_TRUE(info);
        const Point onTitleBar{(info->rect.left + info->rect.right) / 2, info->rect.top + 3};
        EXPECT_EQ(this->desktop_->windowAtPoint(onTitleBar), owner.id());
    }

    // An owned dialog climbs to its owner.
    auto& dialog = this->showWindow({.title = "Owned", .rect = {900, 100, 1300, 400},
                                     .transientFor = owner.id()});
    EXPECT_EQ(this->desktop_->parentOrOwner(dialog.id()), owner.id());

    const auto titles = this->desktop_->descendantTitles(owner.id());
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0].first, child);
    EXPECT_EQ(titles[0].second, "");
    EXPECT_EQ(titles[1].first, grandchild);
    EXPECT_EQ(titles[1].second, "Inner Microsoft Edge");

    EXPECT_EQ(this->desktop_->windowAtPoint({-5, 10}), kNoWindow);
    EXPECT_EQ(this->desktop_->windowAtPoint({1920, 10}), kNoWindow);
    EXPECT_EQ(this->desktop_->parentOrOwner(this->desktop_->desktopWindow()), kNoWindow);
}

TYPED_TEST(X11DesktopWindowsTest, AVanishedWindowIsNoWindow) {
    auto& window = this->showWindow({.title = "Short-lived", .rect = {100, 100, 600, 500}});
    Display* display = this->client_->display();
    const Window child = XCreateSimpleWindow(display, window.id(), 0, 0, 10, 10, 0, 0, 0);
    XSync(display, False);
    const Window id = window.id();
    ASSERT_TRUE(this->desktop_->isWindow(id));
    window.destroy();

    EXPECT_FALSE(this->desktop_->isWindow(id));
    EXPECT_FALSE(this->desktop_->isWindow(child));
    EXPECT_FALSE(this->desktop_->windowInfo(id));
    EXPECT_FALSE(this->desktop_->windowOnScreen(id));
    EXPECT_FALSE(this->desktop_->windowOnScreen(child));
    EXPECT_EQ(this->desktop_->parentOrOwner(id), kNoWindow);
    EXPECT_EQ(this->desktop_->parentOrOwner(child), kNoWindow);
    EXPECT_TRUE(this->desktop_->descendantTitles(id).empty());
    EXPECT_FALSE(this->desktop_->setForegroundWindow(id));
    EXPECT_TRUE(waitFor([&] { return !this->isListed(id); }));
    EXPECT_FALSE(this->desktop_->isWindow(kNoWindow));
    EXPECT_FALSE(this->desktop_->windowInfo(kNoWindow));
    EXPECT_FALSE(this->desktop_->windowOnScreen(kNoWindow));
    // The connection is still good.
    EXPECT_EQ(this->desktop_->screenSize(), (platform::Size{1920, 1080}));
}

TYPED_TEST(X11DesktopWindowsTest, ReadsAndSetsTheForegroundWindow) {
    auto& first = this->showWindow({.title = "First", .rect = {100, 100, 600, 500}});
    auto& second = this->showWindow({.title = "Second", .rect = {700, 100, 1200, 500}});
    EXPECT_EQ(this->desktop_->windowManagerActivates(), this->hasWindowManager());

    for (Window target : {first.id(), second.id(), first.id()}) {
        ASSERT_TRUE(this->desktop_->setForegroundWindow(target));
        EXPECT_TRUE(waitFor([&] { return this->desktop_->foregroundWindow() == target; }))
            << "foreground is " << this->desktop_->foregroundWindow() << ", wanted " << target;
    }
}

TYPED_TEST(X11DesktopWindowsTest, DescribesTheServerAndTheWindowManager) {
    const auto server = this->desktop_->describeServer();
    EXPECT_EQ(server.displayName, this->session_->displayName());
    EXPECT_FALSE(server.vendor.empty());
    EXPECT_EQ(server.protocolMajor, 11);
    EXPECT_EQ(server.windowManager, this->hasWindowManager() ? "Openbox" : "");
}

}  // namespace
}  // namespace nebulo::testing
