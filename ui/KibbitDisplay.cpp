#include "ui/KibbitDisplay.h"

#include <QPainter>

namespace nebulo {

namespace {

const char* moveName(std::int32_t move) {
    switch (move) {
        case MoveSpin: return "Spin";
        case MoveBetOne: return "Bet One";
        case MoveBetMax: return "Bet Max";
        case MovePopup: return "Pop-up";
        default: return "";
    }
}

}  // namespace

KibbitDisplay::KibbitDisplay(QWidget* parent) : QWidget(parent) {}

void KibbitDisplay::SetState(const GameState& state) {
    state_ = state;
    update();
}

void KibbitDisplay::ShowHint(const MoveList& moves) {
    hint_ = moves;
    ++hintsShown_;
    update();
}

void KibbitDisplay::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(10, 10, 20));
    painter.setPen(Qt::white);
    const bool located = state_.size() != kNoGameStateLength && !state_.empty();
    QString text = located ? QString::fromLatin1(state_.c_str()) : QStringLiteral("-");
    if (!hint_.empty()) text += QStringLiteral("\n") + QString::fromLatin1(moveName(hint_.front()));
    painter.drawText(rect(), Qt::AlignCenter, text);
}

}  // namespace nebulo
