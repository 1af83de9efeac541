#include "settings/SettingsLocation.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "settings/ProgramPath.h"

namespace nebulo {

namespace {

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

SettingsLocation ChooseSettingsLocation(const SettingsFilePlace& place) {
    const std::string beside =
        place.program_directory.empty() ? std::string() : MakeProgramPath(place.program_directory, kSettingsFileName);
    if (!beside.empty() && !place.installed &&
        (place.beside_file_exists ? place.beside_file_writable : place.program_directory_writable)) {
        return {beside, {}, false};
    }
    SettingsLocation location;
    if (!place.config_home.empty()) {
        location.path = MakeProgramPath(place.config_home, std::string("nebulo/") + kSettingsFileName);
        location.in_config_home = true;
    }
    if (place.beside_file_exists) location.seed_path = beside;
    return location;
}

std::string UserConfigHome() {
    const char* configured = std::getenv("XDG_CONFIG_HOME");
    if (IsAbsolute(configured)) return configured;
    const char* home = std::getenv("HOME");
    if (!IsAbsolute(home)) {
        const passwd* user = ::getpwuid(::getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    if (!IsAbsolute(home)) return {};
    return MakeProgramPath(home, ".config");
}

SettingsFilePlace ExamineSettingsFilePlace(const std::string& program_directory) {
    SettingsFilePlace place;
    place.program_directory = program_directory;
    place.config_home = UserConfigHome();
    if (program_directory.empty()) return place;
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path directory(program_directory);
    place.installed = directory.filename() == "bin" &&
                      fs::is_directory(directory.parent_path() / "share" / "nebulo", error);
    // Replacing the file writes a temporary file beside it and renames it: the folder must be
    // writable in both cases.
    place.program_directory_writable = ::access(program_directory.c_str(), W_OK | X_OK) == 0;
    const std::string beside = MakeProgramPath(program_directory, kSettingsFileName);
    place.beside_file_exists = fs::exists(fs::symlink_status(beside, error));
    place.beside_file_writable =
        place.beside_file_exists && place.program_directory_writable && ::access(beside.c_str(), W_OK) == 0;
    return place;
}

SettingsLocation ProgramSettingsLocation() {
    return ChooseSettingsLocation(ExamineSettingsFilePlace(GetProgramDirectory()));
}

}  // namespace nebulo
