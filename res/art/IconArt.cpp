// The program icon (a gold ringed planet) and the two small tool icons: play and open folder.

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "Art.h"
#include "ArtKit.h"

namespace nebulo::art {

QImage DrawProgramIcon(int size_px) {
    QImage canvas = NewCanvas(size_px, size_px);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size_px;
    const QPointF centre(s / 2, s / 2);
    const double radius = s * 0.30;
    const double ringWidth = std::max(1.4, s * 0.075);

    const auto ring = [&](bool front) {
        p.save();
        p.translate(centre);
        p.rotate(-20);
        p.setClipRect(QRectF(-s, front ? 0 : -s, 2 * s, s), Qt::IntersectClip);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(60, 36, 8), ringWidth + std::max(1.0, s / 32)));
        p.drawEllipse(QPointF(0, 0), s * 0.47, s * 0.14);
        p.setPen(QPen(QColor(250, 214, 120), ringWidth));
        p.drawEllipse(QPointF(0, 0), s * 0.47, s * 0.14);
        p.restore();
    };

    ring(false);
    QRadialGradient body(centre + QPointF(-radius * 0.4, -radius * 0.45), radius * 1.5);
    body.setColorAt(0, QColor(255, 236, 170));
    body.setColorAt(0.45, QColor(238, 168, 48));
    body.setColorAt(1, QColor(150, 74, 10));
    p.setPen(QPen(QColor(70, 36, 6), std::max(1.0, s / 32)));
    p.setBrush(body);
    p.drawEllipse(centre, radius, radius);
    ring(true);
    p.end();
    return canvas;
}

QImage DrawPlayIcon() {
    QImage canvas = NewCanvas(16, 16);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath triangle = Polygon({{4, 2.5}, {13.5, 8}, {4, 13.5}});
    QLinearGradient fill(QPointF(0, 2), QPointF(0, 14));
    fill.setColorAt(0, QColor(120, 220, 120));
    fill.setColorAt(1, QColor(30, 140, 50));
    p.setBrush(fill);
    p.setPen(QPen(QColor(16, 80, 28), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(triangle);
    p.end();
    return canvas;
}

QImage DrawFolderIcon() {
    QImage canvas = NewCanvas(16, 16);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen outline(QColor(110, 72, 10), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Back of the folder with its tab.
    const QPainterPath back = Polygon({{1.5, 13.5}, {1.5, 3.5}, {5.5, 3.5}, {7, 5}, {12.5, 5}, {12.5, 13.5}});
    p.setPen(outline);
    p.setBrush(QColor(214, 160, 48));
    p.drawPath(back);
    // The open front, tilted forward.
    const QPainterPath front = Polygon({{1.5, 13.5}, {4, 7.5}, {15, 7.5}, {12.5, 13.5}});
    QLinearGradient fill(QPointF(0, 7), QPointF(0, 14));
    fill.setColorAt(0, QColor(255, 226, 120));
    fill.setColorAt(1, QColor(236, 180, 60));
    p.setBrush(fill);
    p.drawPath(front);
    p.end();
    return canvas;
}

}  // namespace nebulo::art
