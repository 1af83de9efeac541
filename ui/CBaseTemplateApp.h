#pragma once
// The application object: opens the desktop, builds the program's parts with the support
// module behind the menus, and runs the main window until it closes.

namespace nebulo {

class CBaseTemplateApp {
public:
    // Returns the process exit code. Needs a QApplication to exist.
    int InitInstance();
};

}  // namespace nebulo
