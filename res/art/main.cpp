// nebulo-art: draws every picture of the program into a folder, as PNG files named by their
// resource number (the program icon also by size: 128-32.png). The build runs it and embeds
// the files; nothing here reads the screen or the network.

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

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: nebulo-art OUTPUT-FOLDER\n");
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
