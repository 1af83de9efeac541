// The ticker's download against real servers on 127.0.0.1: an HTTPS server with a certificate
// made for the test, and one that accepts and never answers. Whatever happens, ticker.txt is
// gone afterwards and nothing hangs.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "tests/helpers/TempFolder.h"
#include "tests/helpers/WaitFor.h"
#include "tests/ticker/servers/TickerServers.h"
#include "ticker/PrivateDirectory.h"
#include "ticker/TickerFetch.h"

namespace nebulo {
namespace {

using namespace std::chrono_literals;
using testing::SilentServer;
using testing::TempFolder;
using testing::TestCertificates;
using testing::TickerHttpsServer;

const std::string kFileText = std::string("1/1/2000 0:00\r\n12/31/2099 23:59\r\n5\r\nPOGO\r\nNews \xE9\0tail", 53);

bool IsEmptyFolder(const std::string& path) {
    return std::filesystem::is_directory(path) && std::filesystem::is_empty(path);
}

class TickerFetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::RemoveProxyVariables();
        std::string error;
        certificates_ = TestCertificates::make(work_.Path(), &error);
        ASSERT_TRUE(certificates_) << error;
        std::ofstream(work_.File("ticker.txt"), std::ios::binary) << kFileText;
        server_ = TickerHttpsServer::start(*certificates_, work_.File("ticker.txt"), work_.Path(), &error);
        ASSERT_TRUE(server_) << error;
        options_.ca_file = certificates_->authority;
        options_.directory = download_.Path() + "/nebulo";
    }

    std::optional<std::string> Fetch(const std::string& url) {
        StatusBarTicker ticker;
        ticker.Init(nullptr, 1010, url, {"ALL"}, {255, 255, 255}, {255, 0, 0});
        return FetchTickerFile(ticker, options_);
    }

    TempFolder work_;
    TempFolder download_;
    std::unique_ptr<TestCertificates> certificates_;
    std::unique_ptr<TickerHttpsServer> server_;
    TickerFetchOptions options_;
};

TEST_F(TickerFetchTest, DownloadsTheFileWholeAndLeavesNoCopy) {
    EXPECT_EQ(Fetch(server_->url("/tickertext/ticker.txt")), kFileText);
    struct stat folder {};
    ASSERT_EQ(::stat(options_.directory.c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_TRUE(IsEmptyFolder(options_.directory));
    // A redirect to HTTPS is followed.
    EXPECT_EQ(Fetch(server_->url("/redirect-https")), kFileText);
    EXPECT_TRUE(IsEmptyFolder(options_.directory));
    for (const std::string& request : server_->requests()) EXPECT_NE(request.find("no-cache"), std::string::npos);
}

TEST_F(TickerFetchTest, EveryFailureGivesNothingAndLeavesNoFile) {
    struct Case {
        const char* name;
        std::string url;
        std::string caFile;
        std::size_t maxBytes;
        bool reachesServer;
    };
    const std::size_t limit = 1024 * 1024;
    const std::string file = "/tickertext/ticker.txt";
    const std::string mine = certificates_->authority;
    for (const Case& c : {
             Case{"another authority", server_->url(file), certificates_->otherAuthority, limit, false},
             Case{"the system's store alone", server_->url(file), "", limit, false},
             Case{"wrong host name", server_->url(file, "127.0.0.1"), mine, limit, false},
             Case{"plain HTTP", "http://localhost:" + std::to_string(server_->port()) + file, mine, limit, false},
             Case{"not found", server_->url("/missing"), mine, limit, true},
             Case{"redirect to plain HTTP", server_->url("/redirect-http"), mine, limit, true},
             Case{"body over the limit", server_->url("/big"), mine, limit, true},
             Case{"file over the limit", server_->url(file), mine, kFileText.size() - 1, true},
         }) {
        const std::size_t before = server_->requests().size();
        options_.ca_file = c.caFile;
        options_.max_bytes = c.maxBytes;
        EXPECT_EQ(Fetch(c.url), std::nullopt) << c.name;
        EXPECT_TRUE(IsEmptyFolder(options_.directory)) << c.name;
        EXPECT_EQ(server_->requests().size() > before, c.reachesServer) << c.name;
    }
}

TEST_F(TickerFetchTest, AServerThatNeverAnswersTimesOut) {
    std::string error;
    auto silent = SilentServer::start(&error);
    ASSERT_TRUE(silent) << error;
    options_.total_timeout = 2s;
    EXPECT_EQ(Fetch("https://localhost:" + std::to_string(silent->port()) + "/tickertext/ticker.txt"), std::nullopt);
    EXPECT_GE(silent->accepted(), 1);
    EXPECT_TRUE(IsEmptyFolder(options_.directory));
}

TEST_F(TickerFetchTest, CancelEndsADownloadInProgress) {
    std::string error;
    auto silent = SilentServer::start(&error);
    ASSERT_TRUE(silent) << error;
    CancelSignal cancel;
    options_.cancel = &cancel;
    options_.total_timeout = std::chrono::hours(1);
    auto result = std::async(std::launch::async, [&] {
        return Fetch("https://localhost:" + std::to_string(silent->port()) + "/tickertext/ticker.txt");
    });
    ASSERT_TRUE(testing::waitFor([&] { return silent->accepted() >= 1; }));
    cancel.Cancel();
    ASSERT_EQ(result.wait_for(20s), std::future_status::ready);
    EXPECT_EQ(result.get(), std::nullopt);
    EXPECT_TRUE(testing::waitFor([&] { return silent->closedByClient() >= 1; }));
    EXPECT_TRUE(IsEmptyFolder(options_.directory));
}

TEST(PrivateDirectoryTest, OnlyTheUsersOwnClosedFolder) {
    TempFolder base;
    const std::string fresh = base.File("fresh");
    EXPECT_TRUE(OpenPrivateDirectory(fresh).IsOpen());
    struct stat info {};
    ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(OpenPrivateDirectory(fresh).IsOpen()) << "an existing private folder is reused";

    const std::string open = base.File("open");
    ASSERT_EQ(::mkdir(open.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(open.c_str(), 0755), 0);
    EXPECT_FALSE(OpenPrivateDirectory(open).IsOpen());

    const std::string link = base.File("link");
    ASSERT_EQ(::symlink(fresh.c_str(), link.c_str()), 0);
    EXPECT_FALSE(OpenPrivateDirectory(link).IsOpen());

    const std::string file = base.File("file");
    std::ofstream(file) << "x";
    EXPECT_FALSE(OpenPrivateDirectory(file).IsOpen());
}

}  // namespace
}  // namespace nebulo
