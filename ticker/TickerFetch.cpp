#include "ticker/TickerFetch.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <mutex>

#include "ticker/PrivateDirectory.h"

namespace nebulo {

namespace {

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

bool CurlReady() {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ready;
}

// Where the body goes: the local file, up to the size limit.
struct FileSink {
    int fd = -1;
    std::size_t written = 0;
    std::size_t max_bytes = 0;
};

std::size_t WriteToFile(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<FileSink*>(user);
    const std::size_t bytes = size * count;
    // Returning less than given makes the transfer fail.
    if (bytes > sink->max_bytes - sink->written) return 0;
    std::size_t done = 0;
    while (done < bytes) {
        const ssize_t n = ::write(sink->fd, data + done, bytes - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 0;
        done += static_cast<std::size_t>(n);
    }
    sink->written += bytes;
    return bytes;
}

// Removes the local copy whatever happens after it was created.
class RemoveOnExit {
public:
    RemoveOnExit(int folder_fd, const char* name) : folder_fd_(folder_fd), name_(name) {}
    ~RemoveOnExit() { (void)::unlinkat(folder_fd_, name_, 0); }
    RemoveOnExit(const RemoveOnExit&) = delete;
    RemoveOnExit& operator=(const RemoveOnExit&) = delete;

private:
    int folder_fd_;
    const char* name_;
};

// The transfer through a multi handle, so that a cancel can wake it out of any wait.
// True when it completed without error.
bool Transfer(CURL* easy, CancelSignal* cancel) {
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), easy) != CURLM_OK) return false;
    CURLM* raw = multi.get();
    if (cancel != nullptr) cancel->SetWaker([raw] { curl_multi_wakeup(raw); });

    bool finished = false;
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    while (cancel == nullptr || !cancel->IsCancelled()) {
        int running = 0;
        if (curl_multi_perform(raw, &running) != CURLM_OK) break;
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(raw, &queued)) {
            if (message->msg == CURLMSG_DONE) {
                finished = true;
                result = message->data.result;
            }
        }
        if (finished || running == 0) break;
        if (curl_multi_poll(raw, nullptr, 0, 1000, nullptr) != CURLM_OK) break;
    }

    if (cancel != nullptr) cancel->SetWaker({});
    curl_multi_remove_handle(raw, easy);
    return finished && result == CURLE_OK;
}

// The whole file from its start; nullopt when it cannot be read or is too long.
std::optional<std::string> ReadWhole(int fd, std::size_t max_bytes) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size < 0 ||
        static_cast<std::uint64_t>(info.st_size) > max_bytes) {
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::pread(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        done += static_cast<std::size_t>(n);
    }
    return text;
}

}  // namespace

bool IsHttpsAddress(std::string_view address) {
    constexpr std::string_view kScheme = "https://";
    if (address.size() <= kScheme.size()) return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        const char c = address[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != kScheme[i]) return false;
    }
    const char host_start = address[kScheme.size()];
    return host_start != '/' && host_start != '?' && host_start != '#';
}

std::optional<std::string> FetchTickerFile(const StatusBarTicker& ticker,
                                           const TickerFetchOptions& options) {
    if (!IsHttpsAddress(ticker.url) || !CurlReady()) return std::nullopt;
    if (options.cancel != nullptr && options.cancel->IsCancelled()) return std::nullopt;

    const UniqueFd folder = OpenPrivateDirectory(
        options.directory.empty() ? DefaultTickerDirectory() : options.directory);
    if (!folder.IsOpen()) return std::nullopt;
    // A copy left by a run that ended abruptly goes first.
    (void)::unlinkat(folder.Get(), kTickerFileName, 0);
    const UniqueFd file(::openat(folder.Get(), kTickerFileName,
                                 O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.IsOpen()) return std::nullopt;
    const RemoveOnExit remove(folder.Get(), kTickerFileName);

    // Request headers that ask every cache on the way for a fresh copy; freed after the handle.
    std::unique_ptr<curl_slist, HeaderListDeleter> headers;
    for (const char* header : {"Cache-Control: no-cache", "Pragma: no-cache"}) {
        curl_slist* list = curl_slist_append(headers.get(), header);
        if (list == nullptr) return std::nullopt;
        (void)headers.release();
        headers.reset(list);
    }
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy) return std::nullopt;
    FileSink sink{file.Get(), 0, options.max_bytes};
    CURL* e = easy.get();
    bool set = curl_easy_setopt(e, CURLOPT_URL, ticker.url.c_str()) == CURLE_OK;
    // HTTPS only, for the address and for every redirect.
    set = set && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK;
    set = set && curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https") == CURLE_OK;
    set = set && curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    set = set && curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L) == CURLE_OK;
    set = set && curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    set = set && curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    set = set && curl_easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2)) == CURLE_OK;
    if (!options.ca_file.empty()) {
        set = set && curl_easy_setopt(e, CURLOPT_CAINFO, options.ca_file.c_str()) == CURLE_OK;
        set = set && curl_easy_setopt(e, CURLOPT_CAPATH, static_cast<const char*>(nullptr)) == CURLE_OK;
    }
    set = set && curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                                  static_cast<long>(options.connect_timeout.count())) == CURLE_OK;
    set = set && curl_easy_setopt(e, CURLOPT_TIMEOUT_MS,
                                  static_cast<long>(options.total_timeout.count())) == CURLE_OK;
    set = set && curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                                  static_cast<curl_off_t>(options.max_bytes)) == CURLE_OK;
    set = set && curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get()) == CURLE_OK;
    set = set && curl_easy_setopt(e, CURLOPT_USERAGENT, "Nebulo") == CURLE_OK;
    set = set && curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    // A cancelled name lookup is left to finish on its own instead of being waited for.
    set = set && curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L) == CURLE_OK;
    set = set && curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteToFile) == CURLE_OK;
    set = set && curl_easy_setopt(e, CURLOPT_WRITEDATA, &sink) == CURLE_OK;
    if (!set || !Transfer(e, options.cancel)) return std::nullopt;

    long status = 0;
    if (curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200) {
        return std::nullopt;
    }
    return ReadWhole(file.Get(), options.max_bytes);
}

}  // namespace nebulo
