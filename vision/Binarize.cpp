#include <cstdint>

#include "vision/CxImage.h"
#include "vision/Matching.h"

namespace nebulo::vision {

// Rewrites a 24-bit copy of the input in place, row by row through the stored rows, so the
// key and background colours are stored exactly; the input stays untouched.
bool Binarize(const Bitmap& input, Color key, Color background, int tolerance, Bitmap& result) {
    CxImage image;
    image.LoadFromBitmap(input);
    const RGBQUAD key_quad = RgbToRgbQuad(key);
    const RGBQUAD background_quad = RgbToRgbQuad(background);
    const auto close = [tolerance](std::uint8_t value, std::uint8_t wanted) {
        const int difference = value - wanted;
        return difference <= tolerance && -difference <= tolerance;
    };

    int matches = 0;
    const int width = static_cast<int>(image.Width());
    for (int row = 0; row < static_cast<int>(image.Height()); ++row) {
        std::uint8_t* pixel = image.PixelRow(row);
        if (pixel == nullptr) break;
        for (int x = 0; x < width; ++x, pixel += 3) {
            const bool is_key = close(pixel[0], key_quad.rgbBlue) &&
                                close(pixel[1], key_quad.rgbGreen) &&
                                close(pixel[2], key_quad.rgbRed);
            const RGBQUAD& written = is_key ? key_quad : background_quad;
            pixel[0] = written.rgbBlue;
            pixel[1] = written.rgbGreen;
            pixel[2] = written.rgbRed;
            matches += is_key ? 1 : 0;
        }
    }
    result = image.ToBitmap();
    return matches > 0;
}

}  // namespace nebulo::vision
