#include "support/core/UserGuideLocation.h"

#include <filesystem>
#include <system_error>

#include "settings/ProgramPath.h"

namespace nebulo::support {

std::vector<std::string> UserGuideCandidates(std::string_view program_directory) {
    if (program_directory.empty()) return {};
    std::vector<std::string> directories = ProgramDataDirectories(program_directory);
    directories.push_back(MakeProgramPath(program_directory, "../share/doc/nebulo"));
    std::vector<std::string> candidates;
    for (const std::string& directory : directories) {
        candidates.push_back(
            std::filesystem::path(MakeProgramPath(directory, kUserGuideFileName)).lexically_normal().string());
    }
    return candidates;
}

std::string FindUserGuide(std::string_view program_directory) {
    for (const std::string& candidate : UserGuideCandidates(program_directory)) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return {};
}

}  // namespace nebulo::support
