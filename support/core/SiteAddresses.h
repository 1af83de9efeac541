#pragma once
// Every address the program knows, in one place: the game site's room pages, the maker's web
// site, support page and e-mail address, and the default server of the news ticker.

#include <string>
#include <string_view>

namespace nebulo::site {

// The game site. Room pages are http://<kGameHost><kGamePath>?tab=<key>.
inline constexpr std::string_view kGameHost = "www.pogo.com";
inline constexpr std::string_view kGamePath = "/games/zembra";

// The maker's web site (always over HTTPS) and its support addresses.
inline constexpr std::string_view kMakerHost = "www.kelvane.com";
inline constexpr std::string_view kMakerSupportEmail = "support@kelvane.com";
inline constexpr std::string_view kContactPath = "/contact-support.php";
inline constexpr std::string_view kFeatureRequestPath = "/request-a-feature.php";
inline constexpr std::string_view kForumPath = "/forum/";

// The news ticker's file on the maker's server; the server can be changed in the settings file.
inline constexpr std::string_view kTickerPath = "/tickertext/ticker.txt";

// https://<kMakerHost><path>; path starts with '/'.
inline std::string MakerPageAddress(std::string_view path) {
    std::string address = "https://";
    address.append(kMakerHost).append(path);
    return address;
}

// http://<kGameHost><kGamePath>?tab=<key>. The keys of the room table need no escaping.
inline std::string RoomPageAddress(std::string_view key) {
    std::string address = "http://";
    address.append(kGameHost).append(kGamePath).append("?tab=").append(key);
    return address;
}

}  // namespace nebulo::site
