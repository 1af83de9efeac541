#pragma once
// The Rooms menu: each item's command, text and the key of the room page it opens.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace nebulo::site {

struct RoomPage {
    int command;                // menu command id
    std::string_view item;      // the menu item's text
    std::string_view key;       // the page's "tab" value
};

// In menu order. "50+" opens the key 50: the plus sign belongs to the menu only.
inline constexpr std::array<RoomPage, 6> kRoomPages = {{
    {32778, "Topics", "topics"},
    {32779, "Teens", "teens"},
    {32782, "20s", "20s"},
    {32783, "30s", "30s"},
    {32784, "40s", "40s"},
    {32785, "50+", "50"},
}};

// The room page address of a Rooms command; nullopt for any other command.
std::optional<std::string> RoomPageAddressForCommand(int command);

}  // namespace nebulo::site
