#pragma once
// The program's two sounds: the start-up sound and the options dialog's trial of a sound file.
// Both play a name from the settings (8-bit text), taken relative to the program's directory
// (or its installed data folder) unless it is absolute.

#include <QString>

#include <string_view>

#include "settings/ProgramSettings.h"
#include "sound/WavePlayer.h"

namespace nebulo {

// The path a sound file name from the settings is played from: the name (code page 1252) is
// looked up by FindProgramFile from `program_directory` (file system bytes), so that an
// installed program finds its default sound in <prefix>/share/nebulo.
QString ProgramSoundPath(std::string_view program_directory, std::string_view sound_file);

// Plays `sound_file` from the program's directory; an empty name plays nothing. Returns
// whether a sound was started (an unplayable file then simply stays silent).
bool PlayProgramSound(WavePlayer& player, std::string_view program_directory,
                      std::string_view sound_file);

// The start-up sound: SoundFile, when PlaySoundOnStart2 is set and SoundFile is not empty.
// Returns at once whether a sound was started; the start-up goes on while it plays.
bool PlayStartupSound(WavePlayer& player, const ProgramSettings& settings,
                      std::string_view program_directory);
// The same from the running program's own directory.
bool PlayStartupSound(WavePlayer& player, const ProgramSettings& settings);

}  // namespace nebulo
