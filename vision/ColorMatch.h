#pragma once
// The per-channel closeness test every matching operation shares: two 0x00RRGGBB colours are
// close when red, green and blue each differ by at most the tolerance. The top byte is ignored.

#include <cstdint>
#include <cstdlib>

namespace nebulo::vision {

inline bool ChannelsWithin(std::uint32_t a, std::uint32_t b, int tolerance) {
    const int red = static_cast<int>((a >> 16) & 0xFFu) - static_cast<int>((b >> 16) & 0xFFu);
    const int green = static_cast<int>((a >> 8) & 0xFFu) - static_cast<int>((b >> 8) & 0xFFu);
    const int blue = static_cast<int>(a & 0xFFu) - static_cast<int>(b & 0xFFu);
    return std::abs(red) <= tolerance && std::abs(green) <= tolerance && std::abs(blue) <= tolerance;
}

}  // namespace nebulo::vision
