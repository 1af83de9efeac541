#pragma once
// The news ticker's thread. A worker thread owns the entry list and the round counter: it
// downloads and parses the file, builds each one-second round and hands its text over through
// a queued signal. The strip itself lives on the user-interface thread, as Qt widgets must:
// it appears over the placeholder control when the first round has text and goes at the first
// empty round. The user-interface thread never waits for the worker, except briefly when the
// main window goes away, after telling it to stop (a download in progress ends at once).

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "ticker/StatusBarTicker.h"
#include "ticker/TickerFetch.h"
#include "ui/TickerStrip.h"

namespace nebulo {

struct TickerThreadOptions {
    // Certificate authorities, private folder and limits of the download (the cancel signal is
    // the thread's own).
    TickerFetchOptions fetch;
    std::chrono::milliseconds round_interval{1000};
    // Stands in for the download when set (tests of the strip).
    std::function<std::optional<std::string>()> fetch_override;
};

// Belongs to the main window (its QObject parent); destroying it stops the worker.
class TickerThreadRun : public QObject {
    Q_OBJECT
public:
    ~TickerThreadRun() override;

    // The strip while it exists.
    TickerStrip* Strip() const { return strip_; }
    // The worker has ended.
    bool IsWorkerDone() const;

signals:
    // Emitted on the worker thread, received on the user-interface thread.
    void RoundBuilt(const QByteArray& text, bool first);

private:
    friend TickerThreadRun* StartTickerThread(const StatusBarTicker& ticker,
                                              const TickerThreadOptions& options);
    struct Shared;

    TickerThreadRun(const StatusBarTicker& ticker, const TickerThreadOptions& options);
    void OnRound(const QByteArray& text, bool first);

    StatusBarTicker ticker_;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
    QPointer<TickerStrip> strip_;
};

// Starts the ticker's thread for a filled ticker and returns at once; nullptr without a
// parent window. The returned object belongs to ticker.parentWindow.
TickerThreadRun* StartTickerThread(const StatusBarTicker& ticker, const TickerThreadOptions& options = {});

}  // namespace nebulo
