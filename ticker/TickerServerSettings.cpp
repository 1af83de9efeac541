#include "ticker/TickerServerSettings.h"

#include "settings/ProgramPath.h"
#include "support/core/SiteAddresses.h"
#include "ticker/TickerFetch.h"

namespace nebulo {

namespace {

const std::string kSection = "TICKER";
const std::string kAddressKey = "Address:";
const std::string kCaFileKey = "CAFile:";

}  // namespace

std::string DefaultTickerAddress() { return site::MakerPageAddress(site::kTickerPath); }

std::optional<TickerServer> ReadTickerServer(const CConfig& config, std::string_view program_directory) {
    TickerServer server;
    server.address = config.GetString(kSection, kAddressKey, DefaultTickerAddress());
    if (!IsHttpsAddress(server.address)) return std::nullopt;
    const std::string ca_file = config.GetString(kSection, kCaFileKey, "");
    if (!ca_file.empty()) server.ca_file = MakeProgramPath(program_directory, ca_file);
    return server;
}

}  // namespace nebulo
