#pragma once
// Where the program lives, and how file names from the settings are turned into paths.

#include <string>
#include <string_view>
#include <vector>

namespace nebulo {

// The directory of the running executable (its real path, links resolved), without a
// trailing slash ("/" when the executable sits in the root). Empty when it cannot be found.
std::string GetProgramDirectory();

// The path under which a file name from the settings is opened: a name starting with '/' or
// with a drive letter and colon (from a Windows settings file) is returned unchanged; any
// other name, its backslashes read as slashes, is taken relative to `base_directory`.
// Example: ("/games/tool", "sub\\chime.wav") gives "/games/tool/sub/chime.wav".
std::string MakeProgramPath(std::string_view base_directory, std::string_view file_name);

// The folders that hold the files the program ships with (its sound, its guide), in the order
// searched: the program's directory, then <program_directory>/../share/nebulo, where an
// installed program in <prefix>/bin finds them. None for an empty directory.
std::vector<std::string> ProgramDataDirectories(std::string_view program_directory);

// The path a file name from the settings is opened from: MakeProgramPath against the first of
// ProgramDataDirectories that holds such a file, else against the program's directory.
std::string FindProgramFile(std::string_view program_directory, std::string_view file_name);

}  // namespace nebulo
