#include "support/core/RoomPages.h"

#include "support/core/SiteAddresses.h"

namespace nebulo::site {

std::optional<std::string> RoomPageAddressForCommand(int command) {
    for (const RoomPage& page : kRoomPages) {
        if (page.command == command) return RoomPageAddress(page.key);
    }
    return std::nullopt;
}

}  // namespace nebulo::site
