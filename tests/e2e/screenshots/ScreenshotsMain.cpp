// nebulo-screenshots: pictures of Nebulo's windows on a private X display (Xvfb with openbox):
// the main window with its menu bar watching the practice machine in Chromium, the whole
// desktop, the About box and the options dialog, each window with its frame.
//
//   nebulo-screenshots FOLDER
//
// Writes nebulo-window.png, desktop.png, about.png and options.png into FOLDER (made when
// missing); exits 1 when a window did not come up or a picture could not be taken.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "tests/e2e/harness/NebuloProgram.h"
#include "tests/e2e/harness/PracticeSession.h"
#include "tests/helpers/ChildProcess.h"
#include "tests/helpers/WaitFor.h"

namespace nebulo::testing {
namespace {

using namespace std::chrono_literals;

int Fail(const std::string& why) {
    std::fprintf(stderr, "screenshots: %s\n", why.c_str());
    return 1;
}

// One of the program's dialogs on its own, pictured once it has shown and painted.
bool ShootDialog(PracticeSession& session, const std::string& dialog, const std::string& title,
                 const std::string& path) {
    std::string error;
    auto preview = StartPreview(session.displayName(), dialog, path + ".log", &error);
    if (!preview) return false;
    std::optional<platform::WindowId> window;
    if (!waitFor([&] { return (window = ShownWindowTitled(session.desktop(), title)).has_value(); }, 30s)) {
        return false;
    }
    // A moment for its first paint, which follows the window's showing.
    std::this_thread::sleep_for(1s);
    const bool saved = session.saveScreenshot(path, *window);
    std::remove((path + ".log").c_str());
    return saved;
}

int Run(const std::string& folder) {
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (failed) return Fail("cannot make " + folder + ": " + failed.message());
    // The practice machine on the left; Nebulo opens at the right edge of the screen, so the
    // panel and the statistics have a game to show.
    std::string error;
    auto session = PracticeSession::start(
        {.screen = {1600, 900}, .window = {676, 800}, .windowPosition = {10, 10}}, &error);
    if (!session) return Fail("the practice machine did not come up: " + error);
    auto nebulo = NebuloProgram::start(*session, {}, &error);
    if (!nebulo) return Fail("Nebulo did not start: " + error);
    if (!nebulo->awaitMainWindow(30s)) return Fail("Nebulo's window did not come up");
    // The monitor loop has looked at the game: the panel shows it.
    if (!waitFor([&] {
            const auto texts = nebulo->readWindow();
            return texts && texts->status == "Monitoring game...";
        }, 60s, 100ms)) {
        return Fail("Nebulo did not find the game");
    }
    if (!session->saveScreenshot(folder + "/desktop.png") ||
        !session->saveScreenshot(folder + "/nebulo-window.png", nebulo->mainWindow())) {
        return Fail("no picture of the desktop or of Nebulo's window");
    }
    if (!ShootDialog(*session, "about", "About Nebulo", folder + "/about.png")) return Fail("no About box");
    if (!ShootDialog(*session, "options", "Program options", folder + "/options.png")) {
        return Fail("no options dialog");
    }
    return 0;
}

}  // namespace
}  // namespace nebulo::testing

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: nebulo-screenshots FOLDER\n");
        return 2;
    }
    return nebulo::testing::Run(argv[1]);
}
