#pragma once
// The main window's five status texts, by the slot that shows them: what the monitor loop writes
// and where the skinned dialog draws it.

namespace nebulo {

enum StatusSlot : unsigned {
    kStatusLine = 0,  // "Monitoring game...", "Playing...", ...
    kClock = 1,       // autoplay's elapsed time
    kSpins = 2,       // "Spins: %d"
    kBest = 3,        // "Best: %d"
    kTokens = 4,      // "Tokens: %d"
};
inline constexpr unsigned kStatusSlotCount = 5;

}  // namespace nebulo
