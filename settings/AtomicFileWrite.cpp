#include "settings/AtomicFileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <random>

#include "settings/UniqueFd.h"

namespace nebulo {

namespace {

std::string DirectoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows a chain of symbolic links to the path that is really written. A dangling link
// gives the path it points to, so that the write creates the target and keeps the link.
std::optional<std::string> ResolveLinkChain(std::string path) {
    constexpr int kMaxLinks = 40;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno == ENOENT) return path;
            return std::nullopt;
        }
        if (!S_ISLNK(info.st_mode)) return path;
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1,
                           '\0');
        while (true) {
            ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
            if (length < 0) return std::nullopt;
            if (static_cast<std::size_t>(length) < target.size()) {
                target.resize(static_cast<std::size_t>(length));
                break;
            }
            target.resize(target.size() * 2);
        }
        if (target.empty()) return std::nullopt;
        path = target.front() == '/' ? target : DirectoryOf(path) + "/" + target;
    }
    return std::nullopt;  // a loop, or an absurd chain
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Creates a new, empty temporary file beside `target`.
UniqueFd CreateTempFile(const std::string& target, mode_t mode, std::string& temp_path) {
    std::random_device entropy;
    const std::string prefix = DirectoryOf(target) + "/." + NameOf(target) + ".tmp-" +
                               std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 20; ++attempt) {
        temp_path = prefix + std::to_string(entropy());
        UniqueFd fd(::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                           mode));
        if (fd.IsOpen() || errno != EEXIST) return fd;
    }
    return UniqueFd();
}

void SyncDirectory(const std::string& directory) {
    UniqueFd dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.IsOpen()) ::fsync(dir.Get());  // best effort: the rename itself already happened
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         const AtomicWriteOptions& options) {
    if (path.empty()) return false;
    std::optional<std::string> target = ResolveLinkChain(path);
    if (!target) return false;

    struct stat existing {};
    bool exists = ::stat(target->c_str(), &existing) == 0;
    if (!exists && errno != ENOENT) return false;
    if (exists) {
        if (!S_ISREG(existing.st_mode)) return false;
        // A file made read-only stays as it is, also for root.
        if ((existing.st_mode & 0222) == 0 || ::access(target->c_str(), W_OK) != 0) return false;
    }

    std::string temp_path;
    UniqueFd temp = CreateTempFile(*target, exists ? 0600 : 0666, temp_path);
    if (!temp.IsOpen()) return false;
    bool ok = WriteAll(temp.Get(), bytes);
    if (ok && exists) {
        ok = ::fchmod(temp.Get(), existing.st_mode & 07777) == 0;
        if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) {
            // Only allowed for root or within the caller's groups; a failure keeps our owner.
            (void)!::fchown(temp.Get(), existing.st_uid, existing.st_gid);
            ok = ok && ::fchmod(temp.Get(), existing.st_mode & 07777) == 0;
        }
    }
    ok = ok && ::fsync(temp.Get()) == 0;
    ok = temp.Close() && ok;
    if (!ok) {
        ::unlink(temp_path.c_str());
        return false;
    }
    if (options.after_temp_file_written && !options.after_temp_file_written(temp_path)) {
        return false;
    }
    if (::rename(temp_path.c_str(), target->c_str()) != 0) {
        ::unlink(temp_path.c_str());
        return false;
    }
    SyncDirectory(DirectoryOf(*target));
    return true;
}

}  // namespace nebulo
