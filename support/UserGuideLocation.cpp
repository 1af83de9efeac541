#include "support/UserGuideLocation.h"

#include <filesystem>
#include <system_error>

#include "settings/ProgramPath.h"

namespace nebulo::support {

std::vector<std::string> UserGuideCandidates(std::string_view program_directory) {
    if (program_directory.empty()) return {};
    const std::string name(kUserGuideFileName);
    std::vector<std::string> candidates;
    for (const std::string& relative : {name, "../share/nebulo/" + name, "../share/doc/nebulo/" + name}) {
        candidates.push_back(std::filesystem::path(MakeProgramPath(program_directory, relative))
                                 .lexically_normal()
                                 .string());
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
