#pragma once
// The main window's two menus, each built from one table: the menu bar (Options, Rooms, Help)
// and the tray icon's menu (Restore, Options, Exit). Every item's action carries its command id
// and hands it to the window's command handler when chosen.

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace nebulo::menus {

// Command ids of the menu items.
inline constexpr int ID_PROGRAM_OPTIONS = 32771;
inline constexpr int ID_REQUEST_FEATURE = 32772;
inline constexpr int ID_APP_ABOUT = 32774;
inline constexpr int ID_WEBSITE = 32775;
inline constexpr int ID_BUG_REPORT = 32777;
inline constexpr int ID_INSTRUCTIONS = 32781;
inline constexpr int ID_TRAY_RESTORE = 32789;
inline constexpr int ID_TRAY_OPTIONS = 32791;
inline constexpr int ID_APP_EXIT = 57665;

using CommandHandler = std::function<void(int command)>;

// The menu bar; the caller places it (CSkinDialog::SetMenuBar).
QMenuBar* MakeMenuBar(const CommandHandler& on_command);
// The tray icon's menu, owned by parent.
QMenu* MakeTrayMenu(QWidget* parent, const CommandHandler& on_command);
// The item of a command anywhere in a menu or menu bar and its sub-menus; nullptr when none.
QAction* FindCommand(const QWidget& menu, int command);

}  // namespace nebulo::menus
