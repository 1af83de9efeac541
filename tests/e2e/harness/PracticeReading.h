#pragma once
// What Nebulo reads off the practice machine in one look, and what it should read given the
// page's ground truth. Points are window coordinates of the browser window.

#include <string>

#include "monitor/GameState.h"
#include "platform/Geometry.h"
#include "tests/e2e/harness/PracticeTruth.h"

namespace nebulo::testing {

struct Reading {
    GameState state;
    int bet = 0;
    int tokens = 0;
    platform::Point popupPoint;  // click point 4 after the look

    friend bool operator==(const Reading&, const Reading&) = default;
    // "XXX5X bet 5 tokens 1205 point4 (630,211)"; the no-game string shows as "no game".
    std::string Describe() const;
};

// Offsets from the game-area origin that the page and the reading rules share.
inline constexpr platform::Point kPopupButtonPress{50 + 90, -40};  // pop-up anchor + (90, 0)
inline constexpr platform::Point kOwnEdgePress{90, 0};             // the machine's edge + (90, 0)
inline constexpr platform::Point kPoint4Reset{241, 160};           // click point 4 when no anchor is seen

// The reading the truth calls for, with the game area's origin at `origin`: the ready marks
// only while ready; the bet; the tokens; position 4 X and click point 4 on the pop-up's button
// while a pop-up is open, else on the machine's own edge (it lies in the pop-up region) in
// anchor mode and '.' with the point's reset value in fallback mode.
Reading ExpectedReading(const PracticeTruth& truth, platform::Point origin);

}  // namespace nebulo::testing
