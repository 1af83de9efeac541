#pragma once
// The application object: opens the desktop, loads the settings, builds the program's parts
// and runs the main window until it closes.

namespace nebulo {

class CBaseTemplateApp {
public:
    // Returns the process exit code. Needs a QApplication to exist.
    int InitInstance();
};

}  // namespace nebulo
