#include "settings/SettingsFileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "settings/UniqueFd.h"

namespace nebulo {

FileReadResult ReadSettingsFile(const std::string& path, std::size_t max_bytes) {
    FileReadResult result;
    if (path.empty()) return result;
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    UniqueFd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0) {
        result.status = errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Absent
                                                            : FileReadStatus::Unreadable;
        return result;
    }
    result.status = FileReadStatus::Unreadable;
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
        static_cast<unsigned long long>(info.st_size) > max_bytes) {
        return result;
    }
    // Read up to one byte past the limit: a file that grew meanwhile is caught as well.
    std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t filled = 0;
    while (true) {
        if (filled == bytes.size()) {
            if (bytes.size() > max_bytes) return result;
            bytes.resize(std::min(bytes.size() * 2, max_bytes + 1));
        }
        ssize_t got = ::read(file.Get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            return result;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > max_bytes) return result;
    bytes.resize(filled);
    result.status = FileReadStatus::Read;
    result.bytes = std::move(bytes);
    return result;
}

}  // namespace nebulo
