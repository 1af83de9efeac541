#include "vision/BitmapTableParser.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nebulo::vision {
namespace {

constexpr int kMaxSide_px = 256;  // reference bitmaps are small; larger sizes are typos

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\r')) ++pos;
        std::size_t end = pos;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
        if (end > pos) words.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

std::optional<int> ParseInt(std::string_view word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// Six hex digits red, green, blue.
std::optional<std::uint32_t> ParseColor(std::string_view word) {
    if (word.size() != 6) return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
    if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

struct BlockHeader {
    int id = 0;
    int width = 0;
    int height = 0;
    std::optional<std::uint32_t> symbols[256];  // colour of each symbol character, if defined
    bool usesSymbols = false;
};

std::optional<BlockHeader> ParseHeader(const std::vector<std::string_view>& words) {
    if (words.size() < 3 || words[0] != "bitmap") return std::nullopt;
    BlockHeader header;
    const auto id = ParseInt(words[1]);
    const std::size_t cross = words[2].find('x');
    if (!id || cross == std::string_view::npos) return std::nullopt;
    const auto width = ParseInt(words[2].substr(0, cross));
    const auto height = ParseInt(words[2].substr(cross + 1));
    if (!width || !height || *width <= 0 || *height <= 0 || *width > kMaxSide_px ||
        *height > kMaxSide_px) {
        return std::nullopt;
    }
    header.id = *id;
    header.width = *width;
    header.height = *height;
    for (std::size_t i = 3; i < words.size(); ++i) {
        const std::string_view word = words[i];
        if (word.size() < 3 || word[1] != '=') continue;  // the descriptive name
        const auto color = ParseColor(word.substr(2));
        if (!color) return std::nullopt;
        header.symbols[static_cast<unsigned char>(word[0])] = *color;
        header.usesSymbols = true;
    }
    return header;
}

bool ParseRow(const BlockHeader& header, const std::vector<std::string_view>& words,
              std::uint32_t* out) {
    if (header.usesSymbols) {
        if (words.size() != 1 || words[0].size() != static_cast<std::size_t>(header.width)) return false;
        for (int x = 0; x < header.width; ++x) {
            const auto& color = header.symbols[static_cast<unsigned char>(words[0][x])];
            if (!color) return false;
            out[x] = *color;
        }
        return true;
    }
    if (words.size() != static_cast<std::size_t>(header.width)) return false;
    for (int x = 0; x < header.width; ++x) {
        const auto color = ParseColor(words[x]);
        if (!color) return false;
        out[x] = *color;
    }
    return true;
}

}  // namespace

std::map<int, platform::Image> ParseBitmapTables(std::string_view text) {
    std::map<int, platform::Image> bitmaps;
    std::optional<BlockHeader> header;
    platform::Image picture;
    int rows_read = 0;

    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;

        if (words[0] == "bitmap") {  // a new block; an unfinished one is dropped
            header = ParseHeader(words);
            rows_read = 0;
            if (header) picture = platform::Image(header->width, header->height);
            continue;
        }
        if (!header) continue;  // inside a broken block: wait for the next header
        if (!ParseRow(*header, words, picture.row(rows_read))) {
            header.reset();
            continue;
        }
        if (++rows_read == header->height) {
            bitmaps[header->id] = std::move(picture);
            header.reset();
        }
    }
    return bitmaps;
}

}  // namespace nebulo::vision
