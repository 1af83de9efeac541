// nebulo-soak MINUTES: Nebulo's real program autoplays the practice machine on a private X server
// for that long while the desktop misbehaves at random moments (each fault while a spin that
// Nebulo has had time to see is running, so that no count is owed to the counting rules), then
// prints Nebulo's statistics beside the page's, the page's clicks per control, and the program's
// CPU time per minute and resident memory. Exit 0 when the figures agree and no click strayed.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/harness/DesktopFaults.h"
#include "tests/e2e/harness/NebuloProgram.h"
#include "tests/e2e/harness/PracticeSession.h"

namespace nebulo::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Ctrl+C or SIGTERM ends the run early, with the table printed and everything cleaned up.
volatile sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }

constexpr int kStartTokens = 5000;
// The screen leaves room right of the browser, where Nebulo's window opens: it covers no part
// of the page, and no fault window over the page covers it.
constexpr platform::Size kScreen{1600, 900};
constexpr platform::Size kBrowserPage{1200, 740};
// A desktop point outside the browser and Nebulo's window, where the user holds the button.
constexpr platform::Point kBackground{1262, 860};
// How long Nebulo may take to answer an AutoPlay press in its status line.
constexpr auto kAutoPlayAnswer = 20s;

// Nebulo's texts, as its --status-log follows them.
bool AutoplayOn(const NebuloProgram& nebulo) {
    return nebulo.loggedText(kStatusLine) == "Playing..." || nebulo.loggedText(kStatusLine) == "Waiting...";
}

class Soak {
public:
    Soak(PracticeSession& session, NebuloProgram& nebulo) : session_(session), nebulo_(nebulo), faults_(session) {}

    int run(std::chrono::minutes duration) {
        if (!findNebuloWindow()) return fail("Nebulo's window was not found");
        if (!waitUntil([&] { return nebulo_.loggedText(kStatusLine) == "Monitoring game..."; }, 90s)) {
            return fail("Nebulo never monitored the game: \"" + nebulo_.loggedText(kStatusLine) + "\"");
        }
        if (const std::string covered = nebuloCovers(); !covered.empty()) return fail(covered);
        if (!pressAutoPlay()) return fail("AutoPlay's button was not found in Nebulo's window");
        if (!waitUntil([&] { return nebulo_.loggedText(kStatusLine) == "Playing..."; }, kAutoPlayAnswer)) {
            return fail("AutoPlay was pressed but Nebulo never said \"Playing...\" (it says \"" +
                        nebulo_.loggedText(kStatusLine) + "\")");
        }
        startRss_ = nebulo_.residentKiB();
        const auto end = Clock::now() + duration;
        auto nextFault = Clock::now() + randomDuration(15s, 40s);
        auto nextMinute = Clock::now() + 60s;
        double cpuAtMinute = nebulo_.cpuSeconds();
        while (Clock::now() < end && stopRequested == 0) {
            if (!step()) {
                return fail(unansweredPresses_ >= 3
                                ? "three AutoPlay presses in a row were not answered"
                                : "the program or the page went away");
            }
            if (Clock::now() >= nextMinute) {
                const double cpu = nebulo_.cpuSeconds();
                cpuPerMinute_.push_back(cpu - cpuAtMinute);
                cpuAtMinute = cpu;
                nextMinute += 60s;
            }
            // The page's title is written a frame after the screen shows a spin's end: Nebulo
            // ahead of it means the title lags, and the fault waits (a while at most).
            const bool titleCurrent =
                nebulo_.loggedNumber(kSpins) <= lastTruth_.spins || Clock::now() > nextFault + 30s;
            if (Clock::now() >= nextFault && AutoplayOn(nebulo_) && spinSeen() && titleCurrent) {
                injectFault();
                nextFault = Clock::now() + randomDuration(15s, 40s);
            }
        }
        return finish();
    }

private:
    // One poll of both sides, and autoplay switched back on when a fault switched it off.
    bool step() {
        std::this_thread::sleep_for(100ms);
        nebulo_.pollStatusLog();
        if (nebulo_.hasExited() || !session_.hasBrowser()) return false;
        const auto truth = session_.browser().truth();
        if (truth) observe(*truth);
        const bool monitoring = nebulo_.loggedText(kStatusLine) == "Monitoring game...";
        if (!monitoring) monitoringSince_.reset();
        else if (!monitoringSince_) monitoringSince_ = Clock::now();
        // Not while a fault holds the button or covers the screen: the press would be part of it.
        if (wantAutoplay_ && !pressing_ && !faultUnderWay_ && monitoringSince_ &&
            Clock::now() - *monitoringSince_ > 2s && Clock::now() - lastAutoPlayPress_ > 5s) {
            pressing_ = true;
            const bool pressed =
                pressAutoPlay() && waitUntil([&] { return AutoplayOn(nebulo_); }, kAutoPlayAnswer);
            pressing_ = false;
            // Presses without effect in a row mean the soak no longer reaches the button.
            unansweredPresses_ = pressed ? 0 : unansweredPresses_ + 1;
            if (!pressed)
                std::printf("%s: AutoPlay pressed again, not answered (\"%s\")\n",
                            elapsed().c_str(), nebulo_.loggedText(kStatusLine).c_str());
            if (unansweredPresses_ >= 3) return false;
        }
        return true;
    }

    void observe(const PracticeTruth& truth) {
        if (truth.state == "spinning" && lastTruth_.state != "spinning") spinSince_ = Clock::now();
        lastTruth_ = truth;
    }
    // A spin has been running for longer than two play steps and Nebulo has looked at it since
    // it clicked: "Playing..." comes with the look that clicks, "Waiting..." with the next look
    // that finds the game busy (under load that look can come later than two steps).
    bool spinSeen() const {
        return lastTruth_.state == "spinning" && Clock::now() - spinSince_ > 1300ms &&
               nebulo_.loggedText(kStatusLine) == "Waiting...";
    }

    void injectFault() {
        static const char* const kFaults[] = {"move", "resize", "cover", "overlay", "minimise",
                                              "pointer held", "zoom", "window manager"};
        const std::string fault = kFaults[std::uniform_int_distribution<int>(0, 7)(random_)];
        ++faultCounts_[fault];
        faultUnderWay_ = true;
        // At a seen spin Nebulo has counted every finished spin: what it lacks now was missed
        // since the last fault, and is put down to that one.
        const int missing = lastTruth_.spins - nebulo_.loggedNumber(kSpins);
        if (!lastFault_.empty()) missedAfter_[lastFault_] += missing - missingBefore_;
        missingBefore_ = missing;
        lastFault_ = fault;
        std::printf("%s: %s at page spins %d, Nebulo's %d\n", elapsed().c_str(), fault.c_str(), lastTruth_.spins,
                    nebulo_.loggedNumber(kSpins));
        bool ok = true;
        if (fault == "move") {
            const int dx = std::uniform_int_distribution<int>(-30, 30)(random_);
            ok = faults_.moveBrowserBy(dx == 0 ? 5 : dx, std::uniform_int_distribution<int>(-20, 20)(random_));
        } else if (fault == "resize") {
            ok = faults_.resizeBrowser({1000, 700});
            hold(randomDuration(2s, 8s));
            ok = faults_.resizeBrowser(kBrowserPage) && ok;
        } else if (fault == "cover") {
            ok = faults_.cover();
            hold(randomDuration(1s, 6s));
            faults_.uncover();
        } else if (fault == "overlay") {
            // Over the page's empty right part, clear of the machine.
            const auto info = session_.desktop().windowInfo(session_.browser().window());
            if (info) ok = faults_.overlay({info->rect.right - 200, info->rect.top + 300, info->rect.right - 20, info->rect.top + 500}, 0x808000);
            hold(randomDuration(2s, 10s));
            faults_.uncover();
        } else if (fault == "minimise") {
            ok = faults_.minimiseBrowser();
            hold(randomDuration(1s, 6s));
            ok = faults_.restoreBrowser() && ok;
        } else if (fault == "pointer held") {
            faults_.pressButtonAt(kBackground);
            hold(randomDuration(1s, 6s));
            faults_.releaseButton();
        } else if (fault == "zoom") {
            ok = faults_.zoomIn();
            hold(randomDuration(1s, 8s));
            ok = faults_.resetZoom() && ok;
        } else {
            std::string error;
            ok = faults_.restartWindowManager(&error);
            if (!ok) std::fprintf(stderr, "window manager: %s\n", error.c_str());
        }
        faultUnderWay_ = false;
        if (!ok) ++faultCounts_["(fault not applied in time)"];
        std::printf("  after it: Nebulo \"%s\"; page: %s\n", nebulo_.loggedText(kStatusLine).c_str(),
                    session_.browser().title().c_str());
        std::fflush(stdout);
    }

    // Keeps polling for a while (the program's log and the page go on meanwhile).
    void hold(std::chrono::milliseconds duration) {
        const auto until = Clock::now() + duration;
        while (Clock::now() < until && step()) {
        }
    }
    bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
        const auto until = Clock::now() + timeout;
        while (Clock::now() < until) {
            if (!step()) return false;
            if (condition()) return true;
        }
        return false;
    }

    // Stops at a calm moment, gives the game the front again (the click on STOP gave it to
    // Nebulo's window), and waits until Nebulo has counted the page's last spin.
    int finish() {
        wantAutoplay_ = false;
        if (AutoplayOn(nebulo_)) {
            waitUntil([&] { return lastTruth_.state == "ready"; }, 60s);
            pressAutoPlay();
            waitUntil([&] { return !AutoplayOn(nebulo_); }, 10s);
        }
        faults_.restoreBrowser();
        waitUntil([&] { return lastTruth_.state == "ready" && nebulo_.loggedNumber(kSpins) == lastTruth_.spins; }, 30s);
        const long endRss = nebulo_.residentKiB();
        const PracticeTruth& t = lastTruth_;
        std::printf("\n| soak: %s | Nebulo | page |\n|---|---|---|\n", elapsed().c_str());
        std::printf("| spins | %d | %d |\n", nebulo_.loggedNumber(kSpins), t.spins);
        std::printf("| best | %d | %d |\n", nebulo_.loggedNumber(kBest), t.bestGain);
        std::printf("| net tokens | %d | %d |\n", nebulo_.loggedNumber(kTokens), t.tokens - kStartTokens);
        std::printf("| clicks: spin, Bet One, Bet Max, pop-up, display | | %d, %d, %d, %d, %d |\n", t.clicksSpin,
                    t.clicksBetOne, t.clicksBetMax, t.clicksPopup, t.clicksDisplay);
        std::printf("| stray clicks (on no control) | | %d |\n", t.clicksElsewhere);
        std::printf("| clicks into a covering window | | %d |\n", faults_.pressesOnCover());
        std::printf("| pop-ups shown / dismissed | | %d / %d |\n", t.popupsShown, t.popupsDismissed);
        std::string faults;
        for (const auto& [name, count] : faultCounts_) faults += (faults.empty() ? "" : ", ") + name + " " + std::to_string(count);
        std::printf("| faults | %s | |\n", faults.c_str());
        std::string cpu;
        double most = 0;
        double sum = 0;
        for (double c : cpuPerMinute_) {
            most = std::max(most, c);
            sum += c;
        }
        if (!cpuPerMinute_.empty()) {
            char line[128];
            std::snprintf(line, sizeof line, "%.2f s mean, %.2f s highest over %zu minutes", sum / static_cast<double>(cpuPerMinute_.size()),
                          most, cpuPerMinute_.size());
            cpu = line;
        }
        if (!lastFault_.empty()) missedAfter_[lastFault_] += (t.spins - nebulo_.loggedNumber(kSpins)) - missingBefore_;
        std::string missed;
        for (const auto& [name, count] : missedAfter_) {
            if (count != 0) missed += (missed.empty() ? "" : ", ") + name + " " + std::to_string(count);
        }
        std::printf("| spins Nebulo missed, by the fault before | %s | |\n", missed.empty() ? "none" : missed.c_str());
        std::printf("| CPU per minute | %s | |\n", cpu.c_str());
        std::printf("| resident memory, start / end | %.1f MB / %.1f MB | |\n", static_cast<double>(startRss_) / 1024.0,
                    static_cast<double>(endRss) / 1024.0);
        // A run in which nothing was played proves nothing.
        const bool agree = t.spins > 0 && nebulo_.loggedNumber(kSpins) == t.spins &&
                           nebulo_.loggedNumber(kTokens) == t.tokens - kStartTokens &&
                           nebulo_.loggedNumber(kBest) == t.bestGain && t.clicksElsewhere == 0 &&
                           faults_.pressesOnCover() == 0;
        std::printf("\npage: %s\n", session_.browser().title().c_str());
        std::printf("\n%s\n", agree ? "Nebulo's figures equal the page's; no click strayed."
                                    : "FIGURES DIFFER, a click strayed or nothing was played (see above)");
        return agree ? 0 : 1;
    }

    int fail(const std::string& why) {
        std::fprintf(stderr, "soak stopped after %s: %s\n", elapsed().c_str(), why.c_str());
        return 2;
    }

    // Nebulo's main window, left where it places itself; the browser gets the front.
    bool findNebuloWindow() {
        if (!nebulo_.awaitMainWindow(60s)) return false;
        nebuloWindow_ = nebulo_.mainWindow();
        std::printf("Nebulo's main window: 0x%lx; the page: %s\n",
                    static_cast<unsigned long>(nebuloWindow_), session_.browser().title().c_str());
        faults_.restoreBrowser();
        return true;
    }

    // Why Nebulo's window lies over the browser, or nothing when it does not.
    std::string nebuloCovers() {
        platform::x11::X11Desktop& desktop = session_.desktop();
        const auto nebulo = desktop.windowInfo(nebuloWindow_);
        const auto browser = desktop.windowInfo(session_.browser().window());
        if (!nebulo || !browser) return "Nebulo's or the browser's window went away";
        const platform::Rect n = nebulo->rect;
        const platform::Rect b = browser->rect;
        if (n.left >= b.right || b.left >= n.right || n.top >= b.bottom || b.top >= n.bottom)
            return {};
        char why[160];
        std::snprintf(why, sizeof why,
                      "Nebulo's window (%d,%d)-(%d,%d) lies over the browser's (%d,%d)-(%d,%d)",
                      n.left, n.top, n.right, n.bottom, b.left, b.top, b.right, b.bottom);
        return why;
    }

    // As the user does: brings Nebulo's window to the front and clicks its AutoPlay button where
    // a picture of the screen shows it; false when the window cannot be read there.
    bool pressAutoPlay() {
        lastAutoPlayPress_ = Clock::now();
        monitoringSince_.reset();
        return nebulo_.pressAutoPlay();
    }

    std::chrono::milliseconds randomDuration(std::chrono::milliseconds low, std::chrono::milliseconds high) {
        return std::chrono::milliseconds(std::uniform_int_distribution<long>(low.count(), high.count())(random_));
    }
    std::string elapsed() const {
        const auto s = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start_).count();
        char text[32];
        std::snprintf(text, sizeof text, "%ld:%02ld", static_cast<long>(s / 60), static_cast<long>(s % 60));
        return text;
    }

    PracticeSession& session_;
    NebuloProgram& nebulo_;
    DesktopFaults faults_;
    std::mt19937 random_{std::random_device{}()};
    const Clock::time_point start_ = Clock::now();
    platform::WindowId nebuloWindow_{};
    bool wantAutoplay_ = true;
    bool pressing_ = false;
    bool faultUnderWay_ = false;
    int unansweredPresses_ = 0;
    Clock::time_point lastAutoPlayPress_{};
    std::optional<Clock::time_point> monitoringSince_;
    PracticeTruth lastTruth_{};
    Clock::time_point spinSince_{};
    long startRss_ = 0;
    std::vector<double> cpuPerMinute_;
    std::map<std::string, int> faultCounts_;
    std::map<std::string, int> missedAfter_;
    std::string lastFault_;
    int missingBefore_ = 0;
};

}  // namespace
}  // namespace nebulo::testing

int main(int argc, char** argv) {
    using namespace nebulo::testing;
    const int minutes = argc > 1 ? std::atoi(argv[1]) : 60;
    if (minutes <= 0) {
        std::fprintf(stderr, "usage: nebulo-soak MINUTES\n");
        return 2;
    }
    std::string error;
    auto session =
        PracticeSession::start({.query = "id=soak&ox=560&oy=150&spin=2000&popup=0.2&tokens=" +
                                         std::to_string(kStartTokens),
                                .screen = kScreen,
                                .window = kBrowserPage},
                               &error);
    if (!session) {
        std::fprintf(stderr, "the practice machine did not come up: %s\n", error.c_str());
        return 2;
    }
    // A spin lasts 2 s: at speed 2 a play step sees every spin running. The ticker asks a closed
    // local port and gives up quietly. Its status texts are followed through --status-log.
    auto nebulo = NebuloProgram::start(
        *session,
        {.settings = "[SPEED]\r\nPlaySpeed:=2\r\n[TICKER]\r\nAddress:=https://127.0.0.1:9/t.txt\r\n",
         .arguments = {"--status-log"}},
        &error);
    if (!nebulo) {
        std::fprintf(stderr, "Nebulo did not start: %s\n", error.c_str());
        return 2;
    }
    signal(SIGINT, RequestStop);
    signal(SIGTERM, RequestStop);
    Soak soak(*session, *nebulo);
    return soak.run(std::chrono::minutes(minutes));
}
