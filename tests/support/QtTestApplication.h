#pragma once
// The one QApplication of a test program, made on first use on Qt's offscreen platform: tests
// need widgets and timers, never windows on a real display.

#include <QApplication>
#include <QInputDevice>

namespace nebulo::testing {

inline QApplication& TestApplication() {
    static int argc = 1;
    static char name[] = "nebulo-test";
    static char* argv[] = {name, nullptr};
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    (void)offscreen;
    // Qt's list of input devices must outlive the application object: the devices Qt makes on
    // demand (a keyboard for synthetic key events) are its children and leave the list when it
    // is destroyed at exit. Statics end in reverse order, so the list is made first.
    static const bool device_list_made = (QInputDevice::devices(), true);
    (void)device_list_made;
    static QApplication instance(argc, argv);
    return instance;
}

}  // namespace nebulo::testing
