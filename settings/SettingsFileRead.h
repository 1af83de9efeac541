#pragma once
// Reads a settings file whole, refusing what is not a plain file of sane size, so that a
// directory, a FIFO, a device or a huge file at the path can neither hang nor exhaust memory.

#include <cstddef>
#include <string>

namespace nebulo {

// Far beyond any real settings file; a larger one is treated as unreadable.
inline constexpr std::size_t kMaxSettingsFile_bytes = std::size_t{16} << 20;

enum class FileReadStatus {
    Absent,      // no file (or no folder): reads give the defaults, a write creates it
    Read,        // `bytes` holds the whole file
    Unreadable,  // something is there but cannot be used: reads give the defaults and
                 // writes leave it alone rather than replace unknown contents
};

struct FileReadResult {
    FileReadStatus status = FileReadStatus::Absent;
    std::string bytes;
};

FileReadResult ReadSettingsFile(const std::string& path,
                                std::size_t max_bytes = kMaxSettingsFile_bytes);

}  // namespace nebulo
