#pragma once
// The ten user settings described once: where each lives in Kelvane.ini (section and key), its
// kind, its default, the range the program uses, what a load does with a value outside it, and
// the texts the options dialog shows for it. The record's defaults, LoadSettings, SaveSettings,
// the monitor loop, the move engine and the options dialog all read this table.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace nebulo {

// In the order SaveSettings writes them, which is also the order of this table.
enum class Setting : int {
    PlaySpeed,
    AlwaysHint,
    MinimizeToTray,
    AlwaysOnTop,
    AlwaysPlayAgain,
    PlayTime,
    EditValue,
    BetMax,
    PlaySoundOnStart2,
    SoundFile,
};
inline constexpr std::size_t kSettingCount = 10;

enum class SettingKind {
    Number,  // a signed integer, written "%d"
    Flag,    // any non-zero value reads as on; written 0 or 1
    Text,    // 8-bit text, written as it is
};

// What LoadSettings does with a number outside [lowest, highest].
enum class OutOfRange {
    Keep,          // kept as read (the code that reads it copes)
    UseDefault,    // replaced by the default
};

struct SettingSpec {
    Setting setting;
    std::string_view name;         // the record's field name
    SettingKind kind;
    std::string_view section;      // file section, "SPEED" ...
    std::string_view key;          // file key, with its trailing colon
    int defaultNumber;             // Number and Flag (0 or 1)
    std::string_view defaultText;  // Text
    int lowest;                    // Number: the range the program uses; Flag: 0 to 1
    int highest;
    OutOfRange outOfRange;
    std::string_view label;        // the options dialog's text for the setting
    // Number settings chosen from a list: the entry of each value from lowest to highest.
    std::span<const std::string_view> choices;
};

// The Play Time list: 0 to 5 are limits, 6 plays on until stopped.
inline constexpr std::array<std::string_view, 7> kPlayTimeChoices = {
    "1 hour", "2 hour", "4 hour", "8 hour", "16 hour", "24 hour", "Never Stop"};
// The hours of the limits 0 to 5.
inline constexpr std::array<int, 6> kPlayTimeLimitHours = {1, 2, 4, 8, 16, 24};
inline constexpr int kPlayTimeNeverStop = 6;

// The bet value list: keep the machine's bet, a fixed bet 1 to 5, or a random one per spin.
inline constexpr std::array<std::string_view, 7> kEditValueChoices = {
    "Current", "1", "2", "3", "4", "5", "Random"};
inline constexpr int kEditValueCurrent = 0;
inline constexpr int kEditValueRandom = 6;
// The machine's bets run from 1 to this; EditValue 1 to 5 names one of them.
inline constexpr int kHighestBet = 5;

inline constexpr std::array<SettingSpec, kSettingCount> kSettingSpecs = {{
    {Setting::PlaySpeed, "PlaySpeed", SettingKind::Number, "SPEED", "PlaySpeed:", 7, {}, 1, 10,
     OutOfRange::UseDefault, "Play Speed", {}},
    {Setting::AlwaysHint, "AlwaysHint", SettingKind::Flag, "GENERAL", "AlwaysHint:", 1, {}, 0, 1,
     OutOfRange::Keep, "Always hint", {}},
    {Setting::MinimizeToTray, "MinimizeToTray", SettingKind::Flag, "GENERAL", "MinimizeToTray:", 0, {},
     0, 1, OutOfRange::Keep, "Minimize to tray", {}},
    {Setting::AlwaysOnTop, "AlwaysOnTop", SettingKind::Flag, "GENERAL", "AlwaysOnTop:", 1, {}, 0, 1,
     OutOfRange::Keep, "Always on top", {}},
    {Setting::AlwaysPlayAgain, "AlwaysPlayAgain", SettingKind::Flag, "AUTO-PLAY", "AlwaysPlayAgain:", 1,
     {}, 0, 1, OutOfRange::Keep, "Always play again", {}},
    {Setting::PlayTime, "PlayTime", SettingKind::Number, "AUTO-PLAY", "PlayTime:", kPlayTimeNeverStop, {},
     0, kPlayTimeNeverStop, OutOfRange::Keep, "Play Time", kPlayTimeChoices},
    {Setting::EditValue, "EditValue", SettingKind::Number, "AUTO-PLAY", "EditValue:", kEditValueCurrent,
     {}, kEditValueCurrent, kEditValueRandom, OutOfRange::UseDefault, "Bet Value", kEditValueChoices},
    {Setting::BetMax, "BetMax", SettingKind::Flag, "AUTO-PLAY", "BetMax:", 1, {}, 0, 1, OutOfRange::Keep,
     "Bet Max", {}},
    {Setting::PlaySoundOnStart2, "PlaySoundOnStart2", SettingKind::Flag, "SOUND", "PlaySoundOnStart2:",
     0, {}, 0, 1, OutOfRange::Keep, "Play sound on startup", {}},
    {Setting::SoundFile, "SoundFile", SettingKind::Text, "SOUND", "SoundFile:", 0, "Kelvane.wav", 0, 0,
     OutOfRange::Keep, "Sound", {}},
}};

// The table's entry for a setting.
constexpr const SettingSpec& Spec(Setting setting) {
    return kSettingSpecs[static_cast<std::size_t>(setting)];
}

constexpr int DefaultNumber(Setting setting) { return Spec(setting).defaultNumber; }
constexpr bool DefaultFlag(Setting setting) { return Spec(setting).defaultNumber != 0; }

// Whether a number lies in the setting's range.
constexpr bool InRange(Setting setting, int value) {
    return value >= Spec(setting).lowest && value <= Spec(setting).highest;
}

// Each entry sits at its setting's place, its default lies in its range and a list has one
// entry per value.
constexpr bool IsConsistent(const std::array<SettingSpec, kSettingCount>& table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        const SettingSpec& spec = table[i];
        if (static_cast<std::size_t>(spec.setting) != i) return false;
        if (spec.kind == SettingKind::Text) continue;
        if (spec.defaultNumber < spec.lowest || spec.defaultNumber > spec.highest) return false;
        if (!spec.choices.empty() &&
            spec.choices.size() != static_cast<std::size_t>(spec.highest - spec.lowest + 1)) {
            return false;
        }
    }
    return true;
}
static_assert(IsConsistent(kSettingSpecs));

// Calls visit(spec, field...) for each of the ten settings, in the table's order, with the
// field of that name of each record given (ProgramSettings, SettingsFileValues: records whose
// fields carry the settings' names). This is the one place that lists the field names.
template <typename Visitor, typename... Records>
void ForEachSetting(Visitor&& visit, Records&... records) {
    visit(Spec(Setting::PlaySpeed), records.PlaySpeed...);
    visit(Spec(Setting::AlwaysHint), records.AlwaysHint...);
    visit(Spec(Setting::MinimizeToTray), records.MinimizeToTray...);
    visit(Spec(Setting::AlwaysOnTop), records.AlwaysOnTop...);
    visit(Spec(Setting::AlwaysPlayAgain), records.AlwaysPlayAgain...);
    visit(Spec(Setting::PlayTime), records.PlayTime...);
    visit(Spec(Setting::EditValue), records.EditValue...);
    visit(Spec(Setting::BetMax), records.BetMax...);
    visit(Spec(Setting::PlaySoundOnStart2), records.PlaySoundOnStart2...);
    visit(Spec(Setting::SoundFile), records.SoundFile...);
}

}  // namespace nebulo
