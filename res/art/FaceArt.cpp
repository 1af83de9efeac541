// The main window's button faces: gold pills with engraved labels, in four states.
#include <QPainter>

#include "Art.h"
#include "ArtKit.h"
#include "res/PictureIds.h"

namespace nebulo::art {

QImage DrawFace(const QString& label, FaceState state) {
    const Metal metal = state == FaceState::Highlighted ? BrightGoldMetal()
                        : state == FaceState::Pressed   ? PressedGoldMetal()
                        : state == FaceState::Disabled  ? GreyMetal()
                                                        : GoldMetal();
    QImage canvas = NewCanvas(pictures::kFaceWidth_px, pictures::kFaceHeight_px);
    QPainter painter(&canvas);
    const QRectF face(0, 0, pictures::kFaceWidth_px, pictures::kFaceHeight_px);
    PaintPill(painter, face, metal);
    // A pressed face shows its label lower, as if pushed into the plate.
    PaintLabel(painter, face, label, 10, metal, state == FaceState::Pressed ? 1 : 0);
    painter.end();
    return Flatten(canvas, kFaceCorner);
}

}  // namespace nebulo::art
