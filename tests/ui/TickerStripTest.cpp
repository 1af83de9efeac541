// The ticker strip and its thread under Qt's offscreen platform: scrolling, colours, the strip's
// life over its rounds, and a main window that goes away while the download still runs.
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

#include "tests/helpers/QtEvents.h"
#include "tests/helpers/QtTestApplication.h"
#include "tests/helpers/TempFolder.h"
#include "tests/helpers/WaitFor.h"
#include "tests/ticker/servers/TickerServers.h"
#include "ui/DialogControls.h"
#include "ui/TickerStrip.h"
#include "ui/TickerThread.h"

namespace nebulo {
namespace {

using namespace std::chrono_literals;
using testing::RunEventsUntil;

constexpr TickerColour kWhite{255, 255, 255};
constexpr TickerColour kRed{255, 0, 0};

// The run's strip exists and shows.
bool StripShown(const TickerThreadRun& run) {
    const TickerStrip* strip = run.Strip();
    return strip != nullptr && strip->isVisible();
}

// Paints the strip once, as a repaint does, and returns what it drew.
std::string Paint(TickerStrip& strip) {
    (void)strip.grab();
    return strip.DrawnText();
}

class TickerStripTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::TestApplication();
        testing::RemoveProxyVariables();
        window_ = std::make_unique<QWidget>();
        window_->resize(227, 328);
        auto* place = new QWidget(window_.get());
        place->setGeometry(152, 306, 71, 18);
        place->hide();
        SetControlId(*place, 1010);
        window_->show();
    }

    StatusBarTicker Ticker(int placeholder = 1010) {
        StatusBarTicker ticker;
        ticker.Init(window_.get(), placeholder, "https://example.test/tickertext/ticker.txt", {"ALL"}, kWhite, kRed);
        return ticker;
    }

    static TickerThreadOptions Canned(const std::string& file) {
        TickerThreadOptions options;
        options.fetch_override = [file] { return std::optional<std::string>(file); };
        options.round_interval = 100ms;
        return options;
    }

    std::unique_ptr<QWidget> window_;
};

TEST_F(TickerStripTest, TextThatFitsStandsStillWhiteOnRed) {
    TickerStrip strip(window_.get(), kWhite, kRed);
    strip.setGeometry(152, 306, 71, 18);
    strip.SetText("Hi");
    strip.show();
    for (int paint = 0; paint < 3; ++paint) EXPECT_EQ(Paint(strip), "Hi");

    const QImage image = strip.grab().toImage();
    EXPECT_EQ(image.pixelColor(image.width() - 2, 1), QColor(255, 0, 0));
    // Text pixels, smoothed at their edges, are white or pale on the red.
    int text = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            text += pixel.red() == 255 && pixel.green() > 160 && pixel.green() == pixel.blue() ? 1 : 0;
        }
    }
    EXPECT_GT(text, 10) << "the text is drawn in white";
}

TEST_F(TickerStripTest, LongTextMovesOneCharacterPerPaintAndWraps) {
    TickerStrip strip(window_.get(), kWhite, kRed);
    strip.setGeometry(152, 306, 71, 18);
    const std::string text = "Tournament tonight at eight: double tokens";
    strip.SetText(text);
    strip.show();
    bool wrapped = false;
    for (std::size_t paint = 0; paint < text.size(); ++paint) {
        const std::string tail = text.substr(paint);
        const std::string drawn = Paint(strip);
        EXPECT_TRUE(drawn == tail || drawn == tail + " ... " + text) << paint << ": " << drawn;
        wrapped = wrapped || drawn == tail + " ... " + text;
    }
    EXPECT_TRUE(wrapped) << "the beginning follows the end";
    EXPECT_EQ(Paint(strip), text) << "back at the start";
    EXPECT_EQ(Paint(strip), text.substr(1));

    // A new, shorter text with the offset past its end starts from its beginning.
    for (int paint = 0; paint < 30; ++paint) Paint(strip);
    strip.SetText("Short news, too long to fit");  // 27 characters, offset 32
    EXPECT_EQ(Paint(strip).rfind("Short news", 0), 0u);
}

TEST_F(TickerStripTest, ShowsItsRoundsThenGoes) {
    TickerThreadRun* run = StartTickerThread(Ticker(), Canned("1/1/2000 0:00\n12/31/2099 23:59\n3\nALL\nNews"));
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(RunEventsUntil([&] { return StripShown(*run); }, 20s));
    TickerStrip* strip = run->Strip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->geometry(), QRect(152, 306, 71, 18));
    EXPECT_EQ(strip->Text(), "News");
    ASSERT_TRUE(RunEventsUntil([&] { return run->Strip() == nullptr; }, 20s));
    EXPECT_TRUE(testing::waitFor([&] { return run->IsWorkerDone(); }));
}

TEST_F(TickerStripTest, NothingDueNeverShows) {
    TickerThreadRun* run = StartTickerThread(Ticker(), Canned("1/1/2098 0:00\n12/31/2099 23:59\n3\nALL\nLater"));
    ASSERT_NE(run, nullptr);
    bool shown = false;
    EXPECT_TRUE(RunEventsUntil(
        [&] {
            shown = shown || StripShown(*run);
            return run->IsWorkerDone() && run->Strip() == nullptr;
        },
        20s));
    EXPECT_FALSE(shown);
}

TEST_F(TickerStripTest, NoPlaceholderNoStrip) {
    TickerThreadRun* run =
        StartTickerThread(Ticker(4242), Canned("1/1/2000 0:00\n12/31/2099 23:59\n99\nALL\nNews"));
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(RunEventsUntil([&] { return run->IsWorkerDone(); }, 20s));
    EXPECT_EQ(run->Strip(), nullptr);
    EXPECT_TRUE(window_->findChildren<TickerStrip*>().isEmpty());
}

TEST_F(TickerStripTest, WindowClosedDuringTheDownloadEndsIt) {
    std::string error;
    auto silent = testing::SilentServer::start(&error);
    ASSERT_TRUE(silent) << error;
    testing::TempFolder folder;
    StatusBarTicker ticker = Ticker();
    ticker.url = "https://localhost:" + std::to_string(silent->port()) + "/tickertext/ticker.txt";
    TickerThreadOptions options;
    options.fetch.directory = folder.File("nebulo");
    options.fetch.total_timeout = std::chrono::hours(1);
    ASSERT_NE(StartTickerThread(ticker, options), nullptr);
    ASSERT_TRUE(testing::waitFor([&] { return silent->accepted() >= 1; }));

    window_.reset();  // what the program's end does
    EXPECT_TRUE(testing::waitFor([&] { return silent->closedByClient() >= 1; })) << "the download went on";
    EXPECT_TRUE(std::filesystem::is_empty(folder.File("nebulo")));
}

}  // namespace
}  // namespace nebulo
