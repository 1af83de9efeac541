#include "vision/ImageSearch.h"

#include <algorithm>
#include <cstdint>

#include "vision/ColorMatch.h"
#include "vision/Matching.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nebulo::vision {
namespace {

constexpr int kMaxChannelDifference = 255;

// The whole needle against the haystack with the needle's top-left at (tx, ty).
bool MatchesAt(const PixelView& haystack, const PixelView& needle, int tx, int ty, int tolerance) {
    for (int i = 0; i < needle.height; ++i) {
        const std::uint32_t* hay_row = haystack.row(ty + i) + tx;
        const std::uint32_t* needle_row = needle.row(i);
        for (int j = 0; j < needle.width; ++j) {
            if (!ChannelsWithin(hay_row[j], needle_row[j], tolerance)) return false;
        }
    }
    return true;
}

// Candidates of one haystack row. The prefilter looks at the first and the last pixel of the
// needle's first row; only candidates passing both get the full comparison, in column order.
class RowScanner {
public:
    RowScanner(const PixelView& haystack, const PixelView& needle, int tolerance)
        : haystack_(haystack), needle_(needle), tolerance_(tolerance),
          last_column_(needle.width - 1), first_pixel_(needle.row(0)[0]),
          last_pixel_(needle.row(0)[needle.width - 1]) {}

    // The first matching column of row ty, or -1.
    int FirstMatch(int ty) const {
        const std::uint32_t* row = haystack_.row(ty);
        const int candidates = haystack_.width - needle_.width + 1;
        int tx = 0;
#if defined(__SSE2__)
        int match = -1;
        tx = ScanVectorised(row, ty, candidates, match);
        if (match >= 0) return match;
#endif
        for (; tx < candidates; ++tx) {
            if (PassesPrefilter(row, tx) && MatchesAt(haystack_, needle_, tx, ty, tolerance_)) {
                return tx;
            }
        }
        return -1;
    }

private:
    bool PassesPrefilter(const std::uint32_t* row, int tx) const {
        return ChannelsWithin(row[tx], first_pixel_, tolerance_) &&
               ChannelsWithin(row[tx + last_column_], last_pixel_, tolerance_);
    }

#if defined(__SSE2__)
    // Eight candidates per step. Sets `match` to the first matching column, if any, and returns
    // the column where the scalar tail takes over.
    int ScanVectorised(const std::uint32_t* row, int ty, int candidates, int& match) const {
        const __m128i first = _mm_set1_epi32(static_cast<int>(first_pixel_));
        const __m128i last = _mm_set1_epi32(static_cast<int>(last_pixel_));
        const __m128i tolerance = _mm_set1_epi8(static_cast<char>(
            static_cast<unsigned char>(std::min(tolerance_, kMaxChannelDifference))));
        const __m128i rgb_mask = _mm_set1_epi32(0x00FFFFFF);
        const __m128i zero = _mm_setzero_si128();
        // Bytes left non-zero where a channel lies further than the tolerance away.
        const auto excess = [&](__m128i pixels, __m128i wanted) {
            const __m128i difference =
                _mm_or_si128(_mm_subs_epu8(pixels, wanted), _mm_subs_epu8(wanted, pixels));
            return _mm_subs_epu8(difference, tolerance);
        };
        const auto passing = [&](int tx) {
            const __m128i at_first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + tx));
            const __m128i at_last =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + tx + last_column_));
            const __m128i off = _mm_and_si128(_mm_or_si128(excess(at_first, first), excess(at_last, last)),
                                              rgb_mask);
            return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(off, zero)));
        };

        int tx = 0;
        for (; tx + 8 <= candidates; tx += 8) {
            const int mask = passing(tx) | (passing(tx + 4) << 4);
            if (mask == 0) continue;
            for (int bit = 0; bit < 8; ++bit) {
                if ((mask >> bit) & 1) {
                    if (MatchesAt(haystack_, needle_, tx + bit, ty, tolerance_)) {
                        match = tx + bit;
                        return tx;
                    }
                }
            }
        }
        return tx;
    }
#endif

    const PixelView& haystack_;
    const PixelView& needle_;
    int tolerance_;
    int last_column_;
    std::uint32_t first_pixel_;
    std::uint32_t last_pixel_;
};

}  // namespace

bool FindInView(const PixelView& haystack, const PixelView& needle, int tolerance,
                platform::Point& centre) {
    if (haystack.isEmpty() || needle.isEmpty()) return false;
    if (needle.width > haystack.width || needle.height > haystack.height) return false;
    if (tolerance < 0) return false;  // no channel difference is at most a negative tolerance
    const RowScanner scanner(haystack, needle, tolerance);
    for (int ty = 0; ty + needle.height <= haystack.height; ++ty) {
        const int tx = scanner.FirstMatch(ty);
        if (tx >= 0) {
            centre = platform::Point{tx + needle.width / 2, ty + needle.height / 2};
            return true;
        }
    }
    return false;
}

bool FindImage(const Bitmap& haystack, const Bitmap& needle, int tolerance, Point& centre) {
    return FindInView(ViewOf(haystack), ViewOf(needle), tolerance, centre);
}

}  // namespace nebulo::vision
