#pragma once
// Replaces a file's contents so that a crash, a full disk or a failed call leaves either the
// old file or the new one, never a mixture: the bytes go to a temporary file in the same
// directory, are flushed to disk, and the temporary file is renamed over the old one.

#include <functional>
#include <string>
#include <string_view>

namespace nebulo {

struct AtomicWriteOptions {
    // Test seam: called once the temporary file is complete and flushed, before the rename.
    // Returning false stops right there, as if the process had died: the temporary file
    // stays behind and the old file is untouched.
    std::function<bool(const std::string& temp_path)> after_temp_file_written;
};

// Writes `bytes` as the new contents of `path`. A symbolic link is followed to its final
// target, which is replaced (the link stays). An existing file keeps its permission bits
// and, where allowed, its owner; a file without write permission is left alone, as is
// anything at the path that is not a regular file. A new file gets 0666 minus the umask.
// Returns true when the file now holds `bytes`.
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         const AtomicWriteOptions& options = {});

}  // namespace nebulo
