#include "ticker/PrivateDirectory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace nebulo {

std::string DefaultTickerDirectory() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') return std::string(runtime) + "/nebulo";
    return "/tmp/nebulo-" + std::to_string(::geteuid());
}

UniqueFd OpenPrivateDirectory(const std::string& path) {
    if (path.empty()) return UniqueFd();
    // An existing folder is checked below like a new one.
    (void)::mkdir(path.c_str(), 0700);
    UniqueFd folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.IsOpen()) return UniqueFd();
    struct stat info {};
    if (::fstat(folder.Get(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
        (info.st_mode & 077) != 0) {
        return UniqueFd();
    }
    return folder;
}

}  // namespace nebulo
