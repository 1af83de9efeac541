#pragma once
// A minimal desktop for the capture tests: one screen picture and a few windows with
// rectangles. Everything else answers "nothing".

#include <map>

#include "platform/Desktop.h"

namespace nebulo::testing {

class FakeDesktop final : public platform::Desktop {
public:
    static constexpr platform::WindowId kRoot = 1;

    explicit FakeDesktop(platform::Image screen) : screen_(std::move(screen)) {}

    platform::Image& screen() { return screen_; }
    int captureCount() const { return captures_; }
    void addWindow(platform::WindowId id, platform::Rect rect) {
        platform::WindowInfo info;
        info.id = id;
        info.rect = rect;
        info.visible = true;
        windows_[id] = info;
    }
    void removeWindow(platform::WindowId id) { windows_.erase(id); }

    std::vector<platform::WindowId> topLevelWindows() override { return {}; }
    std::optional<platform::WindowInfo> windowInfo(platform::WindowId window) override {
        const auto found = windows_.find(window);
        if (found == windows_.end()) return std::nullopt;
        return found->second;
    }
    bool isWindow(platform::WindowId window) override { return windows_.count(window) != 0; }
    platform::WindowId parentOrOwner(platform::WindowId) override { return kRoot; }
    platform::WindowId windowAtPoint(platform::Point) override { return platform::kNoWindow; }
    std::vector<std::pair<platform::WindowId, std::string>> descendantTitles(platform::WindowId) override {
        return {};
    }
    platform::WindowId desktopWindow() override { return kRoot; }
    platform::WindowId foregroundWindow() override { return platform::kNoWindow; }
    bool setForegroundWindow(platform::WindowId) override { return false; }

    platform::Size screenSize() override { return {screen_.width, screen_.height}; }
    // Screen coordinates; black outside the screen.
    platform::Image captureScreen(platform::Point topLeft, platform::Size size) override {
        ++captures_;
        platform::Image out(size.width, size.height);
        for (int y = 0; y < out.height; ++y) {
            for (int x = 0; x < out.width; ++x) {
                const int sx = topLeft.x + x;
                const int sy = topLeft.y + y;
                if (sx >= 0 && sy >= 0 && sx < screen_.width && sy < screen_.height) {
                    out.at(x, y) = screen_.at(sx, sy);
                }
            }
        }
        return out;
    }

    platform::Point pointerPosition() override { return {}; }
    bool isButtonDown(platform::MouseButton) override { return false; }
    bool isCtrlDown() override { return false; }
    bool buttonsSwapped() override { return false; }
    void movePointer(platform::Point) override {}
    void sendButton(platform::MouseButton, bool) override {}
    void sendKey(platform::Key, bool) override {}
    std::uint32_t tickCount() override { return 0; }
    std::chrono::system_clock::time_point now() override { return {}; }
    void sleepMs(std::uint32_t) override {}
    void dispatchEvents() override {}

private:
    platform::Image screen_;
    std::map<platform::WindowId, platform::WindowInfo> windows_;
    int captures_ = 0;
};

}  // namespace nebulo::testing
