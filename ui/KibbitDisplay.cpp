#include "ui/KibbitDisplay.h"

#include <QPainter>

#include "res/PictureIds.h"
#include "res/Pictures.h"

namespace nebulo {

namespace {

// The marker is drawn this far above its point, over the top of the picture it points at.
constexpr int kMarkerLift_px = 12;

}  // namespace

KibbitDisplay::KibbitDisplay(QWidget* parent)
    : QWidget(parent),
      background_(QPixmap::fromImage(LoadPicture(pictures::kSkin))),
      markerPicture_(pictures::kMarker),
      goldBetOne_(pictures::kGoldBetOne),
      goldBetMax_(pictures::kGoldBetMax),
      goldFist_(pictures::kGoldFist),
      greyBetOne_(pictures::kGreyBetOne),
      greyBetMax_(pictures::kGreyBetMax),
      greyFist_(pictures::kGreyFist) {
    // Every paint copies the whole background first: nothing to erase.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QPoint KibbitDisplay::HintPoint(std::int32_t move) {
    switch (move) {
        case MoveSpin: return {109, 63};
        case MoveBetOne: return {25, 92};
        case MoveBetMax: return {25, 118};
        default: return {-1, -1};
    }
}

void KibbitDisplay::SetState(const GameState& state) {
    if (state == state_) return;  // every look sets it; only a change is repainted
    state_ = state;
    update();
}

void KibbitDisplay::ShowHint(const MoveList& moves) {
    hint_ = moves;
    ++hintsShown_;
    if (!moves.empty()) marker_ = HintPoint(moves.front());
    // The monitor shows the hint every look: a paint that would draw what the last one drew is
    // left out, and the marker stays pending for the next paint.
    if (marker_ == drawnMarker_ && state_ == drawnState_) return;
    update();
}

void KibbitDisplay::paintEvent(QPaintEvent* /*event*/) {
    // Qt's backing store buffers the paint: the panel reaches the screen in one piece.
    QPainter painter(this);
    // The skin under the panel's place on the client area.
    painter.drawPixmap(0, 0, background_, x(), y(), width(), height());
    drawnState_ = state_;
    drawnMarker_ = QPoint(-1, -1);
    // Not located: the sky only, and a pending marker waits for a game.
    if (state_.size() == kNoGameStateLength) return;

    const bool gold = state_.size() >= 3 && state_[1] == 'X' && state_[2] == 'X';
    const QPoint spin = HintPoint(MoveSpin);
    const QPoint betOne = HintPoint(MoveBetOne);
    const QPoint betMax = HintPoint(MoveBetMax);
    (gold ? goldFist_ : greyFist_).DrawTransparent(painter, spin.x(), spin.y());
    (gold ? goldBetOne_ : greyBetOne_).DrawTransparent(painter, betOne.x(), betOne.y());
    (gold ? goldBetMax_ : greyBetMax_).DrawTransparent(painter, betMax.x(), betMax.y());

    // The marker shows in this one paint only.
    if (marker_.x() > -1 && marker_.y() > -1) {
        markerPicture_.DrawTransparent(painter, marker_.x(), marker_.y() - kMarkerLift_px);
        drawnMarker_ = marker_;
        marker_ = QPoint(-1, -1);
    }
}

}  // namespace nebulo
