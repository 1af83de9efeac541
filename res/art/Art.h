#pragma once
// The drawings of every picture the program shows. Each returns the finished picture at its
// final size; main.cpp writes them out for the resource file.

#include <QImage>
#include <QString>

namespace nebulo::art {

// The main window's skin, 227 x 328.
QImage DrawSkin();

enum class FaceState { Normal, Highlighted, Pressed, Disabled };
// One 85 x 22 button face with its label.
QImage DrawFace(const QString& label, FaceState state);

// Panel pictures on pure white: the fist (56 x 73), the bet buttons (67 x 19), the marker
// (23 x 23). gold: the controls are available; otherwise grey.
QImage DrawFist(bool gold);
QImage DrawBetButton(const QString& label, bool gold);
QImage DrawMarker();

// Icons with transparent backgrounds: the program icon at a size, the play triangle and the
// open folder (16 x 16).
QImage DrawProgramIcon(int size_px);
QImage DrawPlayIcon();
QImage DrawFolderIcon();

}  // namespace nebulo::art
