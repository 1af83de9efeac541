#include "support/BugReportWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include "platform/x11/WindowClassHint.h"
#include "support/OpenAddress.h"
#include "support/core/SiteAddresses.h"

namespace nebulo::support {
namespace {

constexpr const char* kIntro =
    "This report tells the maker what Nebulo sees on your desktop right now. It stays on this "
    "computer: copy it or save it, then send it yourself through the contact page.\n"
    "It lists the titles of your open windows. Change or remove anything you would rather not "
    "share before you copy or save it. Nebulo stops watching the game while this window is open.";

// The instance part of WM_CLASS as the toolkit writes it for every other window: the
// RESOURCE_NAME variable, else the base name of argv[0].
QByteArray InstanceName() {
    const QByteArray fromEnvironment = qgetenv("RESOURCE_NAME");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.isEmpty()) return QByteArrayLiteral("nebulo");
    return QFileInfo(arguments.front()).fileName().toLocal8Bit();
}

}  // namespace

BugReportWindow::BugReportWindow(const std::string& report_text, QWidget* owner)
    : QDialog(owner), text_(new QPlainTextEdit(this)), notice_(new QLabel(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromLatin1(kTitle));
    setModal(false);

    auto* intro = new QLabel(QString::fromLatin1(kIntro), this);
    intro->setWordWrap(true);

    text_->setPlainText(QString::fromStdString(report_text));
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    auto* copy = new QPushButton(tr("&Copy to Clipboard"), this);
    auto* save = new QPushButton(tr("&Save to File..."), this);
    auto* contact = new QPushButton(tr("&Open Contact Page"), this);
    auto* close = new QPushButton(tr("Close"), this);
    connect(copy, &QPushButton::clicked, this, &BugReportWindow::CopyToClipboard);
    connect(save, &QPushButton::clicked, this, &BugReportWindow::ChooseFileAndSave);
    connect(contact, &QPushButton::clicked, this, &BugReportWindow::OpenContactPage);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy);
    buttons->addWidget(save);
    buttons->addWidget(contact);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(text_, 1);
    layout->addWidget(notice_);
    layout->addLayout(buttons);
    resize(720, 560);

    // Creates the native window now, so that it carries its class from the start.
    winId();
}

QString BugReportWindow::ReportText() const { return text_->toPlainText(); }

QString BugReportWindow::Notice() const { return notice_->text(); }

bool BugReportWindow::SaveTo(const QString& path, QString* error) {
    QSaveFile file(path);
    const QByteArray bytes = ReportText().toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error != nullptr) *error = file.errorString();
        return false;
    }
    return true;
}

void BugReportWindow::CopyToClipboard() {
    QGuiApplication::clipboard()->setText(ReportText());
    notice_->setText(tr("Copied to the clipboard."));
}

void BugReportWindow::OpenContactPage() { OpenWebAddress(site::MakerPageAddress(site::kContactPath)); }

void BugReportWindow::ChooseFileAndSave() {
    const QString suggested =
        QDir::home().filePath(QStringLiteral("nebulo-bug-report-%1.txt")
                                  .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    const QString path = QFileDialog::getSaveFileName(this, tr("Save Bug Report"), suggested,
                                                      tr("Text files (*.txt);;All files (*)"));
    if (path.isEmpty()) return;
    QString error;
    if (SaveTo(path, &error)) {
        notice_->setText(tr("Saved to %1.").arg(QDir::toNativeSeparators(path)));
    } else {
        notice_->setText(tr("Could not save to %1: %2").arg(QDir::toNativeSeparators(path), error));
    }
}

bool BugReportWindow::event(QEvent* event) {
    if (event->type() == QEvent::WinIdChange) ApplyWindowClass();
    return QDialog::event(event);
}

void BugReportWindow::ApplyWindowClass() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || internalWinId() == 0) return;  // not on an X11 display
    platform::x11::SetWindowClass(x11->connection(), static_cast<std::uint32_t>(internalWinId()),
                                  InstanceName().toStdString(), kWindowClass);
}

}  // namespace nebulo::support
