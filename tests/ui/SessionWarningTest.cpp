// The Wayland warning appears in a message box at start, and nothing appears otherwise.

#include "ui/SessionWarning.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include "tests/helpers/QtTestApplication.h"

namespace nebulo::testing {
namespace {

// Runs WarnAboutSession and returns the text of the message box it showed ("" for none).
QString ShownWarning(const platform::DesktopCapabilities& capabilities) {
    TestApplication();
    QString shown;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    probe.start(10);
    WarnAboutSession(capabilities, nullptr);
    return shown;
}

TEST(SessionWarning, AWaylandSessionIsToldInAMessageBox) {
    const QString shown = ShownWarning({.waylandSession = true});
    EXPECT_TRUE(shown.contains(QStringLiteral("Wayland"))) << shown.toStdString();
    EXPECT_EQ(shown, SessionWarningText({.waylandSession = true}));
}

TEST(SessionWarning, AnX11SessionShowsNothing) {
    EXPECT_TRUE(ShownWarning({.sharedMemoryCapture = true, .windowManager = true}).isEmpty());
    EXPECT_TRUE(SessionWarningText({}).isEmpty());
}

}  // namespace
}  // namespace nebulo::testing
