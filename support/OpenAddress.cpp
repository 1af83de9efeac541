#include "support/OpenAddress.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace nebulo::support {

bool OpenWebAddress(const std::string& address) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

bool OpenLocalFile(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

}  // namespace nebulo::support
