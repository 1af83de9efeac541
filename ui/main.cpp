// Nebulo: the game companion's entry point.
#include <QApplication>

#include "ui/CBaseTemplateApp.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nebulo"));
    nebulo::CBaseTemplateApp app;
    return app.InitInstance();
}
