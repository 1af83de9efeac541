#include "settings/ProgramPath.h"

#include <filesystem>
#include <system_error>

#include "settings/BuildInfo.h"

namespace nebulo {

std::string GetProgramDirectory() {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !executable.is_absolute()) return {};
    return executable.parent_path().string();
}

namespace {

bool HasDriveLetter(std::string_view name) {
    return name.size() >= 2 && name[1] == ':' &&
           ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

}  // namespace

std::string MakeProgramPath(std::string_view base_directory, std::string_view file_name) {
    if ((!file_name.empty() && file_name.front() == '/') || HasDriveLetter(file_name)) {
        return std::string(file_name);
    }
    std::string joined(base_directory);
    joined += '/';
    for (char c : file_name) joined += c == '\\' ? '/' : c;
    // Runs of slashes become one, so the base ends in exactly one separator.
    std::string path;
    path.reserve(joined.size());
    for (char c : joined) {
        if (c == '/' && !path.empty() && path.back() == '/') continue;
        path += c;
    }
    return path;
}

std::vector<std::string> ProgramDataDirectories(std::string_view program_directory) {
    if (program_directory.empty()) return {};
    const std::string installed = MakeProgramPath(program_directory, NEBULO_DATA_FOLDER);
    return {std::string(program_directory), std::filesystem::path(installed).lexically_normal().string()};
}

std::string FindProgramFile(std::string_view program_directory, std::string_view file_name) {
    for (const std::string& directory : ProgramDataDirectories(program_directory)) {
        const std::string path = MakeProgramPath(directory, file_name);
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) return path;
    }
    return MakeProgramPath(program_directory, file_name);
}

}  // namespace nebulo
