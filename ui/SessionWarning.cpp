#include "ui/SessionWarning.h"

#include <QMessageBox>

namespace nebulo {

QString SessionWarningText(const platform::DesktopCapabilities& capabilities) {
    if (!capabilities.waylandSession) return {};
    return QStringLiteral(
        "This is a Wayland session. Nebulo sees and clicks only the windows of X11 programs "
        "(XWayland), so it may not find your game.\n\n"
        "Run the browser under X11, or log in to an X11 session.");
}

void WarnAboutSession(const platform::DesktopCapabilities& capabilities, QWidget* parent) {
    const QString text = SessionWarningText(capabilities);
    if (text.isEmpty()) return;
    QMessageBox::warning(parent, QStringLiteral("Nebulo"), text);
}

}  // namespace nebulo
