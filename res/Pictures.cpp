#include "res/Pictures.h"

#include <QPixmap>

#include "res/PictureIds.h"

namespace nebulo {

QImage LoadPicture(int id) { return QImage(QStringLiteral(":/pictures/%1.png").arg(id)); }

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : pictures::kProgramIconSizes_px) {
        icon.addFile(QStringLiteral(":/pictures/%1-%2.png").arg(pictures::kProgramIcon).arg(size), QSize(size, size));
    }
    return icon;
}

QIcon LoadIcon(int id) { return QIcon(QPixmap::fromImage(LoadPicture(id))); }

}  // namespace nebulo
