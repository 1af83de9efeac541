// nebulo-art: draws every picture of the program into a folder, as PNG files named by their
// resource number (the program icon also by size: 128-32.png). The build runs it and embeds
// the files; nothing here reads the screen or the network.
// nebulo-art --hicolor FOLDER NAME draws the program icon for the desktop's icon theme:
// FOLDER/<size>x<size>/apps/NAME.png at the sizes desktops ask for.

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

#include "Art.h"
#include "res/PictureIds.h"

namespace {

bool Save(const QDir& folder, const QString& name, const QImage& image) {
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    if (image.isNull() || !image.save(path, "PNG")) {
        std::fprintf(stderr, "nebulo-art: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The sizes of the icon theme's application icons that desktops and software centres use.
constexpr int kThemeIconSizes_px[] = {16, 24, 32, 48, 64, 128, 256};

int DrawThemeIcons(const QDir& theme, const QString& name) {
    bool ok = true;
    for (int size : kThemeIconSizes_px) {
        const QString sub = QStringLiteral("%1x%1/apps").arg(size);
        ok &= theme.mkpath(sub) && Save(QDir(theme.filePath(sub)), name, nebulo::art::DrawProgramIcon(size));
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--hicolor") {
        return DrawThemeIcons(QDir(QString::fromLocal8Bit(argv[2])), QString::fromLocal8Bit(argv[3]));
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: nebulo-art OUTPUT-FOLDER | --hicolor FOLDER NAME\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) return 1;

    using namespace nebulo;
    using art::FaceState;
    bool ok = Save(folder, QString::number(pictures::kSkin), art::DrawSkin());
    for (const pictures::FaceSet& set : pictures::kAllFaceSets) {
        const QString label = QString::fromLatin1(set.label);
        ok &= Save(folder, QString::number(set.normal), art::DrawFace(label, FaceState::Normal));
        ok &= Save(folder, QString::number(set.highlighted), art::DrawFace(label, FaceState::Highlighted));
        ok &= Save(folder, QString::number(set.pressed), art::DrawFace(label, FaceState::Pressed));
        ok &= Save(folder, QString::number(set.disabled), art::DrawFace(label, FaceState::Disabled));
    }
    ok &= Save(folder, QString::number(pictures::kGoldFist), art::DrawFist(true));
    ok &= Save(folder, QString::number(pictures::kGreyFist), art::DrawFist(false));
    ok &= Save(folder, QString::number(pictures::kGoldBetOne), art::DrawBetButton(QStringLiteral("BET ONE"), true));
    ok &= Save(folder, QString::number(pictures::kGreyBetOne), art::DrawBetButton(QStringLiteral("BET ONE"), false));
    ok &= Save(folder, QString::number(pictures::kGoldBetMax), art::DrawBetButton(QStringLiteral("BET MAX"), true));
    ok &= Save(folder, QString::number(pictures::kGreyBetMax), art::DrawBetButton(QStringLiteral("BET MAX"), false));
    ok &= Save(folder, QString::number(pictures::kMarker), art::DrawMarker());
    for (int size : pictures::kProgramIconSizes_px) {
        ok &= Save(folder, QStringLiteral("%1-%2").arg(pictures::kProgramIcon).arg(size), art::DrawProgramIcon(size));
    }
    ok &= Save(folder, QString::number(pictures::kPlayIcon), art::DrawPlayIcon());
    ok &= Save(folder, QString::number(pictures::kFolderIcon), art::DrawFolderIcon());
    return ok ? 0 : 1;
}
