#include "settings/SettingsFile.h"

#include <string>
#include <type_traits>

namespace nebulo {

SettingsFileValues SettingsFileValues::From(const ProgramSettings& settings) {
    SettingsFileValues values;
    ForEachSetting(
        [](const SettingSpec&, auto& value, const auto& field) {
            using Value = std::remove_reference_t<decltype(value)>;
            value = static_cast<Value>(field);
        },
        values, settings);
    return values;
}

void LoadSettings(ProgramSettings& settings, const CConfig& config) {
    ForEachSetting(
        [&config](const SettingSpec& spec, auto& field) {
            using Field = std::remove_reference_t<decltype(field)>;
            const std::string section(spec.section);
            const std::string key(spec.key);
            if constexpr (std::is_same_v<Field, std::string>) {
                field = config.GetString(section, key, std::string(spec.defaultText));
            } else {
                const int value = config.GetInt(section, key, spec.defaultNumber);
                if constexpr (std::is_same_v<Field, bool>) {
                    field = value != 0;
                } else if (spec.outOfRange == OutOfRange::UseDefault && !InRange(spec.setting, value)) {
                    field = spec.defaultNumber;
                } else {
                    field = value;
                }
            }
        },
        settings);
    settings.ApplyPlayTimeRule();
}

void LoadSettings(ProgramSettings& settings) { LoadSettings(settings, CConfig()); }

void SaveSettings(const SettingsFileValues& values, const CConfig& config) {
    ForEachSetting(
        [&config](const SettingSpec& spec, const auto& value) {
            const std::string section(spec.section);
            const std::string key(spec.key);
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, std::string>) {
                config.SetString(section, key, value);
            } else {
                config.SetInt(section, key, value);
            }
        },
        values);
}

void SaveSettings(const SettingsFileValues& values) { SaveSettings(values, CConfig()); }

}  // namespace nebulo
