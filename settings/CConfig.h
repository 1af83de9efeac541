#pragma once
// Reads and writes single values of the settings file Kelvane.ini, which lives beside the
// program's executable. Created for one load or one save; keeps no file open, caches nothing.

#include <string>

#include "settings/ProfileFile.h"

namespace nebulo {

class CConfig {
public:
    // The program's own settings file: its directory plus "Kelvane.ini". When the program's
    // directory cannot be found the path is empty: reads give defaults, writes do nothing.
    CConfig();
    // A settings file at an explicit path (tests, tools).
    explicit CConfig(std::string ini_path, ProfileFileOptions options = {});
    virtual ~CConfig() = default;

    const std::string& Path() const { return file_.Path(); }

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
    ProfileFile file_;
};

// The path of the program's settings file, empty when the program's directory is unknown.
std::string ProgramSettingsFilePath();

}  // namespace nebulo
