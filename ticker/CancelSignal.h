#pragma once
// A one-way stop request from one thread to another: the worker checks it, waits on it
// between rounds, and a running download registers how to be woken when it comes.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace nebulo {

class CancelSignal {
public:
    // Asks the worker to stop: ends any wait and wakes a registered download at once.
    void Cancel();
    bool IsCancelled() const;
    // Waits until the deadline; false when cancelled first (or before).
    bool WaitUntil(std::chrono::steady_clock::time_point deadline);
    // A download registers its waker here while it runs and clears it (empty function) before
    // it frees what the waker touches. Cancel() calls it with the registration held.
    void SetWaker(std::function<void()> waker);

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool cancelled_ = false;
    std::function<void()> waker_;
};

}  // namespace nebulo
