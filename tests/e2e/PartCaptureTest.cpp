// A locked look that captures only the part of the window it reads must read exactly what a
// look at the whole window reads. Frames of the practice machine in play (betting, spinning,
// pop-ups) are recorded from a real browser, then replayed on the simulated desktop to two
// game screens, one capturing parts and one the whole window, and every reading is compared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/SimDesktop.h"
#include "tests/e2e/harness/NebuloEyes.h"
#include "tests/e2e/harness/PracticeSession.h"
#include "tests/helpers/WaitFor.h"
#include "vision/GameParts.h"

namespace nebulo::testing {
namespace {

using namespace std::chrono_literals;

struct Frame {
    platform::Image pixels;  // the window's rectangle, right and bottom edges included
    platform::Rect rect;
};

// All a look tells its callers.
struct FullReading {
    Reading reading;
    platform::Point origin;
    bool locked = false;
    platform::Point spin, betOne, betMax;

    friend bool operator==(const FullReading&, const FullReading&) = default;
    std::string Describe() const {
        return reading.Describe() + " origin (" + std::to_string(origin.x) + "," + std::to_string(origin.y) + ")" +
               (locked ? " locked" : "");
    }
};

FullReading LookWith(NebuloEyes& eyes) {
    FullReading full;
    full.reading = eyes.Look();
    vision::GameScreen& game = eyes.game();
    full.origin = game.Origin();
    full.locked = game.IsLocked();
    full.spin = game.ClickPoint(MoveSpin);
    full.betOne = game.ClickPoint(MoveBetOne);
    full.betMax = game.ClickPoint(MoveBetMax);
    return full;
}

// Plays the page for a while, recording the game window after every look and a few times while
// each click takes effect (spinning reels included).
std::vector<Frame> RecordPlay(PracticeSession& session, platform::WindowInfo& windowSeen) {
    platform::x11::X11Desktop& desktop = session.desktop();
    NebuloEyes eyes(desktop);
    std::vector<Frame> frames;
    const auto record = [&] {
        const auto info = desktop.windowInfo(eyes.game().GameWindow());
        if (!info) return;
        windowSeen = *info;
        const platform::Rect& r = info->rect;
        frames.push_back({desktop.captureScreen({r.left, r.top}, {r.width() + 1, r.height() + 1}), r});
    };
    EXPECT_TRUE(waitFor([&] { return eyes.Look().state.front() == 'X'; }, 60s, 50ms)) << "the machine never read ready";
    const int moves[] = {MoveBetOne, MoveBetOne, MoveBetMax, MoveSpin, MoveSpin, MoveBetOne, MoveSpin, MoveSpin};
    int popupsSeen = 0;
    for (const int move : moves) {
        // Before each move the machine is ready again; a pop-up is closed through its button.
        waitFor(
            [&] {
                const auto truth = session.browser().truth();
                if (truth && truth->state == "popup") {
                    ++popupsSeen;
                    eyes.Look();
                    record();
                    const std::string before = session.browser().title();
                    eyes.Click(MovePopup);
                    waitFor([&] { return session.browser().title() != before; }, 10s, 20ms);
                    return false;
                }
                return truth && truth->state == "ready";
            },
            30s, 100ms);
        eyes.Look();
        record();
        // Every click changes the page's truth (its title): the next move waits for that.
        const std::string before = session.browser().title();
        eyes.Click(move);
        waitFor([&] { return session.browser().title() != before; }, 10s, 20ms);
        for (int i = 0; i < 4; ++i) {
            eyes.Look();
            record();
        }
    }
    EXPECT_GE(popupsSeen, 1) << "no pop-up was recorded; the page says " << session.browser().title();
    return frames;
}

TEST(PartCaptureTest, ReadsEveryRecordedFrameAsTheWholeWindowLookDoes) {
    std::string error;
    auto session = PracticeSession::start(
        {.query = "id=part&ox=560&oy=150&seed=5&tokens=1234567&bet=1&spin=400&popupEvery=2"}, &error);
    ASSERT_TRUE(session) << error;
    platform::WindowInfo browser;
    const std::vector<Frame> frames = RecordPlay(*session, browser);
    session.reset();
    ASSERT_GE(frames.size(), 30u);

    platform::SimDesktop desktop(platform::Size{1280, 800});
    const platform::WindowId window = desktop.addWindow({.title = browser.title,
                                                         .className = browser.className,
                                                         .instanceName = browser.instanceName,
                                                         .rect = frames.front().rect});
    desktop.setForeground(window);
    NebuloEyes parts(desktop);
    NebuloEyes whole(desktop);
    whole.game().SetCaptureOnlyWhatIsRead(false);

    const platform::Image blank(frames.front().pixels.width, frames.front().pixels.height, 0xFFFFFF);
    int partLooks = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        platform::SimDesktop::SimWindow& w = desktop.window(window);
        // Now and then the window moves (the lock holds) or the game vanishes (it is lost).
        const int shift_px = static_cast<int>(i / 10) * 3;
        w.info.rect = {frames[i].rect.left + shift_px, frames[i].rect.top + shift_px / 3,
                       frames[i].rect.right + shift_px, frames[i].rect.bottom + shift_px / 3};
        w.content = i % 17 == 16 ? blank : frames[i].pixels;
        for (int look = 0; look < 2; ++look) {
            const FullReading expected = LookWith(whole);
            const FullReading read = LookWith(parts);
            ASSERT_EQ(read, expected) << "frame " << i << " look " << look << ": whole window "
                                      << expected.Describe() << ", part " << read.Describe();
            const platform::Image snapshot = parts.game().Capture().Snapshot();
            if (expected.locked && snapshot.width < w.info.rect.width()) ++partLooks;
        }
    }
    // Most looks were locked ones that captured only a part of the window.
    EXPECT_GE(partLooks, static_cast<int>(frames.size()));
}

}  // namespace
}  // namespace nebulo::testing
