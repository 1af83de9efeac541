#include "platform/x11/XErrorTrap.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

namespace nebulo::platform::x11 {
namespace {

// Per-display bookkeeping: how many errors arrived and the code of the latest. A trap remembers
// the count at its start, so traps may nest. Guarded by one mutex because the handler is
// process-wide and displays may live on different threads.
struct ErrorRecord {
    int lastErrorCode = Success;
    unsigned long count = 0;
};

std::mutex& registryMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<Display*, ErrorRecord>& registry() {
    static std::map<Display*, ErrorRecord> records;
    return records;
}

XErrorHandler& previousErrorHandler() {
    static XErrorHandler handler = nullptr;
    return handler;
}

int recordError(Display* display, XErrorEvent* event) {
    {
        std::lock_guard lock(registryMutex());
        auto found = registry().find(display);
        if (found != registry().end()) {
            found->second.lastErrorCode = event->error_code;
            ++found->second.count;
            return 0;
        }
    }
    XErrorHandler previous = previousErrorHandler();
    return previous != nullptr ? previous(display, event) : 0;
}

int onLostConnection(Display* display) {
    const char* name = display != nullptr ? DisplayString(display) : "";
    std::fprintf(stderr, "Nebulo: lost the connection to the X display \"%s\"; ending.\n",
                 name != nullptr ? name : "");
    std::fflush(stderr);
    // Nothing more can be asked of the display; destructors would only talk to a dead
    // connection, so end at once.
    std::_Exit(kLostDisplayExitCode);
}

void installHandlersOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        previousErrorHandler() = XSetErrorHandler(recordError);
        XSetIOErrorHandler(onLostConnection);
    });
}

}  // namespace

void registerDisplay(Display* display) {
    installHandlersOnce();
    std::lock_guard lock(registryMutex());
    registry()[display] = ErrorRecord{};
}

void unregisterDisplay(Display* display) {
    std::lock_guard lock(registryMutex());
    registry().erase(display);
}

XErrorTrap::XErrorTrap(Display* display) : display_(display) {
    std::lock_guard lock(registryMutex());
    auto found = registry().find(display_);
    if (found != registry().end()) startCount_ = found->second.count;
}

bool XErrorTrap::failed() {
    XSync(display_, False);
    return failedWithoutSync();
}

bool XErrorTrap::failedWithoutSync() const {
    std::lock_guard lock(registryMutex());
    auto found = registry().find(display_);
    return found != registry().end() && found->second.count != startCount_;
}

int XErrorTrap::errorCode() const {
    std::lock_guard lock(registryMutex());
    auto found = registry().find(display_);
    if (found == registry().end() || found->second.count == startCount_) return Success;
    return found->second.lastErrorCode;
}

}  // namespace nebulo::platform::x11
