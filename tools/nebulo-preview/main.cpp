// nebulo-preview: shows one of Nebulo's dialogs on its own, for screenshots and for looking at
// a window without the rest of the program. Usage: nebulo-preview about|options
// The options dialog reads and writes the Kelvane.ini beside this program.
#include <QApplication>

#include <cstdio>
#include <cstring>

#include "res/PictureIds.h"
#include "res/Pictures.h"
#include "settings/SettingsFile.h"
#include "sound/WavePlayer.h"
#include "ui/CAboutDlg.h"
#include "ui/CProgramOptions.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nebulo"));
    if (argc == 2 && std::strcmp(argv[1], "about") == 0) {
        nebulo::CAboutDlg about;
        about.exec();
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "options") == 0) {
        nebulo::ProgramSettings settings;
        nebulo::LoadSettings(settings);
        nebulo::WavePlayer player;
        nebulo::CProgramOptions options(settings, player,
                                        {nebulo::LoadIcon(nebulo::pictures::kPlayIcon),
                                         nebulo::LoadIcon(nebulo::pictures::kFolderIcon)});
        options.exec();
        return 0;
    }
    std::fprintf(stderr, "usage: nebulo-preview about|options\n");
    return 2;
}
