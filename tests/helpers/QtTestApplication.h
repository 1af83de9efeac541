#pragma once
// The one QApplication of a test program, made on first use on Qt's offscreen platform: tests
// need widgets and timers, never windows on a real display. Tests of real windows make theirs
// on the display of their own X server instead.

#include <QApplication>
#include <QInputDevice>

#include <memory>
#include <string>

namespace nebulo::testing {

// The command line every test application gets; QApplication keeps references to both.
struct TestArguments {
    static int& Count() {
        static int argc = 1;
        return argc;
    }
    static char** Values() {
        static char name[] = "nebulo-test";
        static char* argv[] = {name, nullptr};
        return argv;
    }
};

inline QApplication& TestApplication() {
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    (void)offscreen;
    // Qt's registry of input devices is made first so that it outlives the application, whose
    // end deletes the devices that synthetic mouse events bring into being.
    static const bool devices = !QInputDevice::devices().isEmpty();
    (void)devices;
    // Never destroyed: destroying it among the static destructors at exit, after some of Qt's
    // own, crashes once events have reached a shown window.
    static QApplication* instance = new QApplication(TestArguments::Count(), TestArguments::Values());
    return *instance;
}

// A QApplication whose windows appear on the given X display. The X server must outlive it
// (Qt ends the process when its display goes away): destroy the application first.
inline std::unique_ptr<QApplication> ApplicationOnDisplay(const std::string& displayName) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("DISPLAY", displayName.c_str());
    return std::make_unique<QApplication>(TestArguments::Count(), TestArguments::Values());
}

}  // namespace nebulo::testing
