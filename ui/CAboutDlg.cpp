#include "ui/CAboutDlg.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

#include <string_view>

#include "res/Pictures.h"
#include "support/core/SiteAddresses.h"
#include "ui/DialogUnits.h"

namespace nebulo {

namespace {

const char* const kTitle = "About Nebulo";
const char* const kNameAndVersion = "Nebulo 2.2 - Pogo version";
const char* const kOwnership = "Copyright (C) 2007-2011 Kelvane.\nAll rights reserved.";
const char* const kLegalWarning =
    "Warning: this program is protected by copyright law. Unauthorized reproduction or "
    "distribution of this program, or of any part of it, may result in severe civil and "
    "criminal penalties, and will be prosecuted.";
const char* const kTrademarks =
    "Pogo is a registered trademark of Electronic Arts, Yahoo! of Yahoo!, Facebook of Facebook, "
    "and MSN and MSN Zone of Microsoft. These and any other marks are used for identification "
    "only. Kelvane is not affiliated with any of these entities.";

// The dialog's own font, and the small print of the two notices.
constexpr int kDialogFont_px = 11;
constexpr int kSmallFont_px = 9;
const QColor kLinkBlue(0, 0, 255);

QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

QFont DialogFont(int pixelSize) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    return font;
}

QLabel* AddLabel(QWidget* parent, const QString& text, const QRect& where, Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(where);
    label->setAlignment(alignment);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* AddNotice(QWidget* parent, const char* text, const QRect& where) {
    QLabel* notice = AddLabel(parent, QString::fromLatin1(text), where, Qt::AlignHCenter | Qt::AlignTop);
    notice->setFont(DialogFont(kSmallFont_px));
    notice->setWordWrap(true);
    notice->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return notice;
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromLatin1(kTitle));
    // Caption and close box only: no minimise or maximise box, no sizing border.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(DialogFont(kDialogFont_px));
    setFixedSize(DialogUnitsToPixelsX(237), DialogUnitsToPixelsY(140));
    // The links follow the pointer without a button held.
    setMouseTracking(true);

    auto* icon = new QLabel(this);
    icon->setPixmap(ProgramIcon().pixmap(32, 32));
    icon->setGeometry(DialogUnitsToPixels(11, 17, 20, 20));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    AddLabel(this, QString::fromLatin1(kNameAndVersion), DialogUnitsToPixels(40, 10, 119, 8), Qt::AlignLeft | Qt::AlignTop);
    AddLabel(this, QString::fromLatin1(kOwnership), DialogUnitsToPixels(40, 25, 181, 25), Qt::AlignLeft | Qt::AlignTop);
    AddLabel(this, QStringLiteral("Contact"), DialogUnitsToPixels(9, 51, 88, 8), Qt::AlignHCenter | Qt::AlignTop);
    AddLabel(this, QStringLiteral("Website"), DialogUnitsToPixels(137, 51, 88, 8), Qt::AlignHCenter | Qt::AlignTop);
    AddNotice(this, kLegalWarning, DialogUnitsToPixels(7, 74, 223, 24));
    AddNotice(this, kTrademarks, DialogUnitsToPixels(7, 99, 223, 37));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(DialogUnitsToPixels(180, 7, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

QRect CAboutDlg::WebsiteArea() { return DialogUnitsToPixels(141, 61, 89, 11); }
QRect CAboutDlg::ContactArea() { return DialogUnitsToPixels(7, 61, 110, 11); }

QString CAboutDlg::WebsiteUrl() { return QString::fromStdString(site::MakerPageAddress("/")); }

QString CAboutDlg::ContactUrl() { return QString::fromStdString(site::MakerPageAddress(site::kContactPath)); }

void CAboutDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(kLinkBlue);
    // Centred at the top of each area, clipped to it.
    painter.drawText(WebsiteArea(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, Latin1(site::kMakerHost));
    painter.drawText(ContactArea(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                     Latin1(site::kMakerSupportEmail));
}

void CAboutDlg::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (WebsiteArea().contains(at) || ContactArea().contains(at)) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
    QDialog::mouseMoveEvent(event);
}

void CAboutDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        // The dialog stays open; a link that cannot be opened is left alone.
        if (WebsiteArea().contains(at)) QDesktopServices::openUrl(QUrl(WebsiteUrl()));
        if (ContactArea().contains(at)) QDesktopServices::openUrl(QUrl(ContactUrl()));
    }
    QDialog::mousePressEvent(event);
}

}  // namespace nebulo
