#include "ui/EtchedGroupBox.h"

#include <QPainter>

namespace nebulo {

namespace {

constexpr int kTitleLeft_px = 6;
constexpr int kTitlePadding_px = 2;

}  // namespace

EtchedGroupBox::EtchedGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

void EtchedGroupBox::paintEvent(QPaintEvent* /*event*/) {
    // Widget coordinates; the frame's top line is half a text line below the top edge.
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const QRect frame = rect().adjusted(0, metrics.height() / 2, -2, -2);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1));
    if (title().isEmpty()) return;
    const QRect text(kTitleLeft_px, 0, metrics.horizontalAdvance(title()) + 2 * kTitlePadding_px,
                     metrics.height());
    painter.fillRect(text, palette().color(QPalette::Window));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(text, Qt::AlignCenter, title());
}

}  // namespace nebulo
