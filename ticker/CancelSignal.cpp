#include "ticker/CancelSignal.h"

#include <utility>

namespace nebulo {

void CancelSignal::Cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    if (waker_) waker_();
    changed_.notify_all();
}

bool CancelSignal::IsCancelled() const {
    std::lock_guard lock(mutex_);
    return cancelled_;
}

bool CancelSignal::WaitUntil(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    changed_.wait_until(lock, deadline, [this] { return cancelled_; });
    return !cancelled_;
}

void CancelSignal::SetWaker(std::function<void()> waker) {
    std::lock_guard lock(mutex_);
    waker_ = std::move(waker);
}

}  // namespace nebulo
