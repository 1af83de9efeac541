#include "ui/CTransBmp.h"

#include <QPainter>

#include <utility>

#include "res/Pictures.h"

namespace nebulo {

CTransBmp::CTransBmp(int id) : CTransBmp(LoadPicture(id)) {}

CTransBmp::CTransBmp(QImage picture) : picture_(std::move(picture)) {
    if (picture_.isNull()) return;
    // The mask never changes, so the transparent copy is made once instead of on every draw.
    const QImage mask = CreateMask();
    transparent_ = picture_.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < transparent_.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(transparent_.scanLine(y));
        for (int x = 0; x < transparent_.width(); ++x) {
            if (mask.pixelIndex(x, y) == 1) row[x] = qRgba(0, 0, 0, 0);
        }
    }
}

QImage CTransBmp::CreateMask() const {
    if (picture_.isNull()) return QImage();
    return picture_.convertToFormat(QImage::Format_RGB32)
        .createMaskFromColor(qRgb(255, 255, 255), Qt::MaskInColor);
}

void CTransBmp::DrawTransparent(QPainter& painter, int x, int y) const {
    if (!transparent_.isNull()) painter.drawImage(x, y, transparent_);
}

}  // namespace nebulo
