#pragma once
// The skinned dialog base of the main window: paints the client area from the skin picture,
// draws five status texts over it and owns the four bitmap buttons and their looks. The client
// area is a child widget below an optional menu bar, so that client coordinates (the skin's
// pixels) stay those of the controls whatever the menu bar's height.

#include <QDialog>
#include <QFont>
#include <QPixmap>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "monitor/StatusSlot.h"
#include "ui/CBitmapBtn.h"

class QMenuBar;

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
    static constexpr unsigned kStatusSlots = kStatusSlotCount;
    // The client area the skin gives.
    static constexpr int kClientWidth = 227;
    static constexpr int kClientHeight = 328;
    // Button windows: larger than their 85 x 22 faces, which sit at their top-left corner.
    static constexpr int kButtonWidth = 104;
    static constexpr int kButtonHeight = 32;

    explicit CSkinDialog(QWidget* parent = nullptr);

    // A button's place over the skin's button shape (client coordinates of the expanded window).
    static QRect ButtonPlace(int id);
    // The ticker strip's place for a client area of this size: 71 x 18 pixels, 4 in from its
    // right and bottom edges.
    static QRect TickerPlace(QSize client);

    // The skinned part of the initialisation: expanded, the client rectangle remembered, the
    // buttons' first faces. Returns true.
    virtual bool OnInitDialog();

    // The client area: the skin, the status texts and every control lie on it.
    QWidget& ClientArea() const { return *client_; }
    QSize ClientSize() const;
    // Sizes the window so that the client area below the menu bar has this size (a fixed size:
    // the user cannot resize the window).
    void SetClientSize(QSize size);
    // Puts the menu bar above the client area (the dialog takes it over); the window grows by
    // the menu bar's height.
    void SetMenuBar(QMenuBar* menu_bar);
    QMenuBar* MenuBar() const { return menuBar_; }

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
    // The rectangle the slot's text is drawn in (client coordinates), as computed at the last
    // size change of the client area.
    QRect TextRect(unsigned slot) const;
    // The status text font: face and points converted at a fixed 96 dots per inch.
    static QFont CreateTextFont(const char* face, int points, bool bold, bool italic);

protected:
    // A button was pressed; the main window routes the id to its command handler.
    virtual void OnCommand(int id) { (void)id; }
    void resizeEvent(QResizeEvent* event) override;

    bool expanded_ = true;
    int collapseHeight_px_ = 0;

private:
    class SkinClient;
    void PaintClient(QPaintEvent* event);
    void ComputeTextRects(int width, int height);
    int MenuBarHeight() const;
    // Places the menu bar and the client area in a window of this size.
    void LayOut(QSize window);

    std::array<std::string, kStatusSlots> texts_{};
    std::function<void(unsigned, const std::string&)> statusObserver_;
    std::array<QRect, kStatusSlots> textRects_{};
    std::optional<QFont> textFont_;
    QPixmap skin_;
    QWidget* client_ = nullptr;  // a SkinClient
    QMenuBar* menuBar_ = nullptr;
    CBitmapBtn* autoPlay_ = nullptr;
    CBitmapBtn* playHint_ = nullptr;
    CBitmapBtn* showHint_ = nullptr;
    CBitmapBtn* collapse_ = nullptr;
};

}  // namespace nebulo
