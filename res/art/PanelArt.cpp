// The display panel's pictures: the clenched fist of the spin handle, the Bet One and Bet Max
// buttons (gold when the game offers them, grey otherwise) and the red gem of the hint marker.

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "Art.h"
#include "ArtKit.h"

namespace nebulo::art {

namespace {

// Fills a shape with the metal lit from the upper left and outlines it.
void PaintMetalShape(QPainter& p, const QPainterPath& shape, const Metal& metal, const QPointF& light,
                     double reach) {
    QRadialGradient shade(light, reach);
    shade.setColorAt(0, metal.rim);
    shade.setColorAt(0.35, metal.top);
    shade.setColorAt(1, metal.bottom);
    p.setBrush(shade);
    p.setPen(QPen(metal.outline, 1.2));
    p.drawPath(shape);
}

QPainterPath Rounded(const QRectF& r, double radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

}  // namespace

QImage DrawFist(bool gold) {
    const Metal metal = gold ? GoldMetal() : GreyMetal();
    QImage canvas = NewCanvas(56, 73);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);

    // Sleeve cuff with two bands.
    const QRectF cuff(13.5, 55.5, 30, 16.5);
    PaintMetalShape(p, Rounded(cuff, 3), metal, QPointF(18, 56), 34);
    p.setPen(QPen(metal.outline, 1));
    p.drawLine(QPointF(14, 60.5), QPointF(43, 60.5));
    p.drawLine(QPointF(14, 67.5), QPointF(43, 67.5));

    // Back of the hand and wrist.
    QPainterPath hand;
    hand.moveTo(15, 56);
    hand.lineTo(14, 44);
    hand.cubicTo(8, 38, 6, 30, 8, 20);
    hand.lineTo(49, 18);
    hand.cubicTo(52, 28, 50, 40, 43, 46);
    hand.lineTo(42, 56);
    hand.closeSubpath();
    PaintMetalShape(p, hand, metal, QPointF(16, 24), 44);

    // Four curled fingers, the index finger highest.
    const double tops[] = {6.5, 5.5, 7.5, 10.5};
    for (int i = 0; i < 4; ++i) {
        const QRectF finger(8.5 + i * 10, tops[i], 10, 25 - tops[i] + 6);
        PaintMetalShape(p, Rounded(finger, 4.8), metal, QPointF(finger.left() + 3, finger.top() + 3), 20);
        // The middle joint's crease.
        p.setPen(QPen(metal.outline, 0.9));
        p.drawLine(QPointF(finger.left() + 2.5, finger.top() + 9.5), QPointF(finger.right() - 2.5, finger.top() + 9.5));
    }

    // The thumb folded across the fingers.
    QPainterPath thumb;
    thumb.moveTo(6, 40);
    thumb.cubicTo(4, 32, 10, 27, 18, 28);
    thumb.lineTo(33, 28.5);
    thumb.cubicTo(38, 29, 38, 37, 33, 37.5);
    thumb.lineTo(20, 38);
    thumb.cubicTo(16, 39, 13, 43, 12, 46);
    thumb.closeSubpath();
    PaintMetalShape(p, thumb, metal, QPointF(14, 28), 26);
    // Thumbnail.
    p.setPen(QPen(metal.outline, 0.9));
    p.setBrush(Mix(metal.rim, metal.top, 0.4));
    p.drawPath(Rounded(QRectF(27.5, 30, 6.5, 5.5), 2.2));
    p.end();
    return FlattenOnWhite(canvas);
}

QImage DrawBetButton(const QString& label, bool gold) {
    const Metal metal = gold ? GoldMetal() : GreyMetal();
    QImage canvas = NewCanvas(67, 19);
    QPainter p(&canvas);
    const QRectF face(0, 0, 67, 19);
    PaintPill(p, face, metal);
    PaintLabel(p, face.adjusted(0, 0, 0, -1), label, 9, metal);
    p.end();
    return FlattenOnWhite(canvas);
}

QImage DrawMarker() {
    QImage canvas = NewCanvas(23, 23);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    // A cut gem seen from the side, pointing down: table, crown and pavilion facets.
    const QPointF tableLeft(6.5, 2.5), tableRight(16.5, 2.5);
    const QPointF girdleLeft(1, 8.5), girdleRight(22, 8.5);
    const QPointF culet(11.5, 21.5);
    const QPointF crownMid(11.5, 8.5);

    const auto facet = [&p](std::initializer_list<QPointF> points, const QColor& colour) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(Polygon(points));
    };
    facet({tableLeft, tableRight, crownMid}, QColor(255, 120, 130));
    facet({tableLeft, crownMid, girdleLeft}, QColor(236, 70, 82));
    facet({tableRight, girdleRight, crownMid}, QColor(196, 30, 48));
    facet({girdleLeft, crownMid, culet}, QColor(206, 28, 44));
    facet({crownMid, girdleRight, culet}, QColor(140, 8, 26));

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(80, 0, 14), 1.1));
    p.drawPath(Polygon({tableLeft, tableRight, girdleRight, culet, girdleLeft}));
    p.setPen(QPen(QColor(255, 170, 176, 200), 0.8));
    p.drawLine(girdleLeft + QPointF(1, 0), girdleRight - QPointF(1, 0));
    // A glint on the table.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 236, 240));
    p.drawEllipse(QPointF(9.5, 4.5), 1.3, 1.0);
    p.end();
    return FlattenOnWhite(canvas);
}

}  // namespace nebulo::art
