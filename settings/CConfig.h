#pragma once
// Reads and writes single values of the settings file Kelvane.ini (where it lives: see
// SettingsLocation.h). Created for one load or one save; keeps no file open, caches nothing.

#include <string>

#include "settings/ProfileFile.h"
#include "settings/SettingsLocation.h"

namespace nebulo {

class CConfig {
public:
    // The program's own settings file. When no place for it is known reads give defaults and
    // writes do nothing.
    CConfig();
    // A settings file at a chosen location (the program's own, tests).
    explicit CConfig(SettingsLocation location, ProfileFileOptions options = {});
    // A settings file at an explicit path (tests, tools).
    explicit CConfig(std::string ini_path, ProfileFileOptions options = {});
    virtual ~CConfig() = default;

    // The file that is written.
    const std::string& Path() const { return file_.Path(); }
    // The file values are read from now: Path(), or the read-only file it starts from while
    // Path() does not exist yet.
    const std::string& ReadPath() const;

    // The key's value as a number; `default_value` when the file, section or key is missing
    // or the value is empty; 0 for a value that does not begin with a number.
    int GetInt(const std::string& section, const std::string& key, int default_value) const;
    // The key's value, at most 32766 characters; `default_text` when the file, section or
    // key is missing. A key present with an empty value gives the empty text.
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& default_text) const;
    // Write the value, creating file, section and key as needed. True when the file holds it.
    bool SetInt(const std::string& section, const std::string& key, int value) const;
    bool SetString(const std::string& section, const std::string& key,
                   const std::string& value) const;

private:
    const ProfileFile& ReadFile() const;
    // Makes the configuration folder and copies the starting file, before the first write.
    void PrepareFirstWrite() const;

    ProfileFile file_;
    ProfileFile seed_;  // empty path when there is none
    bool inConfigHome_ = false;
    ProfileFileOptions options_;
};

}  // namespace nebulo
