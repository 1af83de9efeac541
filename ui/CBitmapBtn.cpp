#include "ui/CBitmapBtn.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "res/Pictures.h"

namespace nebulo {

CBitmapBtn::CBitmapBtn(QWidget* parent) : QPushButton(parent) {
    // Hover moves arrive without a button held, so the highlight follows the pointer.
    setMouseTracking(true);
    setAutoDefault(false);
}

void CBitmapBtn::SetFaces(const pictures::FaceSet& faces) {
    faces_ = faces;
    const int ids[] = {faces.normal, faces.highlighted, faces.pressed, faces.disabled};
    for (std::size_t i = 0; i < pixmaps_.size(); ++i) pixmaps_[i] = QPixmap::fromImage(LoadPicture(ids[i]));
    highlighted_ = false;
}

void CBitmapBtn::PreSubclassWindow() {
    if (isDefault()) highlighted_ = true;
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

CBitmapBtn::Face CBitmapBtn::CurrentFaceIndex() const {
    if (isDown()) return Pressed;
    if (highlighted_) return Highlighted;
    if (!isEnabled()) return Disabled;
    return Normal;
}

int CBitmapBtn::CurrentFace() const {
    switch (CurrentFaceIndex()) {
        case Pressed: return faces_.pressed;
        case Highlighted: return faces_.highlighted;
        case Disabled: return faces_.disabled;
        case Normal: break;
    }
    return faces_.normal;
}

void CBitmapBtn::paintEvent(QPaintEvent* /*event*/) {
    // Only the face is drawn; the rest of the button shows the dialog's skin beneath.
    const QPixmap& face = pixmaps_[CurrentFaceIndex()];
    if (face.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, face);
}

void CBitmapBtn::SetHighlighted(bool on) {
    if (highlighted_ == on) return;
    highlighted_ = on;
    update();
}

void CBitmapBtn::mouseMoveEvent(QMouseEvent* event) {
    // The base class keeps the pressed state following the pointer while the button is held.
    QPushButton::mouseMoveEvent(event);
    const bool leftDown = event->buttons() & Qt::LeftButton;
    // Once dragged out during a press, the highlight stays off until the button is released.
    if (leftDown && !highlighted_) return;
    if (rect().contains(event->position().toPoint())) {
        // Only the active program highlights its buttons.
        if (QApplication::activeWindow() != nullptr) SetHighlighted(true);
    } else {
        SetHighlighted(false);
    }
}

void CBitmapBtn::leaveEvent(QEvent* event) {
    SetHighlighted(false);
    QPushButton::leaveEvent(event);
}

void CBitmapBtn::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) SetHighlighted(false);
    QPushButton::changeEvent(event);
}

}  // namespace nebulo
