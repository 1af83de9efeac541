#pragma once
// Fixture of the X11 desktop suites: a private Xvfb (with openbox or without, as the type
// parameter says), an X11Desktop on it, and a test client whose windows the tests create.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/x11/X11Desktop.h"
#include "tests/helpers/TestWindows.h"
#include "tests/helpers/XServerSession.h"

namespace nebulo::testing {

struct WithWindowManager {
    static constexpr bool kWindowManager = true;
};
struct WithoutWindowManager {
    static constexpr bool kWindowManager = false;
};

class DesktopModeNames {
public:
    template <typename T>
    static std::string GetName(int) {
        return T::kWindowManager ? "WithOpenbox" : "WithoutWindowManager";
    }
};

template <typename Mode>
class X11DesktopFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        XServerSession::Options options;
        options.withWindowManager = Mode::kWindowManager;
        session_ = XServerSession::start(options, &error);
        ASSERT_TRUE(session_) << error;
        platform::x11::X11Desktop::Options desktopOptions;
        desktopOptions.displayName = session_->displayName();
        desktopOptions.dispatcher = [this] { ++dispatchCount_; };
        desktop_ = platform::x11::X11Desktop::open(desktopOptions, &error);
        ASSERT_TRUE(desktop_) << error;
        client_ = TestClient::connect(session_->displayName(), &error);
        ASSERT_TRUE(client_) << error;
    }

    void TearDown() override {
        windows_.clear();
        client_.reset();
        desktop_.reset();
        session_.reset();
    }

    static constexpr bool hasWindowManager() { return Mode::kWindowManager; }

    bool isListed(Window window) {
        const auto list = desktop_->topLevelWindows();
        return std::find(list.begin(), list.end(), window) != list.end();
    }

    // Creates a window owned by the fixture and waits until it is on the screen: mapped,
    // viewable and (with a window manager) managed and listed; with waitForPaint also painted
    // (only for windows that are not wholly covered).
    TestWindow& showWindow(TestWindowOptions options, bool waitForPaint = false) {
        options.mapped = true;
        windows_.push_back(std::make_unique<TestWindow>(*client_, options));
        TestWindow& window = *windows_.back();
        const bool ready = client_->waitUntil([&] {
            if (!window.isMapped() || (waitForPaint && !window.isExposed())) return false;
            const auto info = desktop_->windowInfo(window.id());
            if (!info || !info->visible) return false;
            return options.overrideRedirect || isListed(window.id());
        });
        const auto info = desktop_->windowInfo(window.id());
        EXPECT_TRUE(ready) << "window \"" << options.title << "\" never came on the screen: "
                           << (window.isExposed() ? "painted" : "not painted") << ", "
                           << (info && info->visible ? "viewable" : "not viewable") << ", "
                           << (isListed(window.id()) ? "listed" : "not listed");
        return window;
    }

    // The client area of a window in root coordinates (where the test painted).
    platform::Rect clientArea(Window window) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(client_->display(), window, &attributes);
        int x = 0;
        int y = 0;
        Window child = None;
        XTranslateCoordinates(client_->display(), window, client_->root(), 0, 0, &x, &y, &child);
        return platform::Rect{x, y, x + attributes.width, y + attributes.height};
    }

    std::unique_ptr<XServerSession> session_;
    std::unique_ptr<platform::x11::X11Desktop> desktop_;
    std::unique_ptr<TestClient> client_;
    std::vector<std::unique_ptr<TestWindow>> windows_;
    int dispatchCount_ = 0;
};

using DesktopModes = ::testing::Types<WithWindowManager, WithoutWindowManager>;

}  // namespace nebulo::testing
