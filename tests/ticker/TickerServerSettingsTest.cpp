// Which server the ticker uses, from the settings file.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/helpers/TempFolder.h"
#include "ticker/TickerServerSettings.h"

namespace nebulo {
namespace {

struct SettingsCase {
    const char* name;
    std::string ini;  // the file's text; empty: no file
    std::optional<std::string> address;
    std::string caFile;
};

class TickerServerSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(TickerServerSettingsTest, ReadsAddressAndAuthorityFile) {
    const SettingsCase& c = GetParam();
    testing::TempFolder folder;
    const std::string path = folder.File("Kelvane.ini");
    if (!c.ini.empty()) std::ofstream(path) << c.ini;
    const std::optional<TickerServer> server = ReadTickerServer(CConfig(path), "/opt/nebulo");
    ASSERT_EQ(server.has_value(), c.address.has_value());
    if (server) {
        EXPECT_EQ(server->address, *c.address);
        EXPECT_EQ(server->ca_file, c.caFile);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TickerServerSettingsTest,
    ::testing::Values(
        SettingsCase{"NoFile", "", "https://www.kelvane.com/tickertext/ticker.txt", ""},
        SettingsCase{"NoKey", "[TICKER]\nOther:=1\n", "https://www.kelvane.com/tickertext/ticker.txt", ""},
        SettingsCase{"OwnServer", "[TICKER]\nAddress:=https://staging.test:8443/tickertext/ticker.txt\n",
                     "https://staging.test:8443/tickertext/ticker.txt", ""},
        SettingsCase{"SchemeInCapitals", "[TICKER]\nAddress:=HTTPS://staging.test/t.txt\n",
                     "HTTPS://staging.test/t.txt", ""},
        SettingsCase{"AuthorityBesideTheProgram", "[TICKER]\nCAFile:=certs\\staging.pem\n",
                     "https://www.kelvane.com/tickertext/ticker.txt", "/opt/nebulo/certs/staging.pem"},
        SettingsCase{"AuthorityByFullPath", "[TICKER]\nCAFile:=/etc/staging.pem\n",
                     "https://www.kelvane.com/tickertext/ticker.txt", "/etc/staging.pem"},
        SettingsCase{"PlainHttp", "[TICKER]\nAddress:=http://www.kelvane.com/tickertext/ticker.txt\n", std::nullopt, ""},
        SettingsCase{"OtherScheme", "[TICKER]\nAddress:=ftp://www.kelvane.com/ticker.txt\n", std::nullopt, ""},
        SettingsCase{"NoHost", "[TICKER]\nAddress:=https:///ticker.txt\n", std::nullopt, ""},
        SettingsCase{"EmptyTurnsTheTickerOff", "[TICKER]\nAddress:=\n", std::nullopt, ""}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace nebulo
