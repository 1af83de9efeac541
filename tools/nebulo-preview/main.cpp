// nebulo-preview: shows one of Nebulo's dialogs on its own, for screenshots and for looking at
// a window without the rest of the program. Usage: nebulo-preview about
#include <QApplication>

#include <cstdio>
#include <cstring>

#include "ui/CAboutDlg.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nebulo"));
    if (argc != 2 || std::strcmp(argv[1], "about") != 0) {
        std::fprintf(stderr, "usage: nebulo-preview about\n");
        return 2;
    }
    nebulo::CAboutDlg about;
    about.exec();
    return 0;
}
