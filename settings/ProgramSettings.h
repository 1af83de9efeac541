#pragma once
// The ten user settings, one record for the whole program. Code that depends on a setting
// reads the field at the moment it needs it, so a changed value acts from its next use. The
// defaults, file places and ranges are those of settings/SettingsTable.h.

#include <string>

#include "settings/SettingsTable.h"

namespace nebulo {

struct ProgramSettings {
    int PlaySpeed = DefaultNumber(Setting::PlaySpeed);  // 1 fastest .. 10 slowest
    bool AlwaysHint = DefaultFlag(Setting::AlwaysHint);
    bool MinimizeToTray = DefaultFlag(Setting::MinimizeToTray);
    bool AlwaysOnTop = DefaultFlag(Setting::AlwaysOnTop);
    bool AlwaysPlayAgain = DefaultFlag(Setting::AlwaysPlayAgain);
    int PlayTime = DefaultNumber(Setting::PlayTime);    // 0..5: 1, 2, 4, 8, 16, 24 hours; 6: never stop
    int EditValue = DefaultNumber(Setting::EditValue);  // 0 current bet, 1..5 that bet, 6 random
    bool BetMax = DefaultFlag(Setting::BetMax);
    bool PlaySoundOnStart2 = DefaultFlag(Setting::PlaySoundOnStart2);
    std::string SoundFile = std::string(Spec(Setting::SoundFile).defaultText);

    // A play-time limit works by switching AlwaysPlayAgain off when the time is up, so a
    // limit needs it on.
    void ApplyPlayTimeRule() {
        if (PlayTime < kPlayTimeNeverStop && !AlwaysPlayAgain) AlwaysPlayAgain = true;
    }

    friend bool operator==(const ProgramSettings&, const ProgramSettings&) = default;
};

}  // namespace nebulo
