#include "ui/WindowTimers.h"

#include <QTimer>

#include <algorithm>

namespace nebulo {

WindowTimers::WindowTimers(std::function<void(int)> onTimer, QObject* parent)
    : QObject(parent), onTimer_(std::move(onTimer)) {}

WindowTimers::~WindowTimers() = default;

void WindowTimers::SetTimer(int id, std::int64_t interval_ms) {
    const int clamped_ms = static_cast<int>(std::clamp(interval_ms, kMinimum_ms, kMaximum_ms));
    std::unique_ptr<QTimer>& timer = timers_[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, this, [this, id] {
            // The handler may kill or re-arm this very timer; it is never deleted here.
            if (onTimer_) onTimer_(id);
        });
    }
    timer->start(clamped_ms);
}

void WindowTimers::KillTimer(int id) {
    auto it = timers_.find(id);
    if (it != timers_.end()) it->second->stop();
}

bool WindowTimers::IsArmed(int id) const {
    auto it = timers_.find(id);
    return it != timers_.end() && it->second->isActive();
}

std::optional<std::int64_t> WindowTimers::Interval(int id) const {
    if (!IsArmed(id)) return std::nullopt;
    return timers_.at(id)->interval();
}

}  // namespace nebulo
