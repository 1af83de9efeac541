// The harness's reader of the main window's texts: a picture of a screen with the window
// painted below a menu bar's worth of other pixels, read back text by text, and the AUTOPLAY
// button found where the window has it.

#include <gtest/gtest.h>

#include <QPainter>

#include <string>

#include "tests/e2e/harness/WindowTextReader.h"
#include "tests/helpers/QtTestApplication.h"
#include "ui/CBitmapBtn.h"

namespace nebulo::testing {
namespace {

struct Texts {
    std::string status, time, spins, best, tokens;
};

// A 500 x 450 screen of grey with the window's inside at (40, 30): a 24-pixel band of another
// colour (a menu bar), then the skin with the given texts.
QImage ScreenWith(const Texts& texts) {
    CSkinDialog window;
    window.SetStatusText(kStatusLine, texts.status, false);
    window.SetStatusText(kClock, texts.time, false);
    window.SetStatusText(kSpins, "Spins: " + texts.spins, false);
    window.SetStatusText(kBest, "Best: " + texts.best, false);
    window.SetStatusText(kTokens, "Tokens: " + texts.tokens, false);
    QImage screen(500, 450, QImage::Format_RGB32);
    screen.fill(QColor(90, 90, 90));
    QPainter painter(&screen);
    painter.fillRect(QRect(40, 30, CSkinDialog::kClientWidth, 24), QColor(236, 236, 236));
    painter.drawImage(QPoint(40, 54), window.grab().toImage());
    return screen;
}

TEST(WindowTextReaderTest, ReadsEveryTextBelowAMenuBar) {
    TestApplication();
    const Texts cases[] = {
        {"Monitoring game...", "", "0", "0", "0"},
        {"Playing...", "00:01:05", "27", "20", "-65"},
        {"Waiting...", "23:59:59", "1048", "1500", "123456"},
    };
    for (const Texts& expected : cases) {
        WindowTextReader reader(ScreenWith(expected), QPoint(40, 30));
        EXPECT_EQ(reader.SkinOrigin(), QPoint(40, 54));
        EXPECT_EQ(reader.ReadOneOf(kStatusLine, {"Game Not Found", "Monitoring game...", "Playing...", "Waiting..."}),
                  expected.status);
        EXPECT_EQ(reader.ReadSpelled(kClock, "", "0123456789:"), expected.time);
        EXPECT_EQ(reader.ReadSpelled(kSpins, "Spins: ", "0123456789"), "Spins: " + expected.spins);
        EXPECT_EQ(reader.ReadSpelled(kBest, "Best: ", "0123456789"), "Best: " + expected.best);
        EXPECT_EQ(reader.ReadSpelled(kTokens, "Tokens: ", "0123456789-"), "Tokens: " + expected.tokens);
    }
}

TEST(WindowTextReaderTest, TextsOutsideTheCandidatesAndButtonsAreReportedAsSuch) {
    TestApplication();
    WindowTextReader reader(ScreenWith({"Stopped", "", "3", "0", "-5"}), QPoint(40, 30));
    EXPECT_EQ(reader.ReadOneOf(kStatusLine, {"Monitoring game...", "Playing..."}), std::nullopt);
    // Digits only: the minus sign cannot be spelled.
    EXPECT_EQ(reader.ReadSpelled(kTokens, "Tokens: ", "0123456789"), std::nullopt);
    EXPECT_EQ(reader.ButtonFaceCentre(12345), std::nullopt);

    const CSkinDialog window;
    const QRect button = window.Control(CSkinDialog::IDC_AUTOPLAY)->geometry().translated(40, 54);
    const std::optional<QPoint> centre = reader.ButtonFaceCentre(CSkinDialog::IDC_AUTOPLAY);
    ASSERT_TRUE(centre);
    EXPECT_TRUE(button.contains(*centre));
}

}  // namespace
}  // namespace nebulo::testing
