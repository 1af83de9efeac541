#pragma once
// The skinned dialog base of the main window: paints the client area from the skin picture,
// draws five status texts over it and owns the four bitmap buttons and their looks.

#include <QDialog>
#include <QFont>
#include <QPixmap>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "ui/CBitmapBtn.h"

namespace nebulo {

class CSkinDialog : public QDialog {
    Q_OBJECT
public:
    // Control ids of the main window's buttons.
    static constexpr int IDC_AUTOPLAY = 1003;
    static constexpr int IDC_SHOW_HINT = 1004;
    static constexpr int IDC_PLAY_HINT = 1005;
    static constexpr int IDC_COLLAPSE = 1006;
    // A hidden static control that marks where the news ticker's strip goes.
    static constexpr int IDC_TICKER = 1010;
    static constexpr unsigned kStatusSlots = 5;
    // The client area the skin gives.
    static constexpr int kClientWidth = 227;
    static constexpr int kClientHeight = 328;
    // Button windows: larger than their 85 x 22 faces, which sit at their top-left corner.
    static constexpr int kButtonWidth = 104;
    static constexpr int kButtonHeight = 32;

    explicit CSkinDialog(QWidget* parent = nullptr);

    // Stores a status text (8-bit, no text stores an empty one); with invalidate, repaints the
    // slot's rectangle. A slot above 4 returns false and changes nothing.
    bool SetStatusText(unsigned slot, const std::string& text, bool invalidate);
    bool SetStatusText(unsigned slot, const char* text, bool invalidate);
    const std::string& StatusText(unsigned slot) const;
    // Called with the slot and the new text whenever a status text changes (one observer).
    void SetStatusObserver(std::function<void(unsigned slot, const std::string& text)> observer);
    // Running: the AutoPlay button shows STOP and both hint buttons are disabled. Not running:
    // the AUTOPLAY faces come back, Play Hint is enabled, Show Hint when the window is expanded.
    virtual void SetAutoPlayLook(bool running);
    // The Collapse button shows COLLAPSE while the window is expanded, EXPAND otherwise.
    virtual void SetCollapseLook(bool expanded);
    // The button with a control id, nullptr for any other id.
    CBitmapBtn* Control(int id) const;

    // Expanded: the skin is shown from its first row; collapsed: from the collapse height on.
    bool IsExpanded() const { return expanded_; }
    void SetExpanded(bool expanded);
    int CollapseHeight() const { return collapseHeight_px_; }
    void SetCollapseHeight(int rows_px);

    // A slot's rectangle in client coordinates for a client area of the given size.
    static QRect StatusRect(unsigned slot, int width, int height);
    // The rectangle the slot's text is drawn in, as computed at the last size change.
    QRect TextRect(unsigned slot) const;
    // The status text font: face and points converted at a fixed 96 dots per inch.
    static QFont CreateTextFont(const char* face, int points, bool bold, bool italic);

protected:
    // A button was pressed; the main window routes the id to its command handler.
    virtual void OnCommand(int id) { (void)id; }
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    bool expanded_ = true;
    int collapseHeight_px_ = 0;

private:
    void ComputeTextRects(int width, int height);

    std::array<std::string, kStatusSlots> texts_{};
    std::function<void(unsigned, const std::string&)> statusObserver_;
    std::array<QRect, kStatusSlots> textRects_{};
    std::optional<QFont> textFont_;
    QPixmap skin_;
    CBitmapBtn* autoPlay_ = nullptr;
    CBitmapBtn* playHint_ = nullptr;
    CBitmapBtn* showHint_ = nullptr;
    CBitmapBtn* collapse_ = nullptr;
};

}  // namespace nebulo
