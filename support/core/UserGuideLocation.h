#pragma once
// Where the user guide that ships with the program lies: beside the executable (a build folder
// or a copied program) or, for an installed program in <prefix>/bin, in <prefix>/share/nebulo.

#include <string>
#include <string_view>
#include <vector>

namespace nebulo::support {

inline constexpr std::string_view kUserGuideFileName = "nebulo-guide.html";

// The places searched, in order, for a program in the given directory; none for an empty one.
std::vector<std::string> UserGuideCandidates(std::string_view program_directory);

// The first candidate that is a regular file (links followed); empty when there is none.
std::string FindUserGuide(std::string_view program_directory);

}  // namespace nebulo::support
