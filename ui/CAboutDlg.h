#pragma once
// The About box: the program icon, name and version, the ownership notice, two links drawn by
// the dialog itself (the maker's support e-mail address and web site, each opening a page of
// the maker's site in the desktop's browser) and two notices in small print.

#include <QDialog>
#include <QRect>

namespace nebulo {

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    // The link areas in client coordinates: a click inside opens the link.
    static QRect WebsiteArea();
    static QRect ContactArea();
    // The addresses the two links open.
    static QString WebsiteUrl();
    static QString ContactUrl();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace nebulo
