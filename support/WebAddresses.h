#pragma once
// Full addresses built from the parts in SiteAddresses.h: the maker's pages and the game
// site's room pages.

#include <string>
#include <string_view>

namespace nebulo::site {

// https://<kMakerHost><path>; path starts with '/'.
std::string MakerPageAddress(std::string_view path);

// http://<kGameHost><kGamePath>?tab=<key>. The key is one of the room table's and is
// written as it stands (the keys need no escaping).
std::string RoomPageAddress(std::string_view key);

}  // namespace nebulo::site
