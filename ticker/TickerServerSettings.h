#pragma once
// Which server the news ticker downloads from, read from the settings file:
//   [TICKER]
//   Address:=https://host/tickertext/ticker.txt   absent: the maker's server
//   CAFile:=staging-ca.pem                         absent or empty: the system's certificate store
// The authority file replaces the system's store for the ticker alone (a staging or test
// server with its own authority); a relative name is taken from the program's folder.

#include <optional>
#include <string>
#include <string_view>

#include "settings/CConfig.h"

namespace nebulo {

struct TickerServer {
    std::string address;
    std::string ca_file;  // full path; empty: the system's store
};

// The maker's ticker file over HTTPS.
std::string DefaultTickerAddress();

// The configured server; nullopt when the address set is not an HTTPS one (an empty value
// included): that run has no ticker.
std::optional<TickerServer> ReadTickerServer(const CConfig& config, std::string_view program_directory);

}  // namespace nebulo
