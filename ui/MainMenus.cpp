#include "ui/MainMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <initializer_list>

#include "support/core/RoomPages.h"

namespace nebulo::menus {

namespace {

constexpr int kSeparator = 0;

struct Item {
    const char* text;
    int command;  // kSeparator: a separator line
};

void AddCommand(QMenu& menu, const QString& text, int command, const CommandHandler& on_command) {
    QAction* action = menu.addAction(text);
    action->setData(command);
    QObject::connect(action, &QAction::triggered, &menu, [on_command, command] { on_command(command); });
}

void AddItems(QMenu& menu, std::initializer_list<Item> items, const CommandHandler& on_command) {
    for (const Item& item : items) {
        if (item.command == kSeparator) {
            menu.addSeparator();
        } else {
            AddCommand(menu, QString::fromLatin1(item.text), item.command, on_command);
        }
    }
}

}  // namespace

QMenuBar* MakeMenuBar(const CommandHandler& on_command) {
    auto* bar = new QMenuBar;
    AddItems(*bar->addMenu(QStringLiteral("Options")),
             {{"Program options", ID_PROGRAM_OPTIONS}, {"", kSeparator}, {"Request a feature", ID_REQUEST_FEATURE}},
             on_command);
    QMenu* rooms = bar->addMenu(QStringLiteral("Rooms"));
    for (const site::RoomPage& page : site::kRoomPages) {
        AddCommand(*rooms, QString::fromLatin1(page.item.data(), static_cast<int>(page.item.size())), page.command,
                   on_command);
    }
    AddItems(*bar->addMenu(QStringLiteral("Help")),
             {{"About Nebulo", ID_APP_ABOUT},
              {"", kSeparator},
              {"Website", ID_WEBSITE},
              {"Instructions", ID_INSTRUCTIONS},
              {"", kSeparator},
              {"&Submit a bug report", ID_BUG_REPORT}},
             on_command);
    return bar;
}

QMenu* MakeTrayMenu(QWidget* parent, const CommandHandler& on_command) {
    auto* menu = new QMenu(parent);
    AddItems(*menu,
             {{"Restore", ID_TRAY_RESTORE}, {"", kSeparator}, {"Options", ID_TRAY_OPTIONS}, {"", kSeparator},
              {"Exit", ID_APP_EXIT}},
             on_command);
    return menu;
}

QAction* FindCommand(const QWidget& menu, int command) {
    // Items belong to the menu they were added to, which belongs to the bar.
    for (QAction* action : menu.findChildren<QAction*>()) {
        if (!action->isSeparator() && action->data().isValid() && action->data().toInt() == command) return action;
    }
    return nullptr;
}

}  // namespace nebulo::menus
