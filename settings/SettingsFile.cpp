#include "settings/SettingsFile.h"

namespace nebulo {

namespace {

const std::string kSpeed = "SPEED";
const std::string kGeneral = "GENERAL";
const std::string kAutoPlay = "AUTO-PLAY";
const std::string kSound = "SOUND";
const std::string kDefaultSoundFile = "Kelvane.wav";

}  // namespace

SettingsFileValues SettingsFileValues::From(const ProgramSettings& settings) {
    SettingsFileValues values;
    values.PlaySpeed = settings.PlaySpeed;
    values.AlwaysHint = settings.AlwaysHint ? 1 : 0;
    values.MinimizeToTray = settings.MinimizeToTray ? 1 : 0;
    values.AlwaysOnTop = settings.AlwaysOnTop ? 1 : 0;
    values.AlwaysPlayAgain = settings.AlwaysPlayAgain ? 1 : 0;
    values.PlayTime = settings.PlayTime;
    values.EditValue = settings.EditValue;
    values.BetMax = settings.BetMax ? 1 : 0;
    values.PlaySoundOnStart2 = settings.PlaySoundOnStart2 ? 1 : 0;
    values.SoundFile = settings.SoundFile;
    return values;
}

void LoadSettings(ProgramSettings& settings, const CConfig& config) {
    settings.PlaySpeed = config.GetInt(kSpeed, "PlaySpeed:", 7);
    settings.AlwaysHint = config.GetInt(kGeneral, "AlwaysHint:", 1) != 0;
    settings.MinimizeToTray = config.GetInt(kGeneral, "MinimizeToTray:", 0) != 0;
    settings.AlwaysOnTop = config.GetInt(kGeneral, "AlwaysOnTop:", 1) != 0;
    settings.AlwaysPlayAgain = config.GetInt(kAutoPlay, "AlwaysPlayAgain:", 1) != 0;
    settings.PlayTime = config.GetInt(kAutoPlay, "PlayTime:", 6);
    settings.EditValue = config.GetInt(kAutoPlay, "EditValue:", 0);
    if (settings.EditValue < 0 || settings.EditValue > 6) settings.EditValue = 0;
    settings.BetMax = config.GetInt(kAutoPlay, "BetMax:", 1) != 0;
    settings.PlaySoundOnStart2 = config.GetInt(kSound, "PlaySoundOnStart2:", 0) != 0;
    settings.SoundFile = config.GetString(kSound, "SoundFile:", kDefaultSoundFile);
    if (settings.PlaySpeed < 1 || settings.PlaySpeed > 10) settings.PlaySpeed = 7;
    settings.ApplyPlayTimeRule();
}

void LoadSettings(ProgramSettings& settings) { LoadSettings(settings, CConfig()); }

void SaveSettings(const SettingsFileValues& values, const CConfig& config) {
    config.SetInt(kSpeed, "PlaySpeed:", values.PlaySpeed);
    config.SetInt(kGeneral, "AlwaysHint:", values.AlwaysHint);
    config.SetInt(kGeneral, "MinimizeToTray:", values.MinimizeToTray);
    config.SetInt(kGeneral, "AlwaysOnTop:", values.AlwaysOnTop);
    config.SetInt(kAutoPlay, "AlwaysPlayAgain:", values.AlwaysPlayAgain);
    config.SetInt(kAutoPlay, "PlayTime:", values.PlayTime);
    config.SetInt(kAutoPlay, "EditValue:", values.EditValue);
    config.SetInt(kAutoPlay, "BetMax:", values.BetMax);
    config.SetInt(kSound, "PlaySoundOnStart2:", values.PlaySoundOnStart2);
    config.SetString(kSound, "SoundFile:", values.SoundFile);
}

void SaveSettings(const SettingsFileValues& values) { SaveSettings(values, CConfig()); }

}  // namespace nebulo
