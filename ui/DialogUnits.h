#pragma once
// Dialog layouts are given in dialog units of an 8-point dialog font; at 96 dots per inch one
// unit is 6/4 pixel across and 13/8 pixel down (151 x 202 units give the 227 x 328 main window).

#include <QRect>

namespace nebulo {

// Horizontal and vertical dialog units to pixels, rounded to the nearest pixel (halves up).
constexpr int DialogUnitsToPixelsX(int units) { return (units * 6 + 2) / 4; }
constexpr int DialogUnitsToPixelsY(int units) { return (units * 13 + 4) / 8; }

// A control's rectangle (left, top, width, height in dialog units) in client pixels; position
// and size are converted separately, as the dialog places its controls.
inline QRect DialogUnitsToPixels(int left, int top, int width, int height) {
    return QRect(DialogUnitsToPixelsX(left), DialogUnitsToPixelsY(top), DialogUnitsToPixelsX(width),
                 DialogUnitsToPixelsY(height));
}

}  // namespace nebulo
