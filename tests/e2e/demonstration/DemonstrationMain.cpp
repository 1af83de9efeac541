// nebulo-demonstration: Nebulo plays the practice machine for a minute on a private X display,
// watched from outside: Xvfb with openbox and a tray host, Chromium showing the machine, and the
// real `nebulo` program (a portable copy with its own settings file). AutoPlay and STOP are
// pressed by pointer clicks on the window's button; Nebulo's figures are read from its window in
// a picture of the screen; the machine's ground truth from the page's title.
//
//   nebulo-demonstration [--seconds N] [--installed PROGRAM] [--screenshot FILE]
//
// N seconds of autoplay, default 60. With --installed, PROGRAM (an installed nebulo,
// <prefix>/bin/nebulo) runs in place of a copy of the built one, on the practice machine
// installed with it, with its settings file in $XDG_CONFIG_HOME/nebulo, which then must be set.
// The whole screen at the end is saved to FILE (default nebulo-demonstration.png in the build
// folder). Prints the table and a verdict; exits 1 when Nebulo's figures and the machine's
// disagree or the run could not be made, 2 on wrong use. NEBULO_DEMO_TRACE set: the machine's
// title and the window's texts on stderr during autoplay.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "settings/BuildInfo.h"
#include "tests/e2e/harness/NebuloProgram.h"
#include "tests/e2e/harness/PracticeSession.h"
#include "tests/helpers/ChildProcess.h"
#include "tests/helpers/WaitFor.h"

namespace nebulo::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kStartTokens = 5000;

struct Arguments {
    int seconds = 60;
    std::string installed;
    std::string screenshot = std::string(NEBULO_BINARY_DIR) + "/nebulo-demonstration.png";
};

class Demonstration {
public:
    Demonstration(PracticeSession& session, NebuloProgram& nebulo, const Arguments& arguments)
        : session_(session), nebulo_(nebulo), arguments_(arguments) {}

    int run() {
        if (!nebulo_.awaitMainWindow(60s)) return fail("Nebulo's window did not come up");
        std::printf("== Nebulo watches the practice machine\n");
        if (!waitFor([&] { return windowSays("Monitoring game..."); }, 60s, 100ms)) {
            return fail("Nebulo never found the game (status: " + status() + ")");
        }

        std::printf("== AUTOPLAY pressed; Nebulo plays for %d s\n", arguments_.seconds);
        std::fflush(stdout);
        clickButton();
        if (!waitFor([&] { return windowSays("Playing..."); }, 30s, 100ms)) {
            return fail("AutoPlay did not start (status: " + status() + ")");
        }
        const auto end = Clock::now() + std::chrono::seconds(arguments_.seconds);
        if (std::getenv("NEBULO_DEMO_TRACE") != nullptr) {
            while (Clock::now() < end) {
                texts_ = nebulo_.readWindow();
                trace();
                std::this_thread::sleep_for(500ms);
            }
        } else {
            std::this_thread::sleep_until(end);
        }

        if (const std::string why = stopDuringAPlainSpin(); !why.empty()) return fail(why);
        std::printf("== STOP pressed\n");

        // The machine finishes its spin; Nebulo counts it at a look of its own.
        waitFor([&] {
            const auto truth = session_.browser().truth();
            texts_ = nebulo_.readWindow();
            trace();
            return truth && truth->state == "ready" && texts_ && texts_->spins == truth->spins;
        }, 30s, 100ms);
        texts_ = nebulo_.readWindow();
        session_.saveScreenshot(arguments_.screenshot);
        return report();
    }

private:
    // STOP during a spin that ends without a pop-up and that Nebulo has seen running: it counts
    // the spin's end at its next look once autoplay has stopped. A press that meets one of
    // Nebulo's own clicks is lost, as a user's would be (both share the one pointer); the user
    // presses again, at the same moment of a later spin. Says why it could not.
    std::string stopDuringAPlainSpin() {
        int presses = 0;
        for (int spinsWatched = 0;; ++spinsWatched) {
            if (presses >= 3) return "STOP did not stop autoplay after 3 presses (status: " + status() + ")";
            if (spinsWatched >= 10) return "Nebulo was never seen looking at a running spin (status: " + status() + ")";
            const bool readyBeforePlainSpin = session_.browser().waitForTruth(
                [](const PracticeTruth& t) { return t.state == "ready" && (t.spins + 1) % 5 != 0; }, 60s).has_value();
            if (!readyBeforePlainSpin) return "the machine never came back to ready";
            if (!session_.browser().waitForTruth([](const PracticeTruth& t) { return t.state == "spinning"; }, 10s)) {
                return "Nebulo did not spin again";
            }
            std::this_thread::sleep_for(500ms);
            if (!waitFor([&] { return windowSays("Waiting..."); }, 3s, 100ms)) continue;
            if (!spinning()) continue;
            clickButton();
            ++presses;
            if (waitFor([&] { return windowSays("Monitoring game..."); }, 10s, 100ms)) return {};
        }
    }

    int report() {
        const auto truth = session_.browser().truth();
        if (!truth) return fail("the page's title holds no ground truth");
        const PracticeTruth& t = *truth;
        const std::string spins = figure(&WindowTexts::spins);
        const std::string best = figure(&WindowTexts::best);
        const std::string tokens = figure(&WindowTexts::tokens);
        const int net = t.tokens - kStartTokens;
        const auto verdict = [](const std::string& ours, int theirs) {
            return ours == std::to_string(theirs) ? "same" : "DIFFERENT";
        };
        std::printf("\n| %d s of autoplay | Nebulo's window | practice machine | |\n|---|---|---|---|\n",
                    arguments_.seconds);
        std::printf("| spins | %s | %d | %s |\n", spins.c_str(), t.spins, verdict(spins, t.spins));
        std::printf("| best single-spin gain | %s | %d | %s |\n", best.c_str(), t.bestGain, verdict(best, t.bestGain));
        std::printf("| net tokens | %s | %d (%d - %d) | %s |\n", tokens.c_str(), net, t.tokens, kStartTokens,
                    verdict(tokens, net));
        std::printf("| clicks: spin, Bet One, Bet Max, pop-up | | %d, %d, %d, %d | |\n", t.clicksSpin, t.clicksBetOne,
                    t.clicksBetMax, t.clicksPopup);
        std::printf("| clicks on the inert display, elsewhere | | %d, %d | |\n", t.clicksDisplay, t.clicksElsewhere);
        std::printf("| clicks ignored (spinning or pop-up open) | | %d | |\n", t.ignored);
        std::printf("| pop-ups shown / dismissed | | %d / %d | |\n", t.popupsShown, t.popupsDismissed);
        std::printf("| status line, play time | %s, %s | | |\n", status().c_str(),
                    texts_ && texts_->time ? texts_->time->c_str() : "?");
        std::printf("| Nebulo's CPU time (user + system), whole run | %.2f s | | |\n", nebulo_.cpuSeconds());
        std::printf("| Nebulo's resident memory: now, peak | %.1f MiB, %.1f MiB | | |\n",
                    static_cast<double>(nebulo_.residentKiB()) / 1024.0,
                    static_cast<double>(nebulo_.peakResidentKiB()) / 1024.0);
        std::printf("\nscreenshot: %s\n", arguments_.screenshot.c_str());

        std::string problems;
        const auto problem = [&problems](bool found, const char* what) {
            if (found) problems += std::string(problems.empty() ? "" : " ") + what;
        };
        problem(spins != std::to_string(t.spins), "spins");
        problem(best != std::to_string(t.bestGain), "best");
        problem(tokens != std::to_string(net), "net tokens");
        problem(t.clicksElsewhere != 0, "clicks that missed every control");
        problem(t.popupsShown != t.popupsDismissed, "a pop-up left open");
        problem(t.spins < arguments_.seconds / 6, "hardly any spins");
        if (problems.empty()) {
            std::printf("VERDICT: PASS - Nebulo's figures equal the machine's ground truth\n");
            return 0;
        }
        std::printf("VERDICT: FAIL - disagreement: %s\n", problems.c_str());
        return 1;
    }

    bool windowSays(const std::string& status) {
        texts_ = nebulo_.readWindow();
        return texts_ && texts_->status == status;
    }
    std::string status() const { return texts_ && texts_->status ? *texts_->status : "?"; }
    bool spinning() {
        const auto truth = session_.browser().truth();
        return truth && truth->state == "spinning";
    }
    // A user's click on the AUTOPLAY/STOP button, the middle of its face as last read.
    void clickButton() {
        if (texts_ && texts_->autoPlay) nebulo_.click(*texts_->autoPlay);
    }
    // A figure as the window showed it when last read, "?" where it could not be read.
    std::string figure(std::optional<int> WindowTexts::*which) const {
        return texts_ && (*texts_).*which ? std::to_string(*((*texts_).*which)) : "?";
    }
    // With NEBULO_DEMO_TRACE: the machine's title and the window's texts as last read.
    void trace() {
        if (std::getenv("NEBULO_DEMO_TRACE") == nullptr) return;
        std::fprintf(stderr, "trace: %s | %s|%s|%s|%s\n", session_.browser().title().c_str(), status().c_str(),
                     figure(&WindowTexts::spins).c_str(), figure(&WindowTexts::best).c_str(),
                     figure(&WindowTexts::tokens).c_str());
    }

    // Says why, with what Nebulo's eyes see now (the game window, the state string, a held
    // button), and keeps the logs.
    int fail(const std::string& why) {
        std::fprintf(stderr, "demonstration: %s\n", why.c_str());
        const std::string lookLog = nebulo_.folder() + "/nebulo-look.log";
        if (auto look = ChildProcess::start({.arguments = {NEBULO_LOOK_PATH},
                                             .logPath = lookLog,
                                             .setEnvironment = {"DISPLAY=" + session_.displayName()}})) {
            waitFor([&] { return look->hasExited(); }, 30s, 20ms);
            std::ifstream text(lookLog);
            std::ostringstream read;
            read << text.rdbuf();
            std::fprintf(stderr, "%s", read.str().c_str());
        }
        nebulo_.keepFolder();
        std::fprintf(stderr, "logs kept in %s\n", nebulo_.folder().c_str());
        return 1;
    }

    PracticeSession& session_;
    NebuloProgram& nebulo_;
    const Arguments& arguments_;
    std::optional<WindowTexts> texts_;
};

std::optional<Arguments> Parse(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const bool valued = i + 1 < argc;
        if (std::strcmp(argv[i], "--seconds") == 0 && valued) {
            arguments.seconds = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--installed") == 0 && valued) {
            arguments.installed = argv[++i];
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && valued) {
            arguments.screenshot = argv[++i];
        } else {
            return std::nullopt;
        }
    }
    if (arguments.seconds <= 0) return std::nullopt;
    return arguments;
}

}  // namespace
}  // namespace nebulo::testing

int main(int argc, char** argv) {
    using namespace nebulo::testing;
    const std::optional<Arguments> arguments = Parse(argc, argv);
    if (!arguments) {
        std::fprintf(stderr, "usage: nebulo-demonstration [--seconds N] [--installed PROGRAM] [--screenshot FILE]\n");
        return 2;
    }
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (!arguments->installed.empty() && (configHome == nullptr || *configHome == '\0')) {
        std::fprintf(stderr, "demonstration: --installed needs XDG_CONFIG_HOME, where its settings file goes\n");
        return 2;
    }

    // The machine on the left; Nebulo's window comes up at the right edge of the screen, beside
    // it. Every fifth spin ends in a pop-up, so STOP can be pressed during a spin that does not.
    // The practice machine installed with the program, else the repository's.
    std::string page;
    if (!arguments->installed.empty()) {
        page = (std::filesystem::path(arguments->installed).parent_path() / NEBULO_DATA_FOLDER / "practice/index.html")
                   .lexically_normal()
                   .string();
    }
    std::string error;
    auto session = PracticeSession::start(
        {.query = "id=demo&seed=21&spin=3000&popupEvery=5&tokens=" + std::to_string(kStartTokens),
         .page = page,
         .screen = {1600, 900},
         .window = {676, 800},
         .windowPosition = {10, 10}},
        &error);
    if (!session) {
        std::fprintf(stderr, "demonstration: the practice machine did not come up: %s\n", error.c_str());
        return 1;
    }
    // A tray host at the bottom right corner, as on a desktop with a panel.
    auto tray = ChildProcess::start({.arguments = {"trayer", "--edge", "bottom", "--align", "right", "--widthtype",
                                                   "request", "--height", "24", "--SetDockType", "true"},
                                     .logPath = "/dev/null",
                                     .setEnvironment = {"DISPLAY=" + session->displayName()}},
                                    &error);
    if (!tray) std::fprintf(stderr, "demonstration: no tray host: %s\n", error.c_str());

    // A speed at which every spin is seen running, and no news download (the display is
    // private, the run offline). A portable copy of the built program keeps them beside itself;
    // an installed program in the user's configuration directory.
    NebuloProgram::Options options{.settings = "[SPEED]\r\nPlaySpeed:=2\r\n[TICKER]\r\nAddress:=\r\n"};
    if (!arguments->installed.empty()) {
        options.program = arguments->installed;
        options.configHome = configHome;
    }
    auto nebulo = NebuloProgram::start(*session, options, &error);
    if (!nebulo) {
        std::fprintf(stderr, "demonstration: Nebulo did not start: %s\n", error.c_str());
        return 1;
    }
    return Demonstration(*session, *nebulo, *arguments).run();
}
