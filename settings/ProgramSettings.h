#pragma once
// The ten user settings, one record for the whole program. Code that depends on a setting
// reads the field at the moment it needs it, so a changed value acts from its next use.

#include <string>

namespace nebulo {

struct ProgramSettings {
    int PlaySpeed = 7;              // 1 fastest .. 10 slowest
    bool AlwaysHint = true;
    bool MinimizeToTray = false;
    bool AlwaysOnTop = true;
    bool AlwaysPlayAgain = true;
    int PlayTime = 6;               // 0..5: 1, 2, 4, 8, 16, 24 hours; 6: never stop
    int EditValue = 0;              // 0 current bet, 1..5 that bet, 6 random
    bool BetMax = true;
    bool PlaySoundOnStart2 = false;
    std::string SoundFile = "Kelvane.wav";

    // A play-time limit works by switching AlwaysPlayAgain off when the time is up, so a
    // limit needs it on.
    void ApplyPlayTimeRule() {
        if (PlayTime < 6 && !AlwaysPlayAgain) AlwaysPlayAgain = true;
    }

    friend bool operator==(const ProgramSettings&, const ProgramSettings&) = default;
};

}  // namespace nebulo
