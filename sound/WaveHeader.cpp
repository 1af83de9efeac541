#include "sound/WaveHeader.h"

#include <algorithm>

namespace nebulo {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint64_t kPlainFormatBytes = 16;
constexpr std::uint64_t kExtensibleFormatBytes = 40;
constexpr int kMaxChannels = 8;
constexpr int kMinRate_hz = 1000;
constexpr int kMaxRate_hz = 384000;
// The extensible format names its sample format by a GUID whose last 14 bytes are fixed.
constexpr std::string_view kSubFormatTail("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);

std::uint32_t Read16(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

std::uint32_t Read32(std::string_view bytes, std::size_t at) {
    return Read16(bytes, at) | Read16(bytes, at + 2) << 16;
}

struct FormatChunk {
    std::uint32_t tag = 0;
    std::uint32_t channels = 0;
    std::uint32_t rate_hz = 0;
    std::uint32_t block_align = 0;
    std::uint32_t bits = 0;
};

std::optional<FormatChunk> ReadFormat(std::string_view body) {
    if (body.size() < kPlainFormatBytes) return std::nullopt;
    FormatChunk format{Read16(body, 0), Read16(body, 2), Read32(body, 4), Read16(body, 12), Read16(body, 14)};
    if (format.tag == kFormatExtensible) {
        if (body.size() < kExtensibleFormatBytes || body.substr(26, kSubFormatTail.size()) != kSubFormatTail) {
            return std::nullopt;
        }
        format.tag = Read16(body, 24);
    }
    return format;
}

std::optional<WaveSampleFormat> SampleFormat(const FormatChunk& format) {
    if (format.tag == kFormatFloat) {
        return format.bits == 32 ? std::optional(WaveSampleFormat::Float32) : std::nullopt;
    }
    if (format.tag != kFormatPcm) return std::nullopt;
    switch (format.bits) {
        case 8: return WaveSampleFormat::UInt8;
        case 16: return WaveSampleFormat::Int16;
        case 24: return WaveSampleFormat::Int24;
        case 32: return WaveSampleFormat::Int32;
        default: return std::nullopt;
    }
}

}  // namespace

int WaveLayout::BytesPerSample() const {
    switch (sample_format) {
        case WaveSampleFormat::UInt8: return 1;
        case WaveSampleFormat::Int16: return 2;
        case WaveSampleFormat::Int24: return 3;
        case WaveSampleFormat::Int32:
        case WaveSampleFormat::Float32: return 4;
    }
    return 0;
}

std::optional<WaveLayout> ParseWaveHeader(std::string_view prefix, std::uint64_t file_size) {
    prefix = prefix.substr(0, std::min<std::uint64_t>({prefix.size(), file_size, kWaveHeaderSearchBytes}));
    if (prefix.size() < 12 || prefix.substr(0, 4) != "RIFF" || prefix.substr(8, 4) != "WAVE") {
        return std::nullopt;
    }
    std::optional<FormatChunk> format;
    std::uint64_t at = 12;
    while (at + 8 <= prefix.size()) {
        const std::string_view id = prefix.substr(at, 4);
        const std::uint64_t size = Read32(prefix, at + 4);
        const std::uint64_t body = at + 8;
        if (id == "fmt ") {
            if (body + size > prefix.size()) return std::nullopt;
            format = ReadFormat(prefix.substr(body, size));
            if (!format) return std::nullopt;
        } else if (id == "data") {
            if (!format) return std::nullopt;
            const auto sample_format = SampleFormat(*format);
            if (!sample_format) return std::nullopt;
            WaveLayout layout;
            layout.sample_format = *sample_format;
            layout.channels = static_cast<int>(format->channels);
            layout.sample_rate_hz = static_cast<int>(std::min<std::uint32_t>(format->rate_hz, kMaxRate_hz + 1));
            if (layout.channels < 1 || layout.channels > kMaxChannels || layout.sample_rate_hz < kMinRate_hz ||
                layout.sample_rate_hz > kMaxRate_hz ||
                format->block_align != static_cast<std::uint32_t>(layout.BytesPerFrame())) {
                return std::nullopt;
            }
            // A size beyond the end of the file (an unfinished recording, say) stops at the end.
            const std::uint64_t present = file_size > body ? file_size - body : 0;
            const std::uint64_t frame = static_cast<std::uint64_t>(layout.BytesPerFrame());
            layout.data_offset = body;
            layout.data_bytes = std::min(size, present) / frame * frame;
            if (layout.data_bytes == 0) return std::nullopt;
            return layout;
        }
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    return std::nullopt;
}

}  // namespace nebulo
