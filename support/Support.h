#pragma once
// The support module: the four operations the main window's menus call for help and
// feedback, and the room pages of the Rooms menu. Each returns at once; what it opens lives on
// by itself. User-interface thread only; a QApplication must exist.

#include "platform/Desktop.h"
#include "support/core/SupportCalls.h"

namespace nebulo::support {

// The maker's feature request page, in the user's browser.
void RequestAFeature();
// The maker's forum, in the user's browser.
void Forum();
// The user guide that ships with the program: its file in the desktop's viewer, or the copy
// built into the program in a window of its own when the file or a viewer is missing.
void HelpFile();
// Opens the "Send Bug Report" window (or brings the open one to the front) with a report of
// the moment. context: who asks ("hlpmenu" from the Help menu); game_window: the game window
// the program knows, kNoWindow when none.
void BugReport(const char* context, platform::WindowId game_window);

// Opens the room page of a Rooms command (see RoomPages.h); other commands do nothing.
void OpenRoomPage(int command);

// The operations above, as the main window's menus call them.
SupportCalls Calls();

}  // namespace nebulo::support
