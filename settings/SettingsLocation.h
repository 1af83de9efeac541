#pragma once
// Where the settings file Kelvane.ini lives. A program in a folder its user may write (a build
// folder, a copied "portable" program) keeps it beside the executable. An installed program
// (in <prefix>/bin with <prefix>/share/nebulo beside it), or one whose folder cannot be
// written, keeps it in the user's configuration directory: $XDG_CONFIG_HOME/nebulo, by
// default ~/.config/nebulo.

#include <string>

namespace nebulo {

inline constexpr const char* kSettingsFileName = "Kelvane.ini";

// What the choice depends on, gathered from the file system and the environment.
struct SettingsFilePlace {
    std::string program_directory;          // empty when unknown
    bool installed = false;                 // <prefix>/bin beside <prefix>/share/nebulo
    bool program_directory_writable = false;
    bool beside_file_exists = false;        // Kelvane.ini beside the executable
    bool beside_file_writable = false;      // that file may be replaced (file and folder writable)
    std::string config_home;                // the XDG configuration directory; empty when unknown
};

struct SettingsLocation {
    // The file settings are read from and written to; empty: nowhere (defaults, no saving).
    std::string path;
    // A file beside the executable that cannot be written there: its values are read while
    // `path` does not exist, and it is copied to `path` before the first write, so that
    // lines the program does not write (a [TICKER] section, say) are kept.
    std::string seed_path;
    // `path` lies in the configuration directory, whose folders are made before a write.
    bool in_config_home = false;
};

// The rules above, on gathered facts.
SettingsLocation ChooseSettingsLocation(const SettingsFilePlace& place);

// The facts for a program in `program_directory`, from the file system and the environment.
SettingsFilePlace ExamineSettingsFilePlace(const std::string& program_directory);

// The XDG configuration directory: $XDG_CONFIG_HOME when absolute, else ~/.config (the home
// from $HOME, else from the user database); empty when no home is known.
std::string UserConfigHome();

// The running program's settings file.
SettingsLocation ProgramSettingsLocation();

}  // namespace nebulo
