#pragma once
// The user guide in a window of the program's own, from the copy built into the program: for
// when the guide's file is missing or no viewer for it can be started.

#include <QTextBrowser>

namespace nebulo::support {

class UserGuideViewer final : public QTextBrowser {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Nebulo User Guide";
    // The built-in copy's resource path.
    static constexpr const char* kResource = ":/nebulo/nebulo-guide.html";

    explicit UserGuideViewer(QWidget* owner = nullptr);
};

}  // namespace nebulo::support
