#pragma once
// The two 16 × 16 icons of the options dialog's sound buttons, drawn once by code: icon 133, a
// play triangle, and icon 134, an open folder. Each call draws a fresh icon.

#include <QIcon>

namespace nebulo {

QIcon PlayIcon();        // icon 133
QIcon OpenFolderIcon();  // icon 134

}  // namespace nebulo
