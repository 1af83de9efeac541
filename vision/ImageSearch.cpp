#include "vision/ImageSearch.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "vision/ColorMatch.h"
#include "vision/Matching.h"
#include "vision/ReferenceBitmaps.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define NEBULO_X86_SEARCH 1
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

// What the prefilter looks for: the first and the last pixel of the needle's first row.
struct Prefilter {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    int lastColumn = 0;
    int tolerance = 0;
};

bool PassesPrefilter(const Prefilter& filter, const std::uint32_t* candidate) {
    return ChannelsWithin(candidate[0], filter.first, filter.tolerance) &&
           ChannelsWithin(candidate[filter.lastColumn], filter.last, filter.tolerance);
}

// Bit i of a mask stands for candidate column start + i. Verifies the candidates of a mask in
// column order; returns the first matching column or -1.
int FirstVerified(unsigned mask, int start, const PixelView& haystack, const PixelView& needle, int ty,
                  int tolerance) {
    for (; mask != 0; mask &= mask - 1) {
        const int tx = start + std::countr_zero(mask);
        if (MatchesAt(haystack, needle, tx, ty, tolerance)) return tx;
    }
    return -1;
}

// A vector scan of one row: tests candidates from column 0 in blocks, sets `match` to the
// first matching column, if any, and returns the column where the scalar tail takes over.
using RowScan = int (*)(const Prefilter&, const std::uint32_t*, int, const PixelView&, const PixelView&, int,
                        int&);

#if defined(NEBULO_X86_SEARCH)
// Lanes (one pixel each) whose red, green and blue all lie within the tolerance of `wanted`.
__attribute__((target("sse2"))) inline unsigned CloseLanes4(const std::uint32_t* pixels, __m128i wanted,
                                                           __m128i tolerance) {
    const __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    const __m128i difference = _mm_or_si128(_mm_subs_epu8(values, wanted), _mm_subs_epu8(wanted, values));
    const __m128i excess = _mm_and_si128(_mm_subs_epu8(difference, tolerance), _mm_set1_epi32(0x00FFFFFF));
    return static_cast<unsigned>(
        _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(excess, _mm_setzero_si128()))));
}

__attribute__((target("avx2"))) inline unsigned CloseLanes8(const std::uint32_t* pixels, __m256i wanted,
                                                           __m256i tolerance) {
    const __m256i values = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
    const __m256i difference =
        _mm256_or_si256(_mm256_subs_epu8(values, wanted), _mm256_subs_epu8(wanted, values));
    const __m256i excess =
        _mm256_and_si256(_mm256_subs_epu8(difference, tolerance), _mm256_set1_epi32(0x00FFFFFF));
    return static_cast<unsigned>(
        _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(excess, _mm256_setzero_si256()))));
}

char ToleranceByte(const Prefilter& filter) {
    return static_cast<char>(static_cast<unsigned char>(std::min(filter.tolerance, kMaxChannelDifference)));
}

// Eight candidates per step; the last pixel is only looked at when a first pixel passed.
__attribute__((target("sse2"))) int ScanRowSse2(const Prefilter& filter, const std::uint32_t* row,
                                               int candidates, const PixelView& haystack,
                                               const PixelView& needle, int ty, int& match) {
    const __m128i first = _mm_set1_epi32(static_cast<int>(filter.first));
    const __m128i last = _mm_set1_epi32(static_cast<int>(filter.last));
    const __m128i tolerance = _mm_set1_epi8(ToleranceByte(filter));
    int tx = 0;
    for (; tx + 8 <= candidates; tx += 8) {
        unsigned mask = CloseLanes4(row + tx, first, tolerance) | (CloseLanes4(row + tx + 4, first, tolerance) << 4);
        if (mask == 0) continue;
        const std::uint32_t* at_last = row + tx + filter.lastColumn;
        mask &= CloseLanes4(at_last, last, tolerance) | (CloseLanes4(at_last + 4, last, tolerance) << 4);
        match = FirstVerified(mask, tx, haystack, needle, ty, filter.tolerance);
        if (match >= 0) return tx;
    }
    return tx;
}

// Sixteen candidates per step, as ScanRowSse2.
__attribute__((target("avx2"))) int ScanRowAvx2(const Prefilter& filter, const std::uint32_t* row,
                                               int candidates, const PixelView& haystack,
                                               const PixelView& needle, int ty, int& match) {
    const __m256i first = _mm256_set1_epi32(static_cast<int>(filter.first));
    const __m256i last = _mm256_set1_epi32(static_cast<int>(filter.last));
    const __m256i tolerance = _mm256_set1_epi8(ToleranceByte(filter));
    int tx = 0;
    for (; tx + 16 <= candidates; tx += 16) {
        unsigned mask = CloseLanes8(row + tx, first, tolerance) | (CloseLanes8(row + tx + 8, first, tolerance) << 8);
        if (mask == 0) continue;
        const std::uint32_t* at_last = row + tx + filter.lastColumn;
        mask &= CloseLanes8(at_last, last, tolerance) | (CloseLanes8(at_last + 8, last, tolerance) << 8);
        match = FirstVerified(mask, tx, haystack, needle, ty, filter.tolerance);
        if (match >= 0) return tx;
    }
    return tx;
}

// The widest vector scan this processor runs.
RowScan WidestRowScan() {
    static const RowScan scan = __builtin_cpu_supports("avx2") ? &ScanRowAvx2 : &ScanRowSse2;
    return scan;
}
#endif

// The vector scan of a path, or none (the scalar loop does all candidates).
RowScan VectorRowScan(SearchPath path) {
#if defined(NEBULO_X86_SEARCH)
    switch (path) {
        case SearchPath::Widest:
            return WidestRowScan();
        case SearchPath::Sse2:
            return &ScanRowSse2;
        case SearchPath::Scalar:
            return nullptr;
    }
#endif
    static_cast<void>(path);
    return nullptr;
}

// The first matching column of haystack row ty, or -1. Candidates are tested in column order,
// so the answer is the plain scan's.
int FirstMatchInRow(RowScan vector_scan, const Prefilter& filter, const PixelView& haystack,
                    const PixelView& needle, int ty) {
    const std::uint32_t* row = haystack.row(ty);
    const int candidates = haystack.width - needle.width + 1;
    int tx = 0;
    if (vector_scan != nullptr) {
        int match = -1;
        tx = vector_scan(filter, row, candidates, haystack, needle, ty, match);
        if (match >= 0) return match;
    }
    for (; tx < candidates; ++tx) {
        if (PassesPrefilter(filter, row + tx) && MatchesAt(haystack, needle, tx, ty, filter.tolerance)) return tx;
    }
    return -1;
}

}  // namespace

bool FindInView(const PixelView& haystack, const PixelView& needle, int tolerance,
                platform::Point& centre, SearchPath path) {
    if (haystack.isEmpty() || needle.isEmpty()) return false;
    if (needle.width > haystack.width || needle.height > haystack.height) return false;
    if (tolerance < 0) return false;  // no channel difference is at most a negative tolerance
    const Prefilter filter{needle.row(0)[0], needle.row(0)[needle.width - 1], needle.width - 1, tolerance};
    const RowScan vector_scan = VectorRowScan(path);
    for (int ty = 0; ty + needle.height <= haystack.height; ++ty) {
        const int tx = FirstMatchInRow(vector_scan, filter, haystack, needle, ty);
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

bool FindReferenceInImage(const Bitmap& bitmap, int referenceId) {
    Point unused;
    return FindInView(ViewOf(bitmap), ViewOf(ReferenceBitmap(referenceId)), 0, unused);
}

}  // namespace nebulo::vision
