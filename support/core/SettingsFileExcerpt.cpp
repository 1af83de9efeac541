#include "support/core/SettingsFileExcerpt.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "settings/TextEncoding.h"

namespace nebulo::support {
namespace {

// The text in UTF-8, in the encoding the settings reader takes the file to have.
std::string AsUtf8(std::string_view bytes) {
    const std::string withMark = EncodeFileText(FileEncoding::Utf8WithMark, DecodeFileBytes(bytes).text);
    return withMark.substr(3);  // the byte-order mark EF BB BF
}

}  // namespace

SettingsFileExcerpt ReadSettingsFileExcerpt(const std::string& path) {
    SettingsFileExcerpt excerpt;
    if (path.empty()) return excerpt;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return excerpt;
    if (error) {
        excerpt.error = error.message();
        return excerpt;
    }
    // Reading a pipe or a device could wait for ever or never end.
    if (status.type() != std::filesystem::file_type::regular) {
        excerpt.error = "not a regular file";
        return excerpt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        excerpt.error = std::strerror(errno);
        return excerpt;
    }
    std::string bytes(kMaxSettingsBytes + 1, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    if (bytes.size() > kMaxSettingsBytes) {
        bytes.resize(kMaxSettingsBytes);
        excerpt.truncated = true;
    }
    excerpt.text = AsUtf8(bytes);
    return excerpt;
}

}  // namespace nebulo::support
