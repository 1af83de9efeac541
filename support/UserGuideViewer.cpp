#include "support/UserGuideViewer.h"

#include <QUrl>

namespace nebulo::support {

UserGuideViewer::UserGuideViewer(QWidget* owner) : QTextBrowser(owner) {
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromLatin1(kTitle));
    // Links to web pages go to the user's browser; links within the guide stay here.
    setOpenExternalLinks(true);
    setSource(QUrl(QStringLiteral("qrc") + QString::fromLatin1(kResource)));
    resize(760, 640);
}

}  // namespace nebulo::support
