#pragma once
// The window finder's rules: which top-level windows may be the game window (one pure
// function, so that the finder and the diagnostic listing judge a window by the very same code)
// and which windows are browsers that get the reset-zoom keys.

#include <array>
#include <string>
#include <string_view>

#include "platform/Desktop.h"

namespace nebulo::vision {

// Why a window was passed over, or Candidate when it may be the game window.
enum class CandidateVerdict {
    Candidate,
    NotVisible,
    Minimised,
    NoTitle,
    ExcludedClass,    // its class or instance name contains an entry of the exclusion list
    ExcludedTitle,    // its title contains "Microsoft Store"
    NotNormalWindow,  // a dialog, dock, menu, tooltip ... (window kind other than Normal)
    TooSmall,         // not wider than 450 or not higher than 400 pixels
};

struct CandidateJudgement {
    CandidateVerdict verdict = CandidateVerdict::Candidate;
    std::string matched;  // the exclusion entry that matched (ExcludedClass, ExcludedTitle)
};

// A candidate must be strictly larger than this, in outer-rectangle pixels.
inline constexpr int kCandidateMinWidth_px = 450;
inline constexpr int kCandidateMinHeight_px = 400;
// Only this many leading characters of a class name or title are looked at.
inline constexpr std::size_t kClassNameLimit = 99;
inline constexpr std::size_t kTitleLimit = 249;

// The class-name substrings (case-sensitive) that exclude a window, in the order tested.
const std::array<std::string_view, 40>& ExcludedClassSubstrings();
// The title substring that excludes a window.
inline constexpr std::string_view kExcludedTitleSubstring = "Microsoft Store";

// Applies the candidate rules to one window's properties.
CandidateJudgement JudgeCandidateWindow(const platform::WindowInfo& info);

// A short English text for a judgement: "candidate", "too small", "excluded class \"Button\"" ...
std::string DescribeJudgement(const CandidateJudgement& judgement);

enum class BrowserMatch {
    No,
    Yes,
    // "ApplicationFrameWindow": a browser only when one of its descendants has a title
    // containing "Microsoft Edge" (the caller looks at the descendants).
    IfEdgeDescendant,
};

// Whether a window with this class (and, on X11, WM_CLASS instance) name is a browser that
// resets its zoom on Ctrl+0. Windows class names are tested by substring as they stand; X11
// names, either one, by a browser family's name stem without letter case.
BrowserMatch MatchBrowser(std::string_view className, std::string_view instanceName);

}  // namespace nebulo::vision
