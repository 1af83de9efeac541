#pragma once
// The news ticker's strip: a small child of the main window over the status bar that shows the
// current round's messages, white on red, scrolling right to left by one character per paint
// and repainted every 150 ms.

#include <QTimer>
#include <QWidget>

#include <cstddef>
#include <string>

#include "ticker/StatusBarTicker.h"

class QFontMetrics;

namespace nebulo {

class TickerStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRepaintInterval_ms = 150;

    // Starts hidden; the caller places and shows it.
    TickerStrip(QWidget* parent, TickerColour text_colour, TickerColour back_colour);

    // The current round's text (8-bit). The scroll offset stays unless it lies past the end.
    void SetText(std::string text);
    const std::string& Text() const { return text_; }
    // What the latest paint drew.
    const std::string& DrawnText() const { return drawn_; }

    // How many leading characters of the text fit into width_px with the font.
    static std::size_t CharactersThatFit(const QFontMetrics& metrics, const QString& text, int width_px);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor textColour_;
    QColor backColour_;
    std::string text_;
    std::string drawn_;
    std::size_t offset_ = 0;
    QTimer repaintTimer_;
};

}  // namespace nebulo
