#include "sound/ProgramSound.h"

#include <QFile>

#include "settings/ProgramPath.h"
#include "settings/TextEncoding.h"

namespace nebulo {

QString ProgramSoundPath(std::string_view program_directory, std::string_view sound_file) {
    // The directory comes from the file system and the name from the settings file; both are
    // joined as file system bytes.
    const QByteArray name = QString::fromStdU16String(FromCodePage1252(sound_file)).toUtf8();
    const std::string path =
        FindProgramFile(program_directory, std::string_view(name.constData(), name.size()));
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

bool PlayProgramSound(WavePlayer& player, std::string_view program_directory,
                      std::string_view sound_file) {
    if (sound_file.empty()) return false;
    player.Play(ProgramSoundPath(program_directory, sound_file));
    return true;
}

bool PlayStartupSound(WavePlayer& player, const ProgramSettings& settings,
                      std::string_view program_directory) {
    if (!settings.PlaySoundOnStart2) return false;
    return PlayProgramSound(player, program_directory, settings.SoundFile);
}

bool PlayStartupSound(WavePlayer& player, const ProgramSettings& settings) {
    return PlayStartupSound(player, settings, GetProgramDirectory());
}

}  // namespace nebulo
