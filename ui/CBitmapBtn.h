#pragma once
// A push button that shows one of four pictures (faces) instead of drawing itself: normal,
// highlighted while the pointer is over it, pressed, and disabled. It shows a hand cursor,
// takes no keyboard focus, has no tooltip and never shows its text.

#include <QPixmap>
#include <QPushButton>

#include <array>

#include "res/PictureIds.h"

namespace nebulo {

class CBitmapBtn : public QPushButton {
    Q_OBJECT
public:
    explicit CBitmapBtn(QWidget* parent = nullptr);

    // Loads the four faces and clears the highlight. Does not repaint.
    void SetFaces(const pictures::FaceSet& faces);
    // Readies the button for its place on a dialog: a default button starts highlighted; no
    // keyboard focus, no tab stop; the hand cursor over it.
    void PreSubclassWindow();

    const pictures::FaceSet& Faces() const { return faces_; }
    bool IsHighlighted() const { return highlighted_; }
    // Resource number of the face for the current state: pressed, else highlighted, else
    // disabled, else normal.
    int CurrentFace() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum Face { Normal, Highlighted, Pressed, Disabled };
    Face CurrentFaceIndex() const;
    void SetHighlighted(bool on);

    bool highlighted_ = false;
    pictures::FaceSet faces_{"", 0, 0, 0, 0};
    std::array<QPixmap, 4> pixmaps_{};
};

}  // namespace nebulo
