// The pumping wait's pause on Qt's event loop: it runs events as they come and ends with the
// first round of them, or when its time is up.

#include "ui/EventWait.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include "tests/helpers/QtTestApplication.h"

namespace nebulo::testing {
namespace {

TEST(EventWait, AnEventEndsTheWaitAndAWaitWithoutOneEndsInTime) {
    TestApplication();
    bool ran = false;
    QTimer::singleShot(20, [&] { ran = true; });
    // Each wait is a minute long: only the event can end it before the test's own bound.
    for (int wait = 0; wait < 50 && !ran; ++wait) DispatchEventsFor(60'000);
    EXPECT_TRUE(ran);

    bool posted = false;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { posted = true; }, Qt::QueuedConnection);
    DispatchEventsFor(0);
    EXPECT_TRUE(posted) << "a wait of 0 still dispatches what is waiting";

    DispatchEventsFor(20);  // nothing comes: it returns by itself
}

}  // namespace
}  // namespace nebulo::testing
