#pragma once
// A picture that draws itself with pure white (255, 255, 255) as its transparent colour: the
// panel's pictures are stored on white. Near-white pixels, 254 say, are drawn.

#include <QImage>
#include <QSize>

class QPainter;

namespace nebulo {

class CTransBmp {
public:
    CTransBmp() = default;
    // Loads picture id; a picture that does not load stays empty and draws nothing.
    explicit CTransBmp(int id);
    explicit CTransBmp(QImage picture);

    QSize GetSize() const { return picture_.size(); }
    // 1 where the picture is pure white, 0 elsewhere (a 1-bit image of the picture's size).
    QImage CreateMask() const;
    // Draws the picture with its top-left corner at (x, y) of the painter's coordinates,
    // leaving the destination unchanged where the picture is pure white.
    void DrawTransparent(QPainter& painter, int x, int y) const;

private:
    QImage picture_;      // as stored
    QImage transparent_;  // the same with its white made transparent, made once at load
};

}  // namespace nebulo
