#include "support/WebAddresses.h"

#include "support/SiteAddresses.h"

namespace nebulo::site {

std::string MakerPageAddress(std::string_view path) {
    std::string address = "https://";
    address.append(kMakerHost).append(path);
    return address;
}

std::string RoomPageAddress(std::string_view key) {
    std::string address = "http://";
    address.append(kGameHost).append(kGamePath).append("?tab=").append(key);
    return address;
}

}  // namespace nebulo::site
