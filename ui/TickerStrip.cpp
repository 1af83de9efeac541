#include "ui/TickerStrip.h"

#include <QFontMetrics>
#include <QPainter>

#include <utility>

#include "ticker/TickerScroll.h"

namespace nebulo {

namespace {

QColor ToQColor(TickerColour colour) { return QColor(colour.red, colour.green, colour.blue); }

QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TickerStrip::TickerStrip(QWidget* parent, TickerColour text_colour, TickerColour back_colour)
    : QWidget(parent), textColour_(ToQColor(text_colour)), backColour_(ToQColor(back_colour)) {
    hide();
    // The paint fills the whole strip itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&repaintTimer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    repaintTimer_.start(kRepaintInterval_ms);
}

void TickerStrip::SetText(std::string text) { text_ = std::move(text); }

std::size_t TickerStrip::CharactersThatFit(const QFontMetrics& metrics, const QString& text, int width_px) {
    // The widest prefix that fits: prefix widths grow with their length.
    qsizetype low = 0;
    qsizetype high = text.size();
    while (low < high) {
        const qsizetype middle = low + (high - low + 1) / 2;
        if (metrics.horizontalAdvance(text.left(middle)) <= width_px) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return static_cast<std::size_t>(low);
}

void TickerStrip::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), backColour_);
    const std::size_t fit = CharactersThatFit(fontMetrics(), Latin1(text_), width());
    drawn_ = ScrollStep(text_, fit, offset_);
    painter.setPen(textColour_);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     Latin1(drawn_));
}

}  // namespace nebulo
