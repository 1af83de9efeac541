#include "ui/TickerThread.h"

#include <QWidget>

#include <condition_variable>
#include <mutex>

#include "ticker/CancelSignal.h"
#include "ticker/TickerWorker.h"
#include "ui/DialogControls.h"
#include "ui/TickerStrip.h"

namespace nebulo {

namespace {

// How long the main window's end waits for a stopped worker before leaving it to the process.
constexpr std::chrono::seconds kStopWait{3};

}  // namespace

// What the worker and the run object share; the worker holds it to its end, even when the run
// object has gone.
struct TickerThreadRun::Shared {
    CancelSignal cancel;
    // Guards `target`: the worker hands a round over only while the run object exists.
    std::mutex gate;
    TickerThreadRun* target = nullptr;
    mutable std::mutex done_mutex;
    std::condition_variable done_changed;
    bool done = false;
};

TickerThreadRun::TickerThreadRun(const StatusBarTicker& ticker, const TickerThreadOptions& options)
    : QObject(ticker.parentWindow), ticker_(ticker), shared_(std::make_shared<Shared>()) {
    shared_->target = this;
    connect(this, &TickerThreadRun::RoundBuilt, this, &TickerThreadRun::OnRound, Qt::QueuedConnection);

    worker_ = std::thread([shared = shared_, ticker, options] {
        TickerWorkerHooks hooks;
        if (options.fetch_override) {
            hooks.fetch = options.fetch_override;
        } else {
            hooks.fetch = [&] {
                TickerFetchOptions fetch = options.fetch;
                fetch.cancel = &shared->cancel;
                return FetchTickerFile(ticker, fetch);
            };
        }
        hooks.hand_over = [&shared](const std::string& text, bool first) {
            std::lock_guard lock(shared->gate);
            if (shared->target != nullptr) {
                emit shared->target->RoundBuilt(QByteArray::fromStdString(text), first);
            }
        };
        hooks.round_interval = options.round_interval;
        (void)RunTickerWorker(ticker, hooks, shared->cancel);
        std::lock_guard lock(shared->done_mutex);
        shared->done = true;
        shared->done_changed.notify_all();
    });
}

TickerThreadRun::~TickerThreadRun() {
    {
        std::lock_guard lock(shared_->gate);
        shared_->target = nullptr;
    }
    shared_->cancel.Cancel();
    std::unique_lock lock(shared_->done_mutex);
    const bool ended = shared_->done_changed.wait_for(lock, kStopWait, [this] { return shared_->done; });
    lock.unlock();
    if (ended) {
        worker_.join();
    } else {
        worker_.detach();
    }
}

bool TickerThreadRun::IsWorkerDone() const {
    std::lock_guard lock(shared_->done_mutex);
    return shared_->done;
}

void TickerThreadRun::OnRound(const QByteArray& text, bool first) {
    if (first) {
        auto* parent = qobject_cast<QWidget*>(this->parent());
        QWidget* placeholder = parent != nullptr ? FindControl(*parent, ticker_.placeholderId) : nullptr;
        if (placeholder == nullptr) {
            shared_->cancel.Cancel();
            return;
        }
        strip_ = new TickerStrip(parent, ticker_.textColour, ticker_.backColour);
        strip_->setGeometry(QRect(placeholder->mapTo(parent, QPoint(0, 0)), placeholder->size()));
        strip_->SetText(text.toStdString());
        // Shown only when the first round has text; otherwise it stays hidden for the run.
        if (!text.isEmpty()) {
            strip_->show();
            strip_->raise();
            strip_->update();
        }
        return;
    }
    if (strip_ == nullptr) return;
    if (text.isEmpty()) {
        delete strip_;
        return;
    }
    strip_->SetText(text.toStdString());
}

TickerThreadRun* StartTickerThread(const StatusBarTicker& ticker, const TickerThreadOptions& options) {
    if (ticker.parentWindow == nullptr) return nullptr;
    return new TickerThreadRun(ticker, options);
}

}  // namespace nebulo
