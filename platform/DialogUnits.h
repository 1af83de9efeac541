#pragma once
// Dialog units to pixels for dialogs laid out in the 8-point dialog font at 96 dpi, whose base
// units are 6 × 13 pixels: x and widths scale by 6/4, y and heights by 13/8, each value on its
// own and rounded half away from zero (a 151 × 202 unit dialog has a 227 × 328 client area).

namespace nebulo::platform {

// a × b / c rounded half away from zero, in 64-bit arithmetic; c == 0 gives -1.
constexpr int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    long long product = static_cast<long long>(a) * b;
    bool negative = (product < 0) != (c < 0);
    long long magnitude = product < 0 ? -product : product;
    long long divisor = c < 0 ? -static_cast<long long>(c) : c;
    long long rounded = (magnitude + divisor / 2) / divisor;
    return static_cast<int>(negative ? -rounded : rounded);
}

inline constexpr int kDialogBaseUnitX_px = 6;
inline constexpr int kDialogBaseUnitY_px = 13;

constexpr int DialogUnitsToPixelsX(int x_du) { return MulDiv(x_du, kDialogBaseUnitX_px, 4); }
constexpr int DialogUnitsToPixelsY(int y_du) { return MulDiv(y_du, kDialogBaseUnitY_px, 8); }

// A control's place in a dialog template: left, top, width, height in dialog units.
struct DialogUnitRect {
    int x_du = 0;
    int y_du = 0;
    int width_du = 0;
    int height_du = 0;
};

// The same place in client pixels: left, top, width, height.
struct PixelRect {
    int x_px = 0;
    int y_px = 0;
    int width_px = 0;
    int height_px = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

constexpr PixelRect DialogUnitsToPixels(DialogUnitRect r) {
    return {DialogUnitsToPixelsX(r.x_du), DialogUnitsToPixelsY(r.y_du),
            DialogUnitsToPixelsX(r.width_du), DialogUnitsToPixelsY(r.height_du)};
}

// The main window's template: 151 × 202 units make the skin's 227 × 328 pixels.
static_assert(DialogUnitsToPixels({0, 0, 151, 202}) == PixelRect{0, 0, 227, 328});

}  // namespace nebulo::platform
