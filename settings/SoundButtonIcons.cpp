#include "settings/SoundButtonIcons.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace nebulo {

namespace {

constexpr int kIconSize_px = 16;

// A transparent 16 × 16 canvas; coordinates are icon pixels, (0, 0) top left.
QImage Canvas() {
    QImage image(kIconSize_px, kIconSize_px, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QIcon DrawPlay() {
    QImage image = Canvas();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(4.5, 2.5);
    triangle.lineTo(13.0, 8.0);
    triangle.lineTo(4.5, 13.5);
    triangle.closeSubpath();
    painter.setPen(QPen(QColor(0x10, 0x50, 0x10), 1.0));
    painter.setBrush(QColor(0x2e, 0xa0, 0x2e));
    painter.drawPath(triangle);
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

QIcon DrawOpenFolder() {
    QImage image = Canvas();
    QPainter painter(&image);
    const QColor outline(0x80, 0x60, 0x10);
    // The folder's back with its tab.
    QPolygon back;
    back << QPoint(1, 3) << QPoint(5, 3) << QPoint(6, 4) << QPoint(12, 4) << QPoint(12, 7)
         << QPoint(1, 7);
    painter.setPen(outline);
    painter.setBrush(QColor(0xd8, 0xb0, 0x40));
    painter.drawPolygon(back);
    painter.drawRect(1, 4, 11, 9);
    // The open front leaf, tilted forward.
    painter.setRenderHint(QPainter::Antialiasing);
    QPolygonF front;
    front << QPointF(3.5, 7.5) << QPointF(15.0, 7.5) << QPointF(12.5, 13.5) << QPointF(1.5, 13.5);
    painter.setBrush(QColor(0xf6, 0xd6, 0x6a));
    painter.drawPolygon(front);
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace

QIcon PlayIcon() { return DrawPlay(); }

QIcon OpenFolderIcon() { return DrawOpenFolder(); }

}  // namespace nebulo
