// The main window's skin: a steel-indigo frame around a night sky with a ringed planet, the
// dark red statistics panel, the button plate with its rivets and gold button shapes, and the
// black status bar. Row bands (top to bottom): frame 0-15, sky 16-173, frame 174-188, statistics
// 189-224, frame 225-233, plate 234-301, frame 302-306, status bar 307-323, frame 324-327.

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

#include "Art.h"
#include "ArtKit.h"
#include "res/PictureIds.h"

namespace nebulo::art {

namespace {

constexpr int W = pictures::kSkinWidth_px;
constexpr int H = pictures::kSkinHeight_px;

const QColor kFrame{50, 50, 88};
const QColor kFrameLight{128, 128, 186};
const QColor kFrameShade{22, 22, 44};
const QColor kTrim{204, 160, 58};
const QColor kTrimShade{28, 28, 52};

// Inner windows of the frame, inclusive pixel rectangles.
const QRect kSky(6, 16, 215, 158);         // rows 16-173
const QRect kStats(6, 189, 215, 36);       // rows 189-224
const QRect kPlate(0, 234, W, 68);         // rows 234-301
const QRect kStatusBar(3, 307, 221, 17);   // rows 307-323

void Line(QPainter& p, int x1, int y1, int x2, int y2, const QColor& colour) {
    p.setPen(colour);
    p.drawLine(x1, y1, x2, y2);
}

// A window set into the frame: dark edge above and left, light edge below and right.
void Sunken(QPainter& p, const QRect& r) {
    Line(p, r.left() - 1, r.top() - 1, r.right() + 1, r.top() - 1, kFrameShade);
    Line(p, r.left() - 1, r.top(), r.left() - 1, r.bottom() + 1, kFrameShade);
    Line(p, r.left(), r.bottom() + 1, r.right() + 1, r.bottom() + 1, kFrameLight);
    Line(p, r.right() + 1, r.top(), r.right() + 1, r.bottom(), kFrameLight);
}

void PaintFrame(QPainter& p) {
    p.fillRect(0, 0, W, H, kFrame);
    // Two raised steps around the whole window.
    Line(p, 0, 0, W - 1, 0, kFrameLight);
    Line(p, 0, 0, 0, H - 1, kFrameLight);
    Line(p, 0, H - 1, W - 1, H - 1, kFrameShade);
    Line(p, W - 1, 0, W - 1, H - 1, kFrameShade);
    Line(p, 1, 1, W - 2, 1, Mix(kFrame, kFrameLight, 0.5));
    Line(p, 1, 1, 1, H - 2, Mix(kFrame, kFrameLight, 0.5));
    Line(p, 1, H - 2, W - 2, H - 2, Mix(kFrame, kFrameShade, 0.5));
    Line(p, W - 2, 1, W - 2, H - 2, Mix(kFrame, kFrameShade, 0.5));
}

// A small gold plate with an engraved word, centred, with trim lines running to the sides.
void PaintLabelPlate(QPainter& p, int top, int width, const QString& word) {
    const int left = (W - width) / 2;
    const int mid = top + 5;
    Line(p, 10, mid, left - 5, mid, kTrim);
    Line(p, left + width + 4, mid, W - 11, mid, kTrim);
    Line(p, 10, mid + 1, left - 5, mid + 1, kTrimShade);
    Line(p, left + width + 4, mid + 1, W - 11, mid + 1, kTrimShade);

    const QRectF plate(left, top, width, 11);
    Metal metal = GoldMetal();
    // Letters this small stay crisper without the light line under them.
    metal.emboss = Qt::transparent;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QPainterPath outer;
    outer.addRoundedRect(plate, 3, 3);
    p.fillPath(outer, metal.outline);
    QPainterPath inner;
    inner.addRoundedRect(plate.adjusted(1, 1, -1, -1), 2, 2);
    QLinearGradient fill(plate.topLeft(), plate.bottomLeft());
    fill.setColorAt(0, metal.rim);
    fill.setColorAt(0.3, metal.top);
    fill.setColorAt(1, metal.bottom);
    p.fillPath(inner, fill);
    p.restore();
    PaintLabel(p, plate.adjusted(0, 0, 0, -1), word, 8, metal);
}

void PaintStar(QImage& sky, int x, int y, const QColor& colour, double brightness) {
    const auto plot = [&](int px, int py, double weight) {
        if (!QRect(kSky).contains(px, py)) return;
        const QColor under = sky.pixelColor(px, py);
        sky.setPixelColor(px, py, Mix(under, colour, std::min(1.0, brightness * weight)));
    };
    plot(x, y, 1.0);
    if (brightness > 0.85) {
        // The brightest stars sparkle: a small cross.
        for (int d = 1; d <= 2; ++d) {
            const double w = d == 1 ? 0.55 : 0.2;
            plot(x - d, y, w);
            plot(x + d, y, w);
            plot(x, y - d, w);
            plot(x, y + d, w);
        }
    } else if (brightness > 0.6) {
        plot(x + 1, y, 0.3);
        plot(x, y + 1, 0.3);
    }
}

void PaintSky(QImage& image) {
    QPainter p(&image);
    QLinearGradient night(kSky.topLeft(), kSky.bottomLeft());
    night.setColorAt(0, kNightTop);
    night.setColorAt(1, kNightBottom);
    p.fillRect(kSky, night);

    // Faint nebulae.
    p.setClipRect(kSky);
    const struct {
        QPointF centre;
        double radius;
        QColor colour;
    } clouds[] = {{{178, 118}, 78, QColor(112, 52, 150, 54)},
                  {{58, 150}, 62, QColor(40, 86, 168, 46)},
                  {{204, 36}, 48, QColor(150, 44, 112, 34)},
                  {{120, 70}, 54, QColor(60, 70, 160, 26)}};
    for (const auto& cloud : clouds) {
        QRadialGradient glow(cloud.centre, cloud.radius);
        glow.setColorAt(0, cloud.colour);
        glow.setColorAt(1, QColor(cloud.colour.red(), cloud.colour.green(), cloud.colour.blue(), 0));
        p.fillRect(kSky, glow);
    }
    p.end();

    Noise noise(0x6e6562u);
    const QColor tints[] = {QColor(255, 255, 255), QColor(190, 210, 255), QColor(255, 236, 190)};
    for (int i = 0; i < 190; ++i) {
        const int x = noise.range(kSky.left(), kSky.right());
        const int y = noise.range(kSky.top(), kSky.bottom());
        const double u = noise.unit();
        const double brightness = 0.22 + 0.78 * u * u * u;
        PaintStar(image, x, y, tints[noise.range(0, 2)], brightness);
    }
}

void PaintPlanet(QImage& image) {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(kSky);
    const QPointF centre(50, 52);
    const double radius = 15.5;
    const double tilt_deg = -16;

    const auto ring = [&](bool front) {
        p.save();
        p.translate(centre);
        p.rotate(tilt_deg);
        // The front half of the ring is the lower half of the ellipse.
        p.setClipRect(QRectF(-40, front ? 0 : -20, 80, 20), Qt::IntersectClip);
        QPen outer(QColor(232, 196, 110, front ? 235 : 150), 2.6);
        p.setPen(outer);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(0, 0), 30, 7.5);
        QPen inner(QColor(160, 112, 60, front ? 220 : 120), 1.2);
        p.setPen(inner);
        p.drawEllipse(QPointF(0, 0), 25.5, 5.8);
        p.restore();
    };

    ring(false);
    QRadialGradient body(centre + QPointF(-6, -7), radius * 1.5);
    body.setColorAt(0, QColor(255, 226, 160));
    body.setColorAt(0.45, QColor(226, 142, 70));
    body.setColorAt(0.85, QColor(120, 52, 48));
    body.setColorAt(1, QColor(60, 24, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawEllipse(centre, radius, radius);

    // Cloud bands across the planet, clipped to its disc.
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    p.save();
    p.setClipPath(disc, Qt::IntersectClip);
    p.translate(centre);
    p.rotate(tilt_deg);
    const struct {
        double y, height;
        QColor colour;
    } bands[] = {{-9, 3, QColor(255, 240, 200, 60)},
                 {-3, 2.5, QColor(120, 50, 30, 70)},
                 {3, 3.5, QColor(255, 220, 160, 50)},
                 {8, 2, QColor(110, 40, 40, 70)}};
    for (const auto& band : bands) p.fillRect(QRectF(-radius, band.y, 2 * radius, band.height), band.colour);
    p.restore();
    ring(true);
}

void PaintShootingStar(QImage& image) {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF head(201, 29);
    const QPointF tail(166, 43);
    QLinearGradient trail(head, tail);
    trail.setColorAt(0, QColor(255, 250, 230, 230));
    trail.setColorAt(1, QColor(180, 200, 255, 0));
    p.setPen(QPen(QBrush(trail), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(head, tail);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 252, 236));
    p.drawEllipse(head, 1.1, 1.1);
}

void PaintStatsPanel(QPainter& p) {
    QLinearGradient velvet(kStats.topLeft(), kStats.bottomLeft());
    velvet.setColorAt(0, QColor(104, 16, 28));
    velvet.setColorAt(1, QColor(70, 8, 20));
    p.fillRect(kStats, velvet);
    // Thin ruled lines, darker every third row.
    for (int y = kStats.top() + 2; y <= kStats.bottom(); y += 3) {
        Line(p, kStats.left(), y, kStats.right(), y, QColor(40, 2, 10, 110));
    }
}

void PaintRivet(QPainter& p, double x, double y) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(58, 58, 98));
    p.drawEllipse(QPointF(x, y), 2.8, 2.8);
    QRadialGradient dome(QPointF(x - 0.8, y - 0.8), 2.4);
    dome.setColorAt(0, QColor(226, 226, 246));
    dome.setColorAt(0.6, QColor(150, 150, 196));
    dome.setColorAt(1, QColor(96, 96, 146));
    p.setBrush(dome);
    p.drawEllipse(QPointF(x, y), 2.1, 2.1);
    p.restore();
}


}  // namespace

QImage DrawSkin() {
    QImage image(W, H, QImage::Format_RGB32);
    QPainter p(&image);
    PaintFrame(p);
    PaintLabelPlate(p, 3, 56, QStringLiteral("DISPLAY"));
    PaintLabelPlate(p, 176, 46, QStringLiteral("STATS"));
    Sunken(p, kSky);
    Sunken(p, kStats);
    Sunken(p, kStatusBar);
    PaintStatsPanel(p);
    p.fillRect(kStatusBar, Qt::black);

    // The button plate spans the full width, flat, with its edges lit and shaded.
    p.fillRect(kPlate, kButtonPlate);
    Line(p, 0, kPlate.top(), W - 1, kPlate.top(), QColor(146, 146, 196));
    Line(p, 0, kPlate.bottom(), W - 1, kPlate.bottom(), QColor(66, 66, 108));
    for (double y : {241.5, 294.5}) {
        for (double x : {9.5, 113.5, 217.5}) PaintRivet(p, x, y);
    }
    for (const QPoint corner : {QPoint(19, 242), QPoint(124, 242), QPoint(19, 271), QPoint(124, 271)}) {
        PaintPill(p, QRectF(corner, QSizeF(pictures::kFaceWidth_px, pictures::kFaceHeight_px)), GoldMetal());
    }
    p.end();

    PaintSky(image);
    PaintShootingStar(image);
    PaintPlanet(image);
    return image;
}

}  // namespace nebulo::art
