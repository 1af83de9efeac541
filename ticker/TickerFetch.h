#pragma once
// Downloading the ticker file: once per run, over HTTPS only, with the server's certificate
// and name checked, into ticker.txt in the program's private folder, which is read whole and
// deleted again. Every failure is an empty answer and nothing else.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ticker/CancelSignal.h"
#include "ticker/StatusBarTicker.h"

namespace nebulo {

struct TickerFetchOptions {
    // PEM file of the certificate authorities trusted for the ticker server in place of the
    // system's store (a staging or test server); empty: the system's store.
    std::string ca_file;
    // Private folder for ticker.txt (see PrivateDirectory.h); empty: DefaultTickerDirectory().
    std::string directory;
    std::chrono::milliseconds connect_timeout{10000};
    std::chrono::milliseconds total_timeout{30000};
    // A longer file is refused; the real one is a few lines.
    std::size_t max_bytes = 1024 * 1024;
    // Ends a running download at once when cancelled; may be null.
    CancelSignal* cancel = nullptr;
};

// An address the ticker may download from: "https://" (any letter case) and a host.
bool IsHttpsAddress(std::string_view address);

// The name of the local copy inside the private folder.
inline constexpr const char* kTickerFileName = "ticker.txt";

// The file's bytes, or nullopt when the address is not HTTPS, the download fails (connection,
// certificate, host name, a redirect away from HTTPS, an HTTP status other than 200, a time-out,
// a body over max_bytes, cancellation) or the local copy cannot be written or read. ticker.txt
// is gone again when this returns.
std::optional<std::string> FetchTickerFile(const StatusBarTicker& ticker,
                                           const TickerFetchOptions& options = {});

}  // namespace nebulo
