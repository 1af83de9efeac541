#pragma once
// The program's embedded pictures (drawn at build time, see res/art), loaded by resource number.

#include <QIcon>
#include <QImage>

namespace nebulo {

// The picture with a resource number; a null image when there is none.
QImage LoadPicture(int id);
// The program icon (resource 128) in every size it is drawn in.
QIcon ProgramIcon();
// A single-size icon such as the play triangle (133) or the open folder (134).
QIcon LoadIcon(int id);

}  // namespace nebulo
