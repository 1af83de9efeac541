#pragma once
// The device-independent bitmap vocabulary CxImage is laid out in: the 40-byte info header and
// the two 32-bit colour layouts (RGBQUAD: blue, green, red, reserved; COLORREF: red, green,
// blue, zero). Our own definitions; the layouts are those of the classic DIB format.

#include <cstdint>

#include "platform/Image.h"

namespace nebulo::vision {

// One colour-table entry or 24-bit pixel value, byte order blue, green, red, reserved.
struct RGBQUAD {
    std::uint8_t rgbBlue = 0;
    std::uint8_t rgbGreen = 0;
    std::uint8_t rgbRed = 0;
    std::uint8_t rgbReserved = 0;
    friend bool operator==(const RGBQUAD&, const RGBQUAD&) = default;
};
static_assert(sizeof(RGBQUAD) == 4);

// A colour as a 32-bit number: byte 0 red, byte 1 green, byte 2 blue, byte 3 zero.
using COLORREF = std::uint32_t;

constexpr COLORREF MakeColorRef(unsigned red, unsigned green, unsigned blue) {
    return (red & 0xFFu) | ((green & 0xFFu) << 8) | ((blue & 0xFFu) << 16);
}

// Byte 0 of the COLORREF goes to red (byte 2 of the RGBQUAD), byte 2 to blue (byte 0);
// green stays, the reserved byte is cleared.
constexpr RGBQUAD ColorRefToRgbQuad(COLORREF color) {
    return RGBQUAD{static_cast<std::uint8_t>((color >> 16) & 0xFFu),
                   static_cast<std::uint8_t>((color >> 8) & 0xFFu),
                   static_cast<std::uint8_t>(color & 0xFFu), 0};
}

// Conversions to and from the 0x00RRGGBB values of platform::Image.
constexpr RGBQUAD RgbToRgbQuad(std::uint32_t rgb) {
    return RGBQUAD{static_cast<std::uint8_t>(platform::blueOf(rgb)),
                   static_cast<std::uint8_t>(platform::greenOf(rgb)),
                   static_cast<std::uint8_t>(platform::redOf(rgb)), 0};
}
constexpr std::uint32_t RgbQuadToRgb(RGBQUAD color) {
    return platform::rgb(color.rgbRed, color.rgbGreen, color.rgbBlue);
}

// The 40-byte info header at the start of a DIB block (all fields little-endian in the block).
struct BITMAPINFOHEADER {
    std::uint32_t biSize = 0;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 0;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

}  // namespace nebulo::vision
