#include "tests/e2e/harness/DesktopFaults.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <chrono>

#include "tests/helpers/WaitFor.h"

namespace nebulo::testing {
namespace {

using namespace std::chrono_literals;

constexpr auto kScreenChange = 30s;

}  // namespace

platform::Rect DesktopFaults::browserRect() {
    const auto info = desktop().windowInfo(browserWindow());
    return info ? info->rect : platform::Rect{};
}

bool DesktopFaults::minimiseBrowser() {
    Display* display = desktop().display();
    XIconifyWindow(display, static_cast<Window>(browserWindow()), DefaultScreen(display));
    XSync(display, False);
    return waitFor([&] {
        const auto info = desktop().windowInfo(browserWindow());
        return info && (info->minimised || !info->visible);
    }, kScreenChange, 20ms);
}

bool DesktopFaults::restoreBrowser() {
    desktop().setForegroundWindow(browserWindow());
    return waitFor([&] {
        const auto info = desktop().windowInfo(browserWindow());
        return info && info->visible && !info->minimised && desktop().foregroundWindow() == browserWindow();
    }, kScreenChange, 20ms);
}

bool DesktopFaults::moveBrowserBy(int dx_px, int dy_px) {
    const platform::Rect before = browserRect();
    // The window manager places the frame where the client asks its own window to go, give or
    // take the frame's extents, which differ between browsers.
    Display* display = desktop().display();
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, static_cast<Window>(browserWindow()), &attributes);
    int x = 0;
    int y = 0;
    Window child = None;
    XTranslateCoordinates(display, static_cast<Window>(browserWindow()), DefaultRootWindow(display), 0, 0, &x, &y,
                          &child);
    XMoveWindow(display, static_cast<Window>(browserWindow()), x + dx_px, y + dy_px);
    XSync(display, False);
    return waitFor([&] {
        const platform::Rect now = browserRect();
        return (now.left != before.left || now.top != before.top) && now.width() == before.width() &&
               now.height() == before.height();
    }, kScreenChange, 20ms);
}

bool DesktopFaults::resizeBrowser(platform::Size client_px) {
    const platform::Rect before = browserRect();
    Display* display = desktop().display();
    XResizeWindow(display, static_cast<Window>(browserWindow()), static_cast<unsigned>(client_px.width),
                  static_cast<unsigned>(client_px.height));
    XSync(display, False);
    // The page's title follows a resize of its window (the machine stands where the page puts it).
    return waitFor([&] {
        const platform::Rect now = browserRect();
        return now.width() != before.width() || now.height() != before.height();
    }, kScreenChange, 20ms);
}

bool DesktopFaults::showFocusedWindow(platform::Rect screen) {
    uncover();
    if (!client_) client_ = TestClient::connect(session_.displayName());
    if (!client_) return false;
    cover_ = std::make_unique<TestWindow>(*client_, TestWindowOptions{.title = "Cover", .rect = screen, .fill = 0x3060A0});
    return client_->waitUntil(
        [&] { return cover_->isExposed() && desktop().foregroundWindow() == cover_->id(); }, kScreenChange);
}

bool DesktopFaults::cover() { return showFocusedWindow(browserRect()); }

bool DesktopFaults::overlay(platform::Rect screen, std::uint32_t colour) {
    uncover();
    if (!client_) client_ = TestClient::connect(session_.displayName());
    if (!client_) return false;
    cover_ = std::make_unique<TestWindow>(
        *client_, TestWindowOptions{.title = "Overlay", .rect = screen, .overrideRedirect = true, .fill = colour});
    return client_->waitUntil([&] { return cover_->isExposed(); }, kScreenChange);
}

bool DesktopFaults::focusElsewhere() {
    // Over the lower left of the page, far from the machine.
    const platform::Rect browser = browserRect();
    return showFocusedWindow({browser.left + 20, browser.bottom - 140, browser.left + 260, browser.bottom - 20});
}

bool DesktopFaults::uncover() {
    pressesOnCover();
    cover_.reset();
    if (client_) client_->pump();
    return true;
}

int DesktopFaults::pressesOnCover() {
    if (client_ && cover_) {
        client_->pump();
        for (const auto& event : cover_->buttonEvents()) coverPresses_ += event.press ? 1 : 0;
        cover_->clearEvents();
    }
    return coverPresses_;
}

void DesktopFaults::pressButtonAt(platform::Point screen) {
    desktop().movePointer(screen);
    desktop().sendButton(platform::MouseButton::Left, true);
}

void DesktopFaults::releaseButton() { desktop().sendButton(platform::MouseButton::Left, false); }

bool DesktopFaults::zoomIn() {
    session_.typeCtrlWith(XK_equal);
    return session_.browser().waitForTruth([](const PracticeTruth& t) { return t.zoomPercent > 100; }, kScreenChange)
        .has_value();
}

bool DesktopFaults::resetZoom() {
    session_.typeCtrlWith(XK_0);
    return session_.browser().waitForTruth([](const PracticeTruth& t) { return t.zoomPercent == 100; }, kScreenChange)
        .has_value();
}

bool DesktopFaults::restartWindowManager(std::string* error) { return session_.server().restartWindowManager(error); }

}  // namespace nebulo::testing
