#include "vision/BrowserRules.h"

#include <array>
#include <string>
#include <string_view>

namespace nebulo::vision {

namespace {

bool ContainsWindowsBrowserClass(std::string_view name) {
    static constexpr std::array<std::string_view, 3> kBrowserClasses = {
        "IEFrame", "Chrome_WidgetWin_1", "MozillaWindowClass"};
    for (const std::string_view entry : kBrowserClasses) {
        if (name.find(entry) != std::string_view::npos) return true;
    }
    return false;
}

// Lower-case ASCII, without the " (<profile dir>)" that Chromium-based browsers append to
// their instance name when started with their own profile directory.
std::string NormalisedX11Name(std::string_view name) {
    const std::size_t suffix = name.find(" (");
    if (suffix != std::string_view::npos) name = name.substr(0, suffix);
    std::string lowered(name);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
}

bool IsX11BrowserName(std::string_view name) {
    static constexpr std::array<std::string_view, 15> kBrowserNames = {
        "chromium",       "chromium-browser",      "firefox",
        "firefox-esr",    "navigator",             "google-chrome",
        "google-chrome-stable", "google-chrome-beta", "brave-browser",
        "microsoft-edge", "microsoft-edge-stable", "microsoft-edge-beta",
        "vivaldi-stable", "vivaldi",               "opera",
    };
    const std::string normalised = NormalisedX11Name(name);
    if (normalised.empty()) return false;
    for (const std::string_view entry : kBrowserNames) {
        if (normalised == entry) return true;
    }
    return false;
}

}  // namespace

BrowserVerdict ClassifyBrowser(const platform::WindowInfo& info) {
    if (ContainsWindowsBrowserClass(info.className) || ContainsWindowsBrowserClass(info.instanceName)) {
        return BrowserVerdict::Browser;
    }
    if (info.className.find("ApplicationFrameWindow") != std::string::npos) {
        return BrowserVerdict::BrowserIfEdgeDescendant;
    }
    if (IsX11BrowserName(info.className) || IsX11BrowserName(info.instanceName)) {
        return BrowserVerdict::Browser;
    }
    return BrowserVerdict::NotBrowser;
}

}  // namespace nebulo::vision
