#pragma once
// The settings file's text for a bug report: read safely (never from a pipe or device, at most
// a bounded number of bytes) and turned into UTF-8 whatever encoding the file uses.

#include <cstddef>
#include <optional>
#include <string>

namespace nebulo::support {

// The file's text is included up to this many bytes.
inline constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

struct SettingsFileExcerpt {
    std::optional<std::string> text;  // UTF-8; nullopt when there is no such file or it is unreadable
    bool truncated = false;           // the file is longer than kMaxSettingsBytes
    std::string error;                // why an existing file could not be read
};

SettingsFileExcerpt ReadSettingsFileExcerpt(const std::string& path);

}  // namespace nebulo::support
