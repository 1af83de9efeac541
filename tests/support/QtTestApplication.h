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
    // Qt's registry of input devices is made first so that it outlives the application, whose
    // end deletes the devices that synthetic mouse events bring into being.
    static const bool devices = !QInputDevice::devices().isEmpty();
    (void)devices;
    // Never destroyed: destroying it among the static destructors at exit, after some of Qt's
    // own, crashes once events have reached a shown window.
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

}  // namespace nebulo::testing
