#include "tests/e2e/harness/BrowserSession.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/helpers/WaitFor.h"

namespace nebulo::testing {
namespace {

using namespace std::chrono_literals;

// Percent-encodes a file path for a file:// address (letters, digits and -._~/ stay).
std::string EncodePath(const std::string& path) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char ch : path) {
        const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                           ch == '-' || ch == '.' || ch == '_' || ch == '~' || ch == '/';
        if (plain) {
            encoded.push_back(static_cast<char>(ch));
        } else {
            encoded.push_back('%');
            encoded.push_back(kHex[ch >> 4]);
            encoded.push_back(kHex[ch & 15]);
        }
    }
    return encoded;
}

// First-run pages, update checks, telemetry and session restore off: the page is the only tab.
constexpr const char* kFirefoxPreferences = R"(user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("startup.homepage_welcome_url", "");
user_pref("startup.homepage_welcome_url.additional", "");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("trailhead.firstrun.didSeeAboutWelcome", true);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.policy.firstRunURL", "");
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.auto", false);
user_pref("app.update.enabled", false);
user_pref("browser.tabs.warnOnClose", false);
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("browser.newtabpage.enabled", false);
user_pref("browser.translations.automaticallyPopup", false);
user_pref("extensions.autoDisableScopes", 15);
user_pref("network.proxy.type", 0);
user_pref("layout.css.devPixelsPerPx", "1.0");
)";

}  // namespace

std::string PracticePageUrl(const std::string& query, const std::string& page) {
    std::string url =
        "file://" + EncodePath(page.empty() ? std::string(NEBULO_SOURCE_DIR) + "/practice/index.html" : page);
    if (!query.empty()) url += "?" + query;
    return url;
}

std::unique_ptr<BrowserSession> BrowserSession::start(platform::Desktop& desktop, const Options& options,
                                                      std::string* error) {
    std::unique_ptr<BrowserSession> session(new BrowserSession(desktop, options));
    if (!session->prepareProfile(error)) return nullptr;
    session->process_ = ChildProcess::start(session->processOptions(options.url), error);
    if (!session->process_) return nullptr;

    bool ended = false;
    const bool shown = waitFor(
        [&] {
            session->window_ = session->findPageWindow();
            ended = session->process_->hasExited();
            return session->window_ != platform::kNoWindow || ended;
        },
        options.startTimeout, 50ms);
    if (!shown || session->window_ == platform::kNoWindow) {
        if (error != nullptr) {
            *error = std::string(ended ? "the browser ended" : "no window with the practice page appeared") +
                     " (" + session->commandLine(options.url).front() + "); its output:\n" + session->log();
        }
        return nullptr;
    }
    return session;
}

BrowserSession::~BrowserSession() {
    process_.reset();  // ends the browser's process group
    if (!tempDir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(tempDir_, ignored);
    }
}

bool BrowserSession::prepareProfile(std::string* error) {
    char pattern[] = "/tmp/nebulo-browser-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        if (error != nullptr) *error = "cannot create a temporary profile folder";
        return false;
    }
    tempDir_ = pattern;
    std::error_code failed;
    std::filesystem::create_directories(tempDir_ + "/profile", failed);
    std::filesystem::create_directories(tempDir_ + "/home", failed);
    if (failed) {
        if (error != nullptr) *error = "cannot prepare " + tempDir_ + ": " + failed.message();
        return false;
    }
    if (options_.browser == Browser::Firefox) {
        std::ofstream prefs(tempDir_ + "/profile/user.js");
        prefs << kFirefoxPreferences;
        if (!prefs) {
            if (error != nullptr) *error = "cannot write the browser preferences";
            return false;
        }
    }
    return true;
}

std::vector<std::string> BrowserSession::commandLine(const std::string& url) const {
    const std::string profile = tempDir_ + "/profile";
    const auto width = std::to_string(options_.windowSize.width);
    const auto height = std::to_string(options_.windowSize.height);
    if (options_.browser == Browser::Firefox) {
        return {"firefox-esr", "--no-remote", "--new-instance", "--profile", profile,
                "-width", width, "-height", height, url};
    }
    // --no-sandbox: needed as root; --test-type: no warning bar about it above the page.
    return {"chromium", "--no-sandbox", "--test-type", "--disable-gpu", "--disable-quic",
            "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--disable-breakpad",
            "--disable-features=Translate,MediaRouter", "--password-store=basic",
            "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows",
            "--disable-background-timer-throttling", "--disable-session-crashed-bubble",
            "--noerrdialogs", "--force-device-scale-factor=1",
            "--window-position=" + std::to_string(options_.windowPosition.x) + "," +
                std::to_string(options_.windowPosition.y),
            "--window-size=" + width + "," + height, "--user-data-dir=" + profile, url};
}

ChildProcess::Options BrowserSession::processOptions(const std::string& url) const {
    ChildProcess::Options process;
    process.arguments = commandLine(url);
    process.logPath = tempDir_ + "/browser.log";
    const std::string home = tempDir_ + "/home";
    process.setEnvironment = {"DISPLAY=" + options_.displayName, "HOME=" + home,
                              "XDG_CONFIG_HOME=" + home + "/.config", "XDG_CACHE_HOME=" + home + "/.cache",
                              "XDG_DATA_HOME=" + home + "/.local/share", "MOZ_ENABLE_WAYLAND=0"};
    process.unsetEnvironment = {"WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"};
    return process;
}

platform::WindowId BrowserSession::findPageWindow() {
    for (platform::WindowId candidate : desktop_.topLevelWindows()) {
        const auto info = desktop_.windowInfo(candidate);
        if (info && info->visible && PracticeTruth::FromTitle(info->title)) return candidate;
    }
    return platform::kNoWindow;
}

std::string BrowserSession::title() {
    const auto info = desktop_.windowInfo(window_);
    return info ? info->title : std::string();
}

std::optional<PracticeTruth> BrowserSession::truth() { return PracticeTruth::FromTitle(title()); }

std::optional<PracticeTruth> BrowserSession::waitForTruth(
    const std::function<bool(const PracticeTruth&)>& condition, std::chrono::milliseconds timeout) {
    std::optional<PracticeTruth> last;
    const bool held = waitFor(
        [&] {
            last = truth();
            return last && condition(*last);
        },
        timeout, 20ms);
    return held ? last : std::nullopt;
}

bool BrowserSession::openPage(const std::string& url, const std::string& id, std::string* error) {
    if (options_.browser != Browser::Chromium) {
        if (error != nullptr) *error = "opening a second page is done only in chromium";
        return false;
    }
    // The second start hands the address to the running browser (same profile) and ends.
    auto handover = ChildProcess::start(processOptions(url), error);
    if (!handover) return false;
    waitFor([&] { return handover->hasExited(); }, 30s, 20ms);
    if (!waitForTruth([&](const PracticeTruth& truth) { return truth.id == id; }, 60s)) {
        if (error != nullptr) *error = "the page " + url + " did not come up; browser output:\n" + log();
        return false;
    }
    return true;
}

std::string BrowserSession::log() const {
    std::ifstream in(tempDir_ + "/browser.log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace nebulo::testing
