#include "vision/WindowRules.h"

#include "vision/AsciiText.h"


namespace nebulo::vision {

const std::array<std::string_view, 40>& ExcludedClassSubstrings() {
    static constexpr std::array<std::string_view, 40> kList = {
        "ThumbnailClass",       "Button",
        "Shell_TrayWnd",        "Progman",
        "SysListView32",        "SHELLDLL_DefView",
        "SysHeader",            "CabinetWClass",
        "Desktop User Picture", "DV2ControlHost",
        "SideBar",              "tooltips_class",
        "WorkerW",              "Internet Explorer_Hidden",
        "ComboLBox",            "ThumbnailStackClass",
        "#32770",               "libBRDlg",
        "TCallMonitorForm",     "HwndWrapper",
        "WindowsForms",         "ACMON",
        "YahooBuddyMain",       "ROCKETDOCK",
        "wndclass NumLock OSD", "BasicWindow",
        "TStarForm",            "RfFloatingBar",
        "TForm1",               "Afx:0000000000400000:0",
        "CompatWindowDesktop",  "StartMenuSearchPane",
        "MagnifierWindow",      "SymHTMLDialog",
        "Windows.UI.Core.CoreWindow", "PokkiSimpleAppClass",
        "OSKMainClass",         "CisMainWizard",
        "OtakuSoftware",        "Qt5QWindow",
    };
    return kList;
}

namespace {

std::string_view Leading(std::string_view text, std::size_t limit) {
    return text.substr(0, limit);
}

// The WM_CLASS name stems of browser families that reset zoom on Ctrl+0. A name is of the
// family when it is the stem or the stem followed by a separator, so channel and fork builds
// count too ("google-chrome-beta", "vivaldi-snapshot", Debian's "chromium (<profile dir>)").
constexpr std::array<std::string_view, 9> kBrowserFamilyStems{
    "chromium", "google-chrome", "microsoft-edge", "brave-browser", "vivaldi",
    "opera",    "firefox",       "librewolf",      "waterfox",
};
// Firefox's instance name; a common word, so only the whole name counts.
constexpr std::string_view kFirefoxInstanceName = "navigator";

bool IsOfFamily(std::string_view name, std::string_view stem) {
    if (name.size() < stem.size() || !EqualsIgnoringCase(name.substr(0, stem.size()), stem)) return false;
    if (name.size() == stem.size()) return true;
    const char next = name[stem.size()];
    return next == '-' || next == '_' || next == ' ' || next == '.';
}

bool IsX11BrowserName(std::string_view name) {
    if (EqualsIgnoringCase(name, kFirefoxInstanceName)) return true;
    for (std::string_view stem : kBrowserFamilyStems) {
        if (IsOfFamily(name, stem)) return true;
    }
    return false;
}

}  // namespace

CandidateJudgement JudgeCandidateWindow(const platform::WindowInfo& info) {
    if (!info.visible) return {CandidateVerdict::NotVisible, {}};
    if (info.minimised) return {CandidateVerdict::Minimised, {}};
    const std::string_view title = Leading(info.title, kTitleLimit);
    if (title.empty()) return {CandidateVerdict::NoTitle, {}};

    // On X11 a class name is two names (instance and class); either one excludes the window.
    const std::string_view className = Leading(info.className, kClassNameLimit);
    const std::string_view instanceName = Leading(info.instanceName, kClassNameLimit);
    for (const std::string_view entry : ExcludedClassSubstrings()) {
        if (className.find(entry) != std::string_view::npos ||
            instanceName.find(entry) != std::string_view::npos) {
            return {CandidateVerdict::ExcludedClass, std::string(entry)};
        }
    }
    if (title.find(kExcludedTitleSubstring) != std::string_view::npos) {
        return {CandidateVerdict::ExcludedTitle, std::string(kExcludedTitleSubstring)};
    }
    // Only ordinary application windows can show the game: dialogs, docks, menus, splash
    // screens, tooltips and the like are passed over.
    if (info.kind != platform::WindowKind::Normal) return {CandidateVerdict::NotNormalWindow, {}};
    if (info.rect.width() <= kCandidateMinWidth_px || info.rect.height() <= kCandidateMinHeight_px) {
        return {CandidateVerdict::TooSmall, {}};
    }
    return {CandidateVerdict::Candidate, {}};
}

std::string DescribeJudgement(const CandidateJudgement& judgement) {
    switch (judgement.verdict) {
        case CandidateVerdict::Candidate: return "candidate";
        case CandidateVerdict::NotVisible: return "not visible";
        case CandidateVerdict::Minimised: return "minimised";
        case CandidateVerdict::NoTitle: return "no title";
        case CandidateVerdict::ExcludedClass: return "excluded class \"" + judgement.matched + "\"";
        case CandidateVerdict::ExcludedTitle: return "excluded title \"" + judgement.matched + "\"";
        case CandidateVerdict::NotNormalWindow: return "not a normal window";
        case CandidateVerdict::TooSmall: return "too small";
    }
    return "unknown";
}

BrowserMatch MatchBrowser(std::string_view className, std::string_view instanceName) {
    // Windows class names, tested in this order by case-sensitive substring.
    for (std::string_view windowsClass : {"IEFrame", "Chrome_WidgetWin_1", "MozillaWindowClass"}) {
        if (className.find(windowsClass) != std::string_view::npos) return BrowserMatch::Yes;
    }
    if (className.find("ApplicationFrameWindow") != std::string_view::npos) {
        return BrowserMatch::IfEdgeDescendant;
    }
    if (IsX11BrowserName(className) || IsX11BrowserName(instanceName)) return BrowserMatch::Yes;
    return BrowserMatch::No;
}

}  // namespace nebulo::vision
