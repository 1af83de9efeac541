#include "vision/WindowFinder.h"

#include <string_view>

#include "vision/AsciiText.h"

namespace nebulo::vision {

using platform::Desktop;
using platform::kNoWindow;
using platform::Point;
using platform::WindowId;

namespace {

// Titles of descendants are looked at up to this many characters.
constexpr std::size_t kDescendantTitleLimit = 16767;
// Parent chains longer than this are taken as broken (a cycle in hostile window data).
constexpr int kMaxAncestorSteps = 256;

bool Contains(std::string_view text, std::string_view part, bool caseSensitive) {
    return caseSensitive ? text.find(part) != std::string_view::npos : ContainsIgnoringCase(text, part);
}

bool IsCandidate(const std::optional<platform::WindowInfo>& info) {
    return info && JudgeCandidateWindow(*info).verdict == CandidateVerdict::Candidate;
}

}  // namespace

std::vector<WindowId> EnumerateCandidateWindows(Desktop& desktop) {
    std::vector<WindowId> candidates;
    for (const WindowId window : desktop.topLevelWindows()) {
        if (IsCandidate(desktop.windowInfo(window))) candidates.push_back(window);
    }
    return candidates;
}

WindowId FindDescendantByTitle(Desktop& desktop, WindowId parent,
                               const std::vector<std::string>& mustContain,
                               const std::vector<std::string>& mustNotContain, bool caseSensitive) {
    for (const auto& [window, fullTitle] : desktop.descendantTitles(parent)) {
        const std::string_view title = std::string_view(fullTitle).substr(0, kDescendantTitleLimit);
        if (title.empty()) continue;
        bool passes = true;
        for (const std::string& part : mustContain) passes = passes && Contains(title, part, caseSensitive);
        for (const std::string& part : mustNotContain) passes = passes && !Contains(title, part, caseSensitive);
        if (passes) return window;
    }
    return kNoWindow;
}

WindowId TopLevelAncestor(Desktop& desktop, WindowId window) {
    if (window == kNoWindow) return kNoWindow;
    const WindowId desktopWindow = desktop.desktopWindow();
    WindowId current = window;
    for (int step = 0; step < kMaxAncestorSteps; ++step) {
        const WindowId parent = desktop.parentOrOwner(current);
        if (parent == kNoWindow || parent == desktopWindow) return current;
        current = parent;
    }
    return current;
}

Point WindowPointToScreen(Desktop& desktop, WindowId window, Point windowPoint) {
    const auto place = desktop.windowOnScreen(window);
    if (!place) return windowPoint;
    return {windowPoint.x + place->rect.left, windowPoint.y + place->rect.top};
}

bool IsBrowserWindow(Desktop& desktop, WindowId window) {
    const auto info = desktop.windowInfo(window);
    if (!info) return false;
    switch (MatchBrowser(info->className, info->instanceName)) {
        case BrowserMatch::Yes: return true;
        case BrowserMatch::No: return false;
        case BrowserMatch::IfEdgeDescendant:
            return FindDescendantByTitle(desktop, window, {"Microsoft Edge"}, {}, false) != kNoWindow;
    }
    return false;
}

std::string WindowSurveyEntry::Reason() const {
    if (!info) return "vanished";
    if (ownWindow) return "own window";
    if (judgement.verdict != CandidateVerdict::Candidate) return DescribeJudgement(judgement);
    return chosen ? "game window" : "candidate (not examined)";
}

std::vector<WindowSurveyEntry> SurveyTopLevelWindows(Desktop& desktop, WindowId ownWindow) {
    std::vector<WindowSurveyEntry> survey;
    const WindowId desktopWindow = desktop.desktopWindow();
    bool chosenOne = false;
    for (const WindowId window : desktop.topLevelWindows()) {
        WindowSurveyEntry entry;
        entry.id = window;
        entry.info = desktop.windowInfo(window);
        if (entry.info) entry.judgement = JudgeCandidateWindow(*entry.info);
        entry.ownWindow = window == ownWindow;
        const bool candidate = entry.info && entry.judgement.verdict == CandidateVerdict::Candidate;
        if (candidate) entry.browser = IsBrowserWindow(desktop, window);
        if (candidate && !entry.ownWindow && window != desktopWindow && !chosenOne) {
            entry.chosen = true;
            chosenOne = true;
        }
        survey.push_back(std::move(entry));
    }
    return survey;
}

}  // namespace nebulo::vision
