#include "tests/helpers/QtTestApplication.h"
#include "ui/WindowTimers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace nebulo::testing {
namespace {

QCoreApplication& app() { return testing::TestApplication(); }

// Processes events until the condition holds or a generous bound passes.
template <typename Condition>
bool processUntil(Condition done) {
    QDeadlineTimer deadline(10'000);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

TEST(WindowTimers, ArmKillAndIntervals) {
    app();
    WindowTimers timers([](int) {});
    EXPECT_FALSE(timers.IsArmed(104));
    EXPECT_EQ(timers.Interval(104), std::nullopt);
    timers.SetTimer(104, 500);
    EXPECT_EQ(timers.Interval(104), 500);
    timers.SetTimer(104, 2000);  // re-arming replaces the interval
    EXPECT_EQ(timers.Interval(104), 2000);
    timers.SetTimer(106, 86'400'000);
    EXPECT_EQ(timers.Interval(106), 86'400'000);
    timers.KillTimer(104);
    EXPECT_FALSE(timers.IsArmed(104));
    EXPECT_TRUE(timers.IsArmed(106));
    timers.KillTimer(999);  // never armed: nothing happens
    // Out-of-range intervals are clamped as the platform's window timers do.
    timers.SetTimer(1, 0);
    EXPECT_EQ(timers.Interval(1), WindowTimers::kMinimum_ms);
    timers.SetTimer(2, -5);
    EXPECT_EQ(timers.Interval(2), WindowTimers::kMinimum_ms);
    timers.SetTimer(3, std::int64_t{1} << 40);
    EXPECT_EQ(timers.Interval(3), WindowTimers::kMaximum_ms);
}

TEST(WindowTimers, ExpiryCallsTheHandlerWithTheIdUntilKilled) {
    app();
    std::vector<int> fired;
    WindowTimers* self = nullptr;
    WindowTimers timers([&](int id) {
        fired.push_back(id);
        if (id == 7) self->KillTimer(7);               // one-shot by killing first
        if (id == 8 && fired.size() >= 4) self->KillTimer(8);  // periodic until killed
    });
    self = &timers;
    timers.SetTimer(7, 10);
    timers.SetTimer(8, 10);
    ASSERT_TRUE(processUntil([&] { return !timers.IsArmed(8); }));
    EXPECT_EQ(std::count(fired.begin(), fired.end(), 7), 1);
    EXPECT_GE(std::count(fired.begin(), fired.end(), 8), 2);
    EXPECT_FALSE(timers.IsArmed(7));
}

}  // namespace
}  // namespace nebulo::testing
