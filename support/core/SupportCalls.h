#pragma once
// The help and feedback operations the main window's menus call, as the program's composition
// hands them over (the support module in the program; recorders in tests).

#include <functional>

#include "platform/Desktop.h"

namespace nebulo {

struct SupportCalls {
    std::function<void()> requestAFeature;
    std::function<void()> forum;
    std::function<void()> helpFile;
    // context: who asks ("hlpmenu"); game_window: the game window known, kNoWindow when none.
    std::function<void(const char* context, platform::WindowId game_window)> bugReport;
    // A Rooms command's id.
    std::function<void(int command)> openRoomPage;
};

}  // namespace nebulo
