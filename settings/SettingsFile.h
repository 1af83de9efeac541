#pragma once
// Loading the settings record from Kelvane.ini and saving the ten values into it.

#include <string>

#include "settings/CConfig.h"
#include "settings/ProgramSettings.h"

namespace nebulo {

// The ten values as the options dialog hands them over: written as they are, without range
// checks (fix-ups happen only when reading).
struct SettingsFileValues {
    int PlaySpeed = DefaultNumber(Setting::PlaySpeed);
    int AlwaysHint = DefaultNumber(Setting::AlwaysHint);
    int MinimizeToTray = DefaultNumber(Setting::MinimizeToTray);
    int AlwaysOnTop = DefaultNumber(Setting::AlwaysOnTop);
    int AlwaysPlayAgain = DefaultNumber(Setting::AlwaysPlayAgain);
    int PlayTime = DefaultNumber(Setting::PlayTime);
    int EditValue = DefaultNumber(Setting::EditValue);
    int BetMax = DefaultNumber(Setting::BetMax);
    int PlaySoundOnStart2 = DefaultNumber(Setting::PlaySoundOnStart2);
    std::string SoundFile = std::string(Spec(Setting::SoundFile).defaultText);

    static SettingsFileValues From(const ProgramSettings& settings);
};

// Fills every field from the file, with defaults for what is missing and the fix-ups for
// values out of range. Never fails and never creates the file.
void LoadSettings(ProgramSettings& settings, const CConfig& config);
void LoadSettings(ProgramSettings& settings);  // the program's own Kelvane.ini

// Writes the ten values in the table's order. Failures are silent: the caller reloads and
// so sees what the file really holds.
void SaveSettings(const SettingsFileValues& values, const CConfig& config);
void SaveSettings(const SettingsFileValues& values);  // the program's own Kelvane.ini

}  // namespace nebulo
