#include "ArtKit.h"

#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

namespace nebulo::art {

std::uint32_t Noise::next() {
    // xorshift32: small, fast and fully determined by the seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

double Noise::unit() { return static_cast<double>(next() >> 8) / static_cast<double>(1u << 24); }

int Noise::range(int low, int high) {
    return low + static_cast<int>(next() % static_cast<std::uint32_t>(high - low + 1));
}

Metal GoldMetal() {
    return {QColor(112, 66, 8), QColor(255, 236, 160), QColor(255, 203, 72), QColor(222, 128, 18),
            QColor(74, 38, 4), QColor(255, 226, 140, 150)};
}

Metal BrightGoldMetal() {
    return {QColor(128, 84, 12), QColor(255, 250, 200), QColor(255, 238, 128), QColor(246, 178, 36),
            QColor(80, 44, 4), QColor(255, 246, 190, 170)};
}

Metal PressedGoldMetal() {
    return {QColor(84, 46, 4), QColor(168, 104, 20), QColor(214, 138, 24), QColor(250, 190, 64),
            QColor(64, 30, 2), QColor(255, 214, 120, 110)};
}

Metal GreyMetal() {
    return {QColor(72, 72, 90), QColor(226, 226, 232), QColor(200, 200, 208), QColor(146, 146, 158),
            QColor(112, 112, 124), QColor(236, 236, 240, 140)};
}

QFont LabelFont(int pixelSize) {
    static const QString family = [] {
        const char* const path = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(path));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) {
            std::fprintf(stderr, "nebulo-art: cannot load %s (package fonts-dejavu-core)\n", path);
            std::exit(2);
        }
        return families.front();
    }();
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QImage NewCanvas(int width, int height) {
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    return canvas;
}

QPainterPath Pill(const QRectF& rect) {
    QPainterPath path;
    const qreal radius = std::min(rect.width(), rect.height()) / 2;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath Polygon(std::initializer_list<QPointF> points) {
    QPolygonF polygon;
    for (const QPointF& point : points) polygon << point;
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

QColor Mix(const QColor& a, const QColor& b, double t) {
    const auto channel = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()),
                  channel(a.alpha(), b.alpha()));
}

void PaintPill(QPainter& painter, const QRectF& rect, const Metal& metal) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.fillPath(Pill(rect), metal.outline);

    const QRectF rimRect = rect.adjusted(1, 1, -1, -1);
    QLinearGradient rim(rimRect.topLeft(), rimRect.bottomLeft());
    rim.setColorAt(0, metal.rim);
    rim.setColorAt(1, Mix(metal.rim, metal.bottom, 0.7));
    painter.fillPath(Pill(rimRect), rim);

    const QRectF body = rect.adjusted(2, 2, -2, -2);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, metal.top);
    fill.setColorAt(0.55, Mix(metal.top, metal.bottom, 0.6));
    fill.setColorAt(1, metal.bottom);
    painter.fillPath(Pill(body), fill);

    // Gloss over the upper half.
    const QRectF gloss(body.left() + body.height() / 2, body.top() + 0.5,
                       body.width() - body.height(), body.height() * 0.42);
    QLinearGradient shine(gloss.topLeft(), gloss.bottomLeft());
    shine.setColorAt(0, QColor(255, 255, 240, 120));
    shine.setColorAt(1, QColor(255, 255, 240, 10));
    painter.fillPath(Pill(gloss), shine);
    painter.restore();
}

void PaintLabel(QPainter& painter, const QRectF& rect, const QString& text, int pixelSize,
                const Metal& metal, int drop_px) {
    painter.save();
    painter.setFont(LabelFont(pixelSize));
    const QRectF at = rect.translated(0, drop_px);
    painter.setPen(metal.emboss);
    painter.drawText(at.translated(0, 1), Qt::AlignCenter, text);
    painter.setPen(metal.label);
    painter.drawText(at, Qt::AlignCenter, text);
    painter.restore();
}

QImage Flatten(const QImage& drawing, const QColor& background) {
    QImage out(drawing.size(), QImage::Format_RGB32);
    out.fill(background);
    QPainter painter(&out);
    painter.drawImage(0, 0, drawing);
    painter.end();
    return out;
}

QImage FlattenOnWhite(const QImage& drawing) {
    QImage out = Flatten(drawing, kPanelBackdrop);
    const QImage source = drawing.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            if (qAlpha(source.pixel(x, y)) == 0) {
                out.setPixel(x, y, qRgb(255, 255, 255));
            } else if ((out.pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu) {
                out.setPixel(x, y, qRgb(254, 254, 254));
            }
        }
    }
    return out;
}

}  // namespace nebulo::art
