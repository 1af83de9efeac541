#pragma once
// The skinned dialog base of the main window: five status text slots drawn over the client
// area, the four command buttons and the AutoPlay look. For now the skin is a plain fill and the
// buttons are ordinary push buttons showing their face as text.

#include <QDialog>

#include <array>
#include <string>

class QPushButton;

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

    explicit CSkinDialog(QWidget* parent = nullptr);

    // Stores a status text (8-bit); with invalidate, repaints the slot's rectangle. A slot
    // above 4 returns false and changes nothing.
    bool SetStatusText(unsigned slot, const std::string& text, bool invalidate);
    const std::string& StatusText(unsigned slot) const;
    // Running: the AutoPlay button shows STOP and both hint buttons are disabled. Not running:
    // the AutoPlay face comes back, Play Hint is enabled, Show Hint when the window is expanded.
    virtual void SetAutoPlayLook(bool running);
    // The button with a control id, nullptr for any other id.
    QPushButton* Control(int id) const;
    bool IsExpanded() const { return expanded_; }

    // A slot's rectangle in client coordinates for a client area of the given size.
    static QRect StatusRect(unsigned slot, int width, int height);

protected:
    // A button was pressed; the main window routes the id to its command handler.
    virtual void OnCommand(int id) { (void)id; }
    void paintEvent(QPaintEvent* event) override;

    bool expanded_ = true;

private:
    std::array<std::string, kStatusSlots> texts_{};
    QPushButton* autoPlay_ = nullptr;
    QPushButton* showHint_ = nullptr;
    QPushButton* playHint_ = nullptr;
    QPushButton* collapse_ = nullptr;
};

}  // namespace nebulo
