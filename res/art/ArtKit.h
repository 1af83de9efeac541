#pragma once
// Tools shared by the drawings of the program's pictures: the palette of the night-sky look,
// deterministic noise, the label font, metal finishes and the flattening of a drawing onto
// the pure white background that the panel pictures use as their transparent colour.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRectF>

#include <cstdint>
#include <initializer_list>

namespace nebulo::art {

// Pseudo-random numbers from a fixed seed, the same on every build (no library distribution).
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    std::uint32_t next();
    double unit();                 // [0, 1)
    int range(int low, int high);  // low..high inclusive
private:
    std::uint32_t state_;
};

// A polished metal: the colours of a pill from its rim to its label.
struct Metal {
    QColor outline;   // outermost line
    QColor rim;       // bright inner rim
    QColor top;       // body gradient, top
    QColor bottom;    // body gradient, bottom
    QColor label;     // engraved text
    QColor emboss;    // the light line under the text
};

Metal GoldMetal();
Metal BrightGoldMetal();
Metal PressedGoldMetal();
Metal GreyMetal();

// Colours of the skin.
inline const QColor kNightTop{7, 10, 34};
inline const QColor kNightBottom{18, 22, 66};
// Edge pixels of the panel pictures are blended over this (the starfield they are shown on).
inline const QColor kPanelBackdrop{12, 15, 48};
inline const QColor kButtonPlate{102, 102, 153};
inline const QColor kFaceCorner{100, 100, 150};

// DejaVu Sans Bold (Debian's fonts-dejavu-core) at a pixel size, hinted for crisp 1x labels.
QFont LabelFont(int pixelSize);

// A transparent canvas to draw on.
QImage NewCanvas(int width, int height);
// A pill (fully rounded rectangle) inside the rectangle.
QPainterPath Pill(const QRectF& rect);
// A closed polygon through the points.
QPainterPath Polygon(std::initializer_list<QPointF> points);
// Linear mix of two colours, t in [0, 1].
QColor Mix(const QColor& a, const QColor& b, double t);

// Draws a metal pill filling the rectangle: outline, rim, gradient body and gloss.
void PaintPill(QPainter& painter, const QRectF& rect, const Metal& metal);
// Draws an engraved label centred in the rectangle, lowered by drop_px.
void PaintLabel(QPainter& painter, const QRectF& rect, const QString& text, int pixelSize,
                const Metal& metal, int drop_px = 0);

// Puts a drawing with transparency on an opaque background: untouched pixels become the
// background, others are blended over it. The result is 32-bit RGB.
QImage Flatten(const QImage& drawing, const QColor& background);
// As Flatten, but for a panel picture: untouched pixels become pure white (transparent when
// drawn), edge pixels are blended over the starfield, and no drawn pixel is pure white.
QImage FlattenOnWhite(const QImage& drawing);

}  // namespace nebulo::art
