#include "vision/ImageSearchReference.h"

#include <cstdint>
#include <cstdlib>

#include "vision/CxImage.h"

namespace nebulo::vision {
namespace {

bool BytesWithin(const std::uint8_t* a, const std::uint8_t* b, int tolerance) {
    for (int channel = 0; channel < 3; ++channel) {
        if (std::abs(a[channel] - b[channel]) > tolerance) return false;
    }
    return true;
}

}  // namespace

bool FindImageReference(const Bitmap& haystack, const Bitmap& needle, int tolerance, Point& centre) {
    CxImage hay_image;
    CxImage needle_image;
    hay_image.LoadFromBitmap(haystack);
    needle_image.LoadFromBitmap(needle);
    const int hay_width = static_cast<int>(hay_image.Width());
    const int hay_height = static_cast<int>(hay_image.Height());
    const int needle_width = static_cast<int>(needle_image.Width());
    const int needle_height = static_cast<int>(needle_image.Height());
    if (hay_image.BlockSize() == 0 || needle_image.BlockSize() == 0) return false;
    if (needle_width > hay_width || needle_height > hay_height) return false;

    int tx = 0;
    int ty = 0;
    int i = 0;  // needle row being compared, from the top
    while (i < needle_height) {
        const std::uint8_t* hay_row = hay_image.PixelRow(hay_height - 1 - (ty + i)) + 3 * tx;
        const std::uint8_t* needle_row = needle_image.PixelRow(needle_height - 1 - i);
        bool row_matches = true;
        for (int j = 0; j < needle_width && row_matches; ++j) {
            row_matches = BytesWithin(hay_row + 3 * j, needle_row + 3 * j, tolerance);
        }
        if (row_matches) {
            ++i;
            continue;
        }
        if (tx == hay_width - needle_width && ty == hay_height - needle_height) return false;
        if (tx < hay_width - needle_width) {
            ++tx;
        } else {
            tx = 0;
            ++ty;
        }
        i = 0;
    }
    centre = Point{tx + needle_width / 2, ty + needle_height / 2};
    return true;
}

}  // namespace nebulo::vision
