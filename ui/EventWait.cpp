#include "ui/EventWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace nebulo {

void DispatchEventsFor(std::uint32_t ms) {
    if (ms == 0) {
        QCoreApplication::processEvents();
        return;
    }
    // The timer wakes the waiting loop when no other event does.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(static_cast<int>(std::min<std::uint32_t>(ms, std::numeric_limits<int>::max())));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace nebulo
