#include "settings/CConfig.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "settings/ProfileText.h"
#include "settings/SettingsFileRead.h"

namespace nebulo {

namespace {

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// Makes the missing folders of `directory`, each readable by its owner only, as the XDG
// base directory rules ask for the configuration directory.
void MakePrivateFolders(const std::filesystem::path& directory) {
    std::error_code error;
    if (directory.empty() || std::filesystem::is_directory(directory, error)) return;
    MakePrivateFolders(directory.parent_path());
    ::mkdir(directory.c_str(), 0700);
}

}  // namespace

CConfig::CConfig() : CConfig(ProgramSettingsLocation()) {}

CConfig::CConfig(SettingsLocation location, ProfileFileOptions options)
    : file_(std::move(location.path), options),
      seed_(std::move(location.seed_path), options),
      inConfigHome_(location.in_config_home),
      options_(std::move(options)) {}

CConfig::CConfig(std::string ini_path, ProfileFileOptions options)
    : CConfig(SettingsLocation{std::move(ini_path), {}, false}, std::move(options)) {}

const ProfileFile& CConfig::ReadFile() const {
    // The starting file stands in for the settings file until that exists.
    if (!seed_.Path().empty() && (file_.Path().empty() || !FileExists(file_.Path()))) return seed_;
    return file_;
}

const std::string& CConfig::ReadPath() const { return ReadFile().Path(); }

void CConfig::PrepareFirstWrite() const {
    if (file_.Path().empty() || FileExists(file_.Path())) return;
    if (inConfigHome_) MakePrivateFolders(std::filesystem::path(file_.Path()).parent_path());
    if (seed_.Path().empty()) return;
    const FileReadResult seed = ReadSettingsFile(seed_.Path(), options_.max_file_bytes);
    if (seed.status == FileReadStatus::Read) WriteFileAtomically(file_.Path(), seed.bytes, options_.write);
}

int CConfig::GetInt(const std::string& section, const std::string& key, int default_value) const {
    return ReadFile().GetInt(section, key, default_value);
}

std::string CConfig::GetString(const std::string& section, const std::string& key,
                               const std::string& default_text) const {
    return ReadFile().GetString(section, key, default_text, kProfileStringBufferChars);
}

bool CConfig::SetInt(const std::string& section, const std::string& key, int value) const {
    return SetString(section, key, std::to_string(value));
}

bool CConfig::SetString(const std::string& section, const std::string& key,
                        const std::string& value) const {
    PrepareFirstWrite();
    return file_.WriteString(section, key, value);
}

}  // namespace nebulo
