#pragma once
// Wave files built byte by byte for the tests of the wave reader: chunks, a format chunk of any
// kind, and filler samples.

#include <cstdint>
#include <string>

namespace nebulo::testing::wave_files {

inline std::string Le(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

inline std::string Chunk(const std::string& id, const std::string& body, std::uint32_t declared_size) {
    std::string out = id + Le(declared_size, 4) + body;
    if (body.size() % 2 == 1) out += '\0';
    return out;
}
inline std::string Chunk(const std::string& id, const std::string& body) {
    return Chunk(id, body, static_cast<std::uint32_t>(body.size()));
}

struct Fmt {
    std::uint32_t tag = 1;
    std::uint32_t channels = 1;
    std::uint32_t rate_hz = 44100;
    std::uint32_t bits = 16;
    std::uint32_t block_align = 0;  // 0: channels × bytes per sample
    std::uint32_t sub_tag = 1;      // the extensible format's sample format
    std::string guid_tail = std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);

    std::string Body() const {
        const std::uint32_t align = block_align != 0 ? block_align : channels * bits / 8;
        std::string body = Le(tag, 2) + Le(channels, 2) + Le(rate_hz, 4) + Le(rate_hz * align, 4) +
                           Le(align, 2) + Le(bits, 2);
        if (tag == 0xFFFE) body += Le(22, 2) + Le(bits, 2) + Le(0, 4) + Le(sub_tag, 2) + guid_tail;
        return body;
    }
};

inline std::string Wave(const std::string& chunks) { return "RIFF" + Le(static_cast<std::uint32_t>(chunks.size() + 4), 4) + "WAVE" + chunks; }
inline std::string Samples(std::size_t bytes) { return std::string(bytes, '\x11'); }

}  // namespace nebulo::testing::wave_files
