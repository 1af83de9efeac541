#pragma once
// A GameScreen on the simulated desktop with a browser window that shows a painted game.

#include <string>

#include "platform/sim/SimDesktop.h"
#include "tests/helpers/GameFrameFixture.h"
#include "vision/GameParts.h"

namespace nebulo::testing {

struct GameScreenHarness {
    platform::SimDesktop desk;
    GameParts parts{desk, ProgramSettings{}, 7};
    RandomSource& random = parts.Random();
    input::MouseInput& mouse = parts.Mouse();
    ProgramSettings& settings = parts.Settings();
    MonitorFlags& flags = parts.Flags();
    vision::GameScreen& screen = parts.Game();

    // A browser window (screen coordinates), in front.
    platform::WindowId AddBrowser(platform::Rect rect = {100, 50, 1100, 750},
                                  std::string className = "Chrome_WidgetWin_1",
                                  std::string title = "Zembra - Pogo") {
        const platform::WindowId id =
            desk.addWindow({.title = std::move(title), .className = std::move(className), .rect = rect});
        desk.setForeground(id);
        return id;
    }

    // Repaints the whole window: background and the game at the origin (window coordinates).
    void Show(platform::WindowId window, Point origin, const GameFrame& frame = {}) {
        const platform::Rect r = desk.window(window).info.rect;
        desk.paint(window, {0, 0}, ComposeGameWindow(r.width(), r.height(), origin, frame));
    }

    // Repaints the window with its background and whatever the painter draws.
    template <typename Painter>
    void Paint(platform::WindowId window, Painter&& painter) {
        const platform::Rect r = desk.window(window).info.rect;
        Image picture(r.width(), r.height(), kGameBackground);
        painter(picture);
        desk.paint(window, {0, 0}, picture);
    }
};

}  // namespace nebulo::testing
