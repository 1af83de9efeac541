#pragma once
// The "Send Bug Report" window: shows the report, lets the user edit it, copy it to the
// clipboard or save it to a file, and opens the maker's contact page. Nothing is sent from
// here. Its X11 class is libBRDlg, by which the monitor loop knows to pause while it is open.

#include <QDialog>
#include <QString>

#include <string>

class QLabel;
class QPlainTextEdit;

namespace nebulo::support {

class BugReportWindow final : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Send Bug Report";
    static constexpr const char* kWindowClass = "libBRDlg";

    // owner: the window it stays in front of (the program's main window), or none.
    explicit BugReportWindow(const std::string& report_text, QWidget* owner = nullptr);

    // The report as the user may have edited it.
    QString ReportText() const;
    // Writes the report as UTF-8; on failure false with the reason in *error.
    bool SaveTo(const QString& path, QString* error);
    void CopyToClipboard();
    void OpenContactPage();
    // The last note shown under the report ("Copied ...", "Saved ...", an error).
    QString Notice() const;

protected:
    // Gives every native window the widget gets its own class before the window is mapped.
    bool event(QEvent* event) override;

private:
    void ChooseFileAndSave();
    void ApplyWindowClass();

    QPlainTextEdit* text_;
    QLabel* notice_;
};

}  // namespace nebulo::support
