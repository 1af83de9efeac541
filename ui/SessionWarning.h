#pragma once
// Tells the user at start what the desktop session will not let Nebulo do: in a Wayland session
// an X11 program cannot see or click the windows of other (Wayland) programs.

#include <QString>

#include "platform/DesktopCapabilities.h"

class QWidget;

namespace nebulo {

// The warning for the session, empty when there is nothing to warn about.
QString SessionWarningText(const platform::DesktopCapabilities& capabilities);

// Shows the warning, if any, in a modal message box over the parent; returns when it is closed.
void WarnAboutSession(const platform::DesktopCapabilities& capabilities, QWidget* parent);

}  // namespace nebulo
