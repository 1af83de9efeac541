#pragma once
// Loading the settings record from Kelvane.ini and saving the ten values into it.

#include <string>

#include "settings/CConfig.h"
#include "settings/ProgramSettings.h"

namespace nebulo {

// The ten values as the options dialog hands them over: written as they are, without range
// checks (fix-ups happen only when reading).
struct SettingsFileValues {
    int PlaySpeed = 7;
    int AlwaysHint = 1;
    int MinimizeToTray = 0;
    int AlwaysOnTop = 1;
    int AlwaysPlayAgain = 1;
    int PlayTime = 6;
    int EditValue = 0;
    int BetMax = 1;
    int PlaySoundOnStart2 = 0;
    std::string SoundFile = "Kelvane.wav";

    static SettingsFileValues From(const ProgramSettings& settings);
};

// Fills every field from the file, with defaults for what is missing and the fix-ups for
// values out of range. Never fails and never creates the file.
void LoadSettings(ProgramSettings& settings, const CConfig& config);
void LoadSettings(ProgramSettings& settings);  // the program's own Kelvane.ini

// Writes the ten values in their fixed order. Failures are silent: the caller reloads and
// so sees what the file really holds.
void SaveSettings(const SettingsFileValues& values, const CConfig& config);
void SaveSettings(const SettingsFileValues& values);  // the program's own Kelvane.ini

}  // namespace nebulo
