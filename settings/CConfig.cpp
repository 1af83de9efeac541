#include "settings/CConfig.h"

#include <utility>

#include "settings/ProfileText.h"
#include "settings/ProgramPath.h"

namespace nebulo {

std::string ProgramSettingsFilePath() {
    std::string directory = GetProgramDirectory();
    if (directory.empty()) return {};
    return MakeProgramPath(directory, "Kelvane.ini");
}

CConfig::CConfig() : file_(ProgramSettingsFilePath()) {}

CConfig::CConfig(std::string ini_path, ProfileFileOptions options)
    : file_(std::move(ini_path), std::move(options)) {}

int CConfig::GetInt(const std::string& section, const std::string& key, int default_value) const {
    return file_.GetInt(section, key, default_value);
}

std::string CConfig::GetString(const std::string& section, const std::string& key,
                               const std::string& default_text) const {
    return file_.GetString(section, key, default_text, kProfileStringBufferChars);
}

bool CConfig::SetInt(const std::string& section, const std::string& key, int value) const {
    return SetString(section, key, std::to_string(value));
}

bool CConfig::SetString(const std::string& section, const std::string& key,
                        const std::string& value) const {
    return file_.WriteString(section, key, value);
}

}  // namespace nebulo
