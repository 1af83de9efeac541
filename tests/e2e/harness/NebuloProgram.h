#pragma once
// The real `nebulo` program beside the practice machine, driven from outside as a user drives
// it: started on the session's display with a settings file of its own, its main window found,
// its texts read from a picture of the screen with the window's own painting code, its buttons
// pressed with the pointer (XTest), its CPU time and memory read from /proc. The soak runner,
// the demonstration, the screenshots, the program-cost benchmark and the installed program's
// test share it. Reading the window makes the process's QApplication, offscreen, if it has none.

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "monitor/StatusSlot.h"
#include "platform/Desktop.h"
#include "tests/e2e/harness/PracticeSession.h"
#include "tests/helpers/ChildProcess.h"

namespace nebulo::testing {

// What Nebulo's main window shows, read from a picture of the screen; nullopt for what could not
// be read there.
struct WindowTexts {
    std::optional<std::string> status;  // the status line
    std::optional<std::string> time;    // autoplay's elapsed time ("" before the first minute)
    std::optional<int> spins, best, tokens;
    std::optional<platform::Point> autoPlay;  // the middle of the AUTOPLAY/STOP face, screen coordinates
    platform::Point skin;                     // the skin's top-left corner below the menu bar
};

// A shown top-level window whose title starts with the text, of the program instance when one is
// named (the first part of its WM_CLASS, "nebulo").
std::optional<platform::WindowId> ShownWindowTitled(platform::Desktop& desktop, const std::string& title_start,
                                                    const std::string& instance = {});

// One of the program's dialogs on its own (nebulo-preview: "about", "options") on a display;
// nullptr with the reason in *error.
std::unique_ptr<ChildProcess> StartPreview(const std::string& displayName, const std::string& dialog,
                                           const std::string& logPath, std::string* error);

class NebuloProgram {
public:
    struct Options {
        // The program. A built one runs as a portable copy: copied with its start-up sound into a
        // folder of its own, its settings file beside it.
        std::string program = NEBULO_PROGRAM_PATH;
        // An installed program runs where it is, its settings file in <configHome>/nebulo.
        std::string configHome{};
        // The settings file's text, written before the start (lines end in CR LF).
        std::string settings{};
        std::vector<std::string> arguments{};
    };

    // Starts the program on a display, whose desktop outlives it; nullptr with the reason in
    // *error. Most runs are beside the practice machine, on the session's display.
    static std::unique_ptr<NebuloProgram> start(platform::x11::X11Desktop& desktop, const std::string& displayName,
                                                 const Options& options, std::string* error);
    static std::unique_ptr<NebuloProgram> start(PracticeSession& session, const Options& options,
                                                 std::string* error) {
        return start(session.desktop(), session.displayName(), options, error);
    }
    ~NebuloProgram();
    NebuloProgram(const NebuloProgram&) = delete;
    NebuloProgram& operator=(const NebuloProgram&) = delete;

    pid_t pid() const { return process_->pid(); }
    bool hasExited() { return process_->hasExited(); }
    // The exit code once it ended normally; -1 while it runs or after a signal.
    int exitCode() const { return process_->exitCode(); }
    // When the program was started (after its folder was made ready).
    std::chrono::steady_clock::time_point startedAt() const { return startedAt_; }
    // The folder of its log (nebulo.log), of its runtime folder (runtime/, its XDG_RUNTIME_DIR)
    // and, for a portable copy, of the program itself.
    const std::string& folder() const { return folder_; }
    // Keeps the folder when the object goes, for a look at the logs after a failure.
    void keepFolder() { keepFolder_ = true; }

    // Waits until the main window is shown; false after the timeout.
    bool awaitMainWindow(std::chrono::milliseconds timeout);
    platform::WindowId mainWindow() const { return mainWindow_; }
    // A shown top-level window of the program whose title starts with the text.
    std::optional<platform::WindowId> windowTitled(const std::string& title_start);
    // The top-left corner of a window's inside (below its frame), screen coordinates.
    std::optional<platform::Point> insideOrigin(platform::WindowId window);
    // Where a pop-up menu of the program is shown, screen coordinates; nullopt when none is.
    std::optional<platform::Rect> shownPopupMenu();

    // What the main window shows now, read from a picture of the screen; nullopt when the window
    // or the screen cannot be read.
    std::optional<WindowTexts> readWindow();
    // A user's click at a screen point: the pointer goes there, rests, and the primary button
    // goes down and up.
    void click(platform::Point screen);
    // Brings the main window to the front and clicks its AUTOPLAY/STOP button where the screen
    // shows it; false when the window cannot be read there (covered, not yet drawn, gone).
    bool pressAutoPlay();

    // CPU seconds (user and system) so far; resident memory now and at its peak, in KiB.
    double cpuSeconds() const;
    long residentKiB() const;
    long peakResidentKiB() const;

    // With --status-log: takes in what the log has gained, then the latest text of each slot.
    void pollStatusLog();
    const std::string& loggedText(StatusSlot slot) const { return loggedTexts_[slot]; }
    // The number after the colon of a statistics text ("Spins: 12"), 0 before the first one.
    int loggedNumber(StatusSlot slot) const;

private:
    explicit NebuloProgram(platform::x11::X11Desktop& desktop) : desktop_(desktop) {}

    platform::x11::X11Desktop& desktop_;
    std::string folder_;
    bool keepFolder_ = false;
    std::unique_ptr<ChildProcess> process_;
    std::chrono::steady_clock::time_point startedAt_{};
    platform::WindowId mainWindow_ = platform::kNoWindow;
    std::size_t logOffset_ = 0;
    std::array<std::string, 5> loggedTexts_{};
};

}  // namespace nebulo::testing
