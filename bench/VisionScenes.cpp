#include "VisionScenes.h"

#include <random>

#include "vision/Matching.h"

namespace nebulo::bench {
namespace {

using platform::rgb;

void Fill(platform::Image& target, int left, int top, int right, int bottom, std::uint32_t colour) {
    for (int y = std::max(top, 0); y <= bottom && y < target.height; ++y) {
        for (int x = std::max(left, 0); x <= right && x < target.width; ++x) target.at(x, y) = colour;
    }
}

}  // namespace

void Paste(platform::Image& target, const platform::Image& picture, int x, int y) {
    for (int row = 0; row < picture.height; ++row) {
        for (int col = 0; col < picture.width; ++col) {
            const int tx = x + col;
            const int ty = y + row;
            if (tx >= 0 && ty >= 0 && tx < target.width && ty < target.height) {
                target.at(tx, ty) = picture.at(col, row);
            }
        }
    }
}

platform::Image Cut(const platform::Image& source, int left, int top, int right, int bottom) {
    return vision::CropSnapshot(source, vision::Region{left, top, right, bottom});
}

platform::Image Gradient(int width, int height) {
    platform::Image picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.at(x, y) = rgb(static_cast<unsigned>(x * 120 / width),
                                   static_cast<unsigned>(y * 120 / height) + 60, 160);
        }
    }
    return picture;
}

platform::Image Noise(int width, int height, std::uint32_t seed) {
    std::mt19937 random(seed);
    platform::Image picture(width, height);
    for (auto& pixel : picture.pixels) pixel = static_cast<std::uint32_t>(random() & 0xFFFFFFu);
    return picture;
}

platform::Image ScreenshotLike(int width, int height, std::uint32_t seed) {
    std::mt19937 random(seed);
    auto below = [&](int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); };
    platform::Image page(width, height, rgb(0xFF, 0xFF, 0xFF));
    // Toolbar with tabs and an address bar.
    Fill(page, 0, 0, width - 1, 79, rgb(0xDE, 0xE1, 0xE6));
    Fill(page, 120, 44, width - 300, 70, rgb(0xF8, 0xF9, 0xFA));
    // Text lines: dark strokes of irregular length.
    for (int line_top = 120; line_top + 12 < height; line_top += 22) {
        int x = 40 + below(30);
        const int line_end = width / 2 + below(width / 2 - 60);
        while (x < line_end) {
            const int word = 8 + below(60);
            for (int y = line_top; y < line_top + 12; ++y) {
                for (int i = x; i < x + word && i < width; ++i) {
                    if (below(3) == 0) page.at(i, y) = rgb(0x20, 0x20, 0x24);
                }
            }
            x += word + 6 + below(6);
        }
    }
    // Pictures: noisy patches.
    for (int i = 0; i < 6; ++i) {
        const platform::Image photo = Noise(120 + below(200), 80 + below(150), static_cast<std::uint32_t>(random()));
        Paste(page, photo, below(width - 320), 100 + below(height - 340));
    }
    // Orange buttons with yellow faces and short anchor-like edges (10 rows, not 23).
    for (int i = 0; i < 40; ++i) {
        const int left = below(width - 80);
        const int top = 90 + below(height - 120);
        Fill(page, left, top, left + 1, top + 9, rgb(0xFF, 0x96, 0x00));
        Fill(page, left + 2, top, left + 40, top + 9, rgb(0xFE, 0xE2, 0x02));
        Fill(page, left + 41, top, left + 70, top + 20, rgb(0xFF, 0x96, 0x00));
    }
    return page;
}

void DrawGame(platform::Image& window, platform::Point origin) {
    const int ox = origin.x;
    const int oy = origin.y;
    // The machine's panel, dark with a dark-grey band, orange trim below the anchor edge.
    Fill(window, ox - 160, oy - 70, ox + 420, oy + 220, rgb(0x3A, 0x22, 0x10));
    Fill(window, ox + 35, oy - 8, ox + 140, oy + 10, rgb(0x21, 0x21, 0x21));
    Fill(window, ox + 20, oy + 12, ox + 30, oy + 28, rgb(0xFF, 0x96, 0x00));
    Paste(window, vision::LoadReferenceBitmap(998), ox - 3, oy - 11);  // centred on the origin

    // Ready marks: spin and Bet Max ready, Bet One not.
    Fill(window, ox + 241, oy + 126, ox + 330, oy + 163, rgb(0xCC, 0x99, 0x33));
    Paste(window, vision::LoadReferenceBitmap(165), ox + 300, oy + 130);
    Paste(window, vision::LoadReferenceBitmap(167), ox + 250, oy + 155);

    // Bet strip (85, 128)-(101, 136): small 3 after a background column.
    Fill(window, ox + 85, oy + 128, ox + 101, oy + 137, rgb(0, 0, 0));
    Paste(window, vision::LoadReferenceBitmap(171), ox + 87, oy + 128);

    // Token strip (-151, -6)-(-28, 10): large 1, 2, 0, 5.
    Fill(window, ox - 151, oy - 6, ox - 28, oy + 11, rgb(0, 0, 0));
    const int digits[][2] = {{175, 2}, {176, 12}, {174, 26}, {179, 40}};
    for (const auto& [id, column] : digits) {
        Paste(window, vision::LoadReferenceBitmap(id), ox - 151 + column, oy - 6);
    }
}

}  // namespace nebulo::bench
