#pragma once
// Window timers keyed by numeric ids, as one window's timer handler expects them: an armed
// timer fires every interval until it is killed; arming an armed id restarts it with the new
// interval. Every expiry calls the one handler with the timer's id.

#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QTimer;

namespace nebulo {

class WindowTimers : public QObject {
    Q_OBJECT
public:
    // Intervals are clamped to this range, as the platform's window timers do.
    static constexpr std::int64_t kMinimum_ms = 10;
    static constexpr std::int64_t kMaximum_ms = 0x7FFFFFFF;

    explicit WindowTimers(std::function<void(int)> onTimer, QObject* parent = nullptr);
    ~WindowTimers() override;

    void SetTimer(int id, std::int64_t interval_ms);
    void KillTimer(int id);
    bool IsArmed(int id) const;
    // The interval of an armed timer; nullopt when it is not armed.
    std::optional<std::int64_t> Interval(int id) const;

private:
    std::function<void(int)> onTimer_;
    std::map<int, std::unique_ptr<QTimer>> timers_;
};

}  // namespace nebulo
