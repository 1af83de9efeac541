#include "platform/WindowRules.h"

#include <array>
#include <cctype>

namespace nebulo::platform {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// WM_CLASS names (instance or class, any letter case) of browsers that reset zoom on Ctrl+0.
constexpr std::array<std::string_view, 9> kX11BrowserNames{
    "chromium",      "google-chrome",  "firefox",        "firefox-esr", "navigator",
    "brave-browser", "microsoft-edge", "vivaldi-stable", "opera",
};

bool isX11BrowserName(std::string_view name) {
    if (name.empty()) return false;
    // Debian's Chromium names its instance "chromium (<profile dir>)".
    if (startsWithIgnoringCase(name, "chromium")) return true;
    for (std::string_view browser : kX11BrowserNames) {
        if (equalsIgnoringCase(name, browser)) return true;
    }
    return false;
}

}  // namespace

bool isKindPassedOver(WindowKind kind) { return kind != WindowKind::Normal; }

BrowserMatch matchBrowser(std::string_view className, std::string_view instanceName) {
    // Windows class names, tested in this order by case-sensitive substring.
    for (std::string_view windowsClass : {"IEFrame", "Chrome_WidgetWin_1", "MozillaWindowClass"}) {
        if (className.find(windowsClass) != std::string_view::npos) return BrowserMatch::Yes;
    }
    if (className.find("ApplicationFrameWindow") != std::string_view::npos) {
        return BrowserMatch::IfEdgeDescendant;
    }
    if (isX11BrowserName(className) || isX11BrowserName(instanceName)) return BrowserMatch::Yes;
    return BrowserMatch::No;
}

}  // namespace nebulo::platform
