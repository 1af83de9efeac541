// Qt before Xlib: Xlib's macros break Qt's headers.
// clang-format off
#include "tests/e2e/harness/WindowTextReader.h"
#include "tests/helpers/QtTestApplication.h"
#include "tests/e2e/harness/NebuloProgram.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdlib.h>
// clang-format on

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/helpers/ProcessUsage.h"
#include "tests/helpers/WaitFor.h"

namespace nebulo::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The main window's caption starts so; the program's other windows (About box, options dialog,
// the tray's) are named otherwise.
constexpr const char* kCaptionStart = "Nebulo ";
constexpr const char* kInstance = "nebulo";

std::unique_ptr<NebuloProgram> Failed(std::string* error, const std::string& why) {
    if (error != nullptr) *error = why;
    return nullptr;
}

// Reads the main window's texts from a picture of the screen, given the top-left corner of the
// window's inside (below its frame) in it.
WindowTexts ReadWindowTexts(QImage screen, QPoint window_origin) {
    TestApplication();  // the reader draws the window's skin off the screen, for comparison
    WindowTextReader reader(std::move(screen), window_origin);
    const std::string digits = "0123456789";
    const auto number = [](const std::optional<std::string>& text, std::size_t prefix) -> std::optional<int> {
        if (!text || text->size() <= prefix) return std::nullopt;
        return std::atoi(text->c_str() + prefix);
    };
    WindowTexts texts;
    texts.status = reader.ReadOneOf(kStatusLine, WindowTextReader::kStatusLines);
    texts.time = reader.ReadSpelled(kClock, "", digits + ":");
    texts.spins = number(reader.ReadSpelled(kSpins, "Spins: ", digits), 7);
    texts.best = number(reader.ReadSpelled(kBest, "Best: ", digits), 6);
    texts.tokens = number(reader.ReadSpelled(kTokens, "Tokens: ", digits + "-"), 8);
    if (const auto face = reader.ButtonFaceCentre(CSkinDialog::IDC_AUTOPLAY)) {
        texts.autoPlay = platform::Point{face->x(), face->y()};
    }
    texts.skin = {reader.SkinOrigin().x(), reader.SkinOrigin().y()};
    return texts;
}

}  // namespace

std::unique_ptr<NebuloProgram> NebuloProgram::start(platform::x11::X11Desktop& desktop,
                                                    const std::string& displayName, const Options& options,
                                                    std::string* error) {
    std::unique_ptr<NebuloProgram> program(new NebuloProgram(desktop));
    char pattern[] = "/tmp/nebulo-program-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return Failed(error, "cannot make a folder for the program");
    program->folder_ = pattern;
    const std::string& folder = program->folder_;

    std::error_code failed;
    std::string executable = options.program;
    std::string settingsFile;
    std::vector<std::string> environment = {"DISPLAY=" + displayName, "QT_QPA_PLATFORM=xcb",
                                            "XDG_RUNTIME_DIR=" + folder + "/runtime"};
    if (options.configHome.empty()) {
        executable = folder + "/nebulo";
        fs::copy_file(options.program, executable, failed);
        fs::permissions(executable, fs::perms::owner_all, failed);
        const fs::path sound = fs::path(options.program).parent_path() / "Kelvane.wav";
        if (!failed && fs::exists(sound)) fs::copy_file(sound, folder + "/Kelvane.wav", failed);
        settingsFile = folder + "/Kelvane.ini";
    } else {
        fs::create_directories(options.configHome + "/nebulo", failed);
        settingsFile = options.configHome + "/nebulo/Kelvane.ini";
        environment.push_back("XDG_CONFIG_HOME=" + options.configHome);
    }
    // A private runtime folder, where the news download is kept for a moment.
    if (!failed) fs::create_directory(folder + "/runtime", failed);
    if (!failed) fs::permissions(folder + "/runtime", fs::perms::owner_all, failed);
    if (failed) return Failed(error, "cannot prepare " + folder + ": " + failed.message());
    if (!options.settings.empty()) {
        std::ofstream settings(settingsFile, std::ios::binary);
        settings << options.settings;
        if (!settings) return Failed(error, "cannot write " + settingsFile);
    }

    std::vector<std::string> arguments{executable};
    arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
    program->startedAt_ = std::chrono::steady_clock::now();
    program->process_ = ChildProcess::start({.arguments = arguments,
                                             .logPath = folder + "/nebulo.log",
                                             .setEnvironment = environment,
                                             .unsetEnvironment = {"WAYLAND_DISPLAY", "XDG_SESSION_TYPE"}},
                                            error);
    if (!program->process_) return nullptr;
    return program;
}

NebuloProgram::~NebuloProgram() {
    if (process_) process_->stop();
    std::error_code ignored;
    if (!keepFolder_) fs::remove_all(folder_, ignored);
}

std::optional<platform::WindowId> ShownWindowTitled(platform::Desktop& desktop, const std::string& title_start,
                                                    const std::string& instance) {
    for (const platform::WindowId window : desktop.topLevelWindows()) {
        const auto info = desktop.windowInfo(window);
        if (info && info->visible && info->title.rfind(title_start, 0) == 0 &&
            (instance.empty() || info->instanceName == instance)) {
            return window;
        }
    }
    return std::nullopt;
}

std::unique_ptr<ChildProcess> StartPreview(const std::string& displayName, const std::string& dialog,
                                           const std::string& logPath, std::string* error) {
    return ChildProcess::start({.arguments = {NEBULO_PREVIEW_PATH, dialog},
                                .logPath = logPath,
                                .setEnvironment = {"DISPLAY=" + displayName},
                                .unsetEnvironment = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY"}},
                               error);
}

std::optional<platform::WindowId> NebuloProgram::windowTitled(const std::string& title_start) {
    return ShownWindowTitled(desktop_, title_start, kInstance);
}

bool NebuloProgram::awaitMainWindow(std::chrono::milliseconds timeout) {
    return waitFor([&] {
        const auto window = windowTitled(kCaptionStart);
        if (window) mainWindow_ = *window;
        return window.has_value();
    }, timeout);
}

std::optional<platform::Point> NebuloProgram::insideOrigin(platform::WindowId window) {
    Display* display = desktop_.display();
    int x = 0;
    int y = 0;
    Window child = None;
    if (!XTranslateCoordinates(display, static_cast<Window>(window), DefaultRootWindow(display), 0, 0, &x, &y,
                               &child)) {
        return std::nullopt;
    }
    return platform::Point{x, y};
}

std::optional<platform::Rect> NebuloProgram::shownPopupMenu() {
    Display* display = desktop_.display();
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return std::nullopt;
    std::optional<platform::Rect> shown;
    for (unsigned int i = 0; i < count && !shown; ++i) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable ||
            !attributes.override_redirect) {
            continue;
        }
        XClassHint hint{};
        if (XGetClassHint(display, children[i], &hint)) {
            if (hint.res_name != nullptr && std::string(hint.res_name) == kInstance) {
                shown = platform::Rect{attributes.x, attributes.y, attributes.x + attributes.width,
                                       attributes.y + attributes.height};
            }
            if (hint.res_name != nullptr) XFree(hint.res_name);
            if (hint.res_class != nullptr) XFree(hint.res_class);
        }
    }
    if (children != nullptr) XFree(children);
    return shown;
}

std::optional<WindowTexts> NebuloProgram::readWindow() {
    const auto origin = insideOrigin(mainWindow_);
    if (!origin) return std::nullopt;
    const platform::Image screen = desktop_.captureScreen({0, 0}, desktop_.screenSize());
    if (screen.isEmpty()) return std::nullopt;
    const QImage picture(reinterpret_cast<const uchar*>(screen.pixels.data()), screen.width, screen.height,
                         static_cast<qsizetype>(screen.width) * 4, QImage::Format_RGB32);
    return ReadWindowTexts(picture.copy(), QPoint(origin->x, origin->y));
}

void NebuloProgram::click(platform::Point screen) {
    const platform::MouseButton primary =
        desktop_.buttonsSwapped() ? platform::MouseButton::Right : platform::MouseButton::Left;
    desktop_.movePointer(screen);
    // A hand rests on the point for a moment before it presses, and holds the button about as
    // long as a finger does for a click.
    std::this_thread::sleep_for(50ms);
    desktop_.sendButton(primary, true);
    std::this_thread::sleep_for(90ms);
    desktop_.sendButton(primary, false);
}

bool NebuloProgram::pressAutoPlay() {
    desktop_.setForegroundWindow(mainWindow_);
    waitFor([&] { return desktop_.foregroundWindow() == mainWindow_; }, 5s, 20ms);
    const auto texts = readWindow();
    if (!texts || !texts->status || !texts->autoPlay) return false;
    click(*texts->autoPlay);
    return true;
}

double NebuloProgram::cpuSeconds() const { return ProcessCpuSeconds(pid()); }
long NebuloProgram::residentKiB() const { return ProcessResidentKiB(pid()); }
long NebuloProgram::peakResidentKiB() const { return ProcessPeakResidentKiB(pid()); }

void NebuloProgram::pollStatusLog() {
    std::ifstream log(folder_ + "/nebulo.log", std::ios::binary);
    log.seekg(static_cast<std::streamoff>(logOffset_));
    std::string line;
    while (std::getline(log, line)) {
        if (log.eof()) break;  // a line still being written
        logOffset_ += line.size() + 1;
        if (line.size() >= 2 && line[0] >= '0' && line[0] <= '4' && line[1] == ' ') {
            loggedTexts_[static_cast<std::size_t>(line[0] - '0')] = line.substr(2);
        }
    }
}

int NebuloProgram::loggedNumber(StatusSlot slot) const {
    const std::string& text = loggedTexts_[slot];
    const auto colon = text.find(':');
    return colon == std::string::npos ? 0 : std::atoi(text.c_str() + colon + 1);
}

}  // namespace nebulo::testing
