#include "ui/CSkinDialog.h"

#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <utility>

#include "res/PictureIds.h"
#include "res/Pictures.h"

#include "ui/DialogControls.h"

namespace nebulo {

namespace {

// What the window shows if the skin did not load: the button plate's colour.
const QColor kPlateColour(102, 102, 153);
constexpr int kTextPoints = 10;
constexpr int kScreenDpi = 96;

}  // namespace

// The client area's widget: the dialog paints it.
class CSkinDialog::SkinClient : public QWidget {
public:
    explicit SkinClient(CSkinDialog& dialog) : QWidget(&dialog), dialog_(dialog) {
        // The skin covers the whole client area: nothing to erase first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override { dialog_.PaintClient(event); }

private:
    CSkinDialog& dialog_;
};

CSkinDialog::CSkinDialog(QWidget* parent)
    : QDialog(parent), skin_(QPixmap::fromImage(LoadPicture(pictures::kSkin))), client_(new SkinClient(*this)) {
    SetClientSize(QSize(kClientWidth, kClientHeight));
    auto makeButton = [this](int id, const char* text, const pictures::FaceSet& faces) {
        auto* button = new CBitmapBtn(client_);
        button->setText(QString::fromLatin1(text));
        button->setGeometry(ButtonPlace(id));
        button->SetFaces(faces);
        button->PreSubclassWindow();
        connect(button, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
        SetControlId(*button, id);
        return button;
    };
    // The button windows overlap by three rows, so the lower row is made last and lies on top:
    // each face takes every click on it.
    showHint_ = makeButton(IDC_SHOW_HINT, "Show Hint", pictures::kShowHintFaces);
    autoPlay_ = makeButton(IDC_AUTOPLAY, "AutoPlay", pictures::kAutoPlayFaces);
    playHint_ = makeButton(IDC_PLAY_HINT, "Play Hint", pictures::kPlayHintFaces);
    collapse_ = makeButton(IDC_COLLAPSE, "Collapse", pictures::kCollapseFaces);
    auto* tickerPlace = new QWidget(client_);
    tickerPlace->setGeometry(TickerPlace(QSize(kClientWidth, kClientHeight)));
    tickerPlace->hide();
    SetControlId(*tickerPlace, IDC_TICKER);
}

bool CSkinDialog::OnInitDialog() {
    SetExpanded(true);
    ComputeTextRects(ClientSize().width(), ClientSize().height());
    autoPlay_->SetFaces(pictures::kAutoPlayFaces);
    playHint_->SetFaces(pictures::kPlayHintFaces);
    showHint_->SetFaces(pictures::kShowHintFaces);
    collapse_->SetFaces(pictures::kCollapseFaces);
    return true;
}

QRect CSkinDialog::ButtonPlace(int id) {
    const QPoint topLeft = id == IDC_SHOW_HINT  ? QPoint(19, 242)
                           : id == IDC_PLAY_HINT ? QPoint(19, 271)
                           : id == IDC_AUTOPLAY  ? QPoint(124, 242)
                                                 : QPoint(124, 271);
    return QRect(topLeft, QSize(kButtonWidth, kButtonHeight));
}

QRect CSkinDialog::TickerPlace(QSize client) {
    return QRect(client.width() - 75, client.height() - 22, 71, 18);
}

QSize CSkinDialog::ClientSize() const { return client_->size(); }

int CSkinDialog::MenuBarHeight() const { return menuBar_ != nullptr ? menuBar_->sizeHint().height() : 0; }

void CSkinDialog::SetClientSize(QSize size) {
    setFixedSize(size.width(), MenuBarHeight() + size.height());
    // A hidden window gets its resize event only when shown; its children are placed now.
    LayOut(this->size());
}

void CSkinDialog::LayOut(QSize window) {
    // The menu bar across the top, the client area below it.
    const int menuHeight = MenuBarHeight();
    if (menuBar_ != nullptr) menuBar_->setGeometry(0, 0, window.width(), menuHeight);
    client_->setGeometry(0, menuHeight, window.width(), std::max(0, window.height() - menuHeight));
    // The status texts follow the client area; a minimised window may report no height, and
    // its rectangles stay as they were.
    if (client_->height() > 0) ComputeTextRects(client_->width(), client_->height());
}

void CSkinDialog::SetMenuBar(QMenuBar* menu_bar) {
    const QSize client = ClientSize();
    menuBar_ = menu_bar;
    if (menuBar_ != nullptr) {
        menuBar_->setParent(this);
        menuBar_->show();
    }
    SetClientSize(client);
}

void CSkinDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    LayOut(event->size());
}

bool CSkinDialog::SetStatusText(unsigned slot, const std::string& text, bool invalidate) {
    if (slot >= kStatusSlots) return false;
    const bool changed = texts_[slot] != text;
    texts_[slot] = text;
    if (changed && statusObserver_) statusObserver_(slot, text);
    if (invalidate) client_->update(textRects_[slot]);
    return true;
}

bool CSkinDialog::SetStatusText(unsigned slot, const char* text, bool invalidate) {
    return SetStatusText(slot, std::string(text != nullptr ? text : ""), invalidate);
}

void CSkinDialog::SetStatusObserver(std::function<void(unsigned, const std::string&)> observer) {
    statusObserver_ = std::move(observer);
}

const std::string& CSkinDialog::StatusText(unsigned slot) const {
    static const std::string kNone;
    return slot < kStatusSlots ? texts_[slot] : kNone;
}

void CSkinDialog::SetAutoPlayLook(bool running) {
    autoPlay_->SetFaces(running ? pictures::kStopFaces : pictures::kAutoPlayFaces);
    showHint_->setEnabled(!running && expanded_);
    playHint_->setEnabled(!running);
    client_->update();
}

void CSkinDialog::SetCollapseLook(bool expanded) {
    collapse_->SetFaces(expanded ? pictures::kCollapseFaces : pictures::kExpandFaces);
    client_->update();
}

CBitmapBtn* CSkinDialog::Control(int id) const {
    switch (id) {
        case IDC_AUTOPLAY: return autoPlay_;
        case IDC_SHOW_HINT: return showHint_;
        case IDC_PLAY_HINT: return playHint_;
        case IDC_COLLAPSE: return collapse_;
        default: return nullptr;
    }
}

void CSkinDialog::SetExpanded(bool expanded) {
    expanded_ = expanded;
    client_->update();
}

void CSkinDialog::SetCollapseHeight(int rows_px) {
    collapseHeight_px_ = rows_px;
    client_->update();
}

QRect CSkinDialog::StatusRect(unsigned slot, int width, int height) {
    // Left, top, right (exclusive), bottom (exclusive) from the client width and height.
    int l = 0, t = 0, r = 0, b = 0;
    switch (slot) {
        case kStatusLine: l = 9; t = height - 22; r = width - 75; b = height - 5; break;
        case kClock: l = width - 59; t = height - 22; r = width; b = height - 5; break;
        case kSpins: l = width - 218; t = height - 140; r = width - 116; b = height - 125; break;
        case kBest: l = width - 83; t = height - 140; r = width - 5; b = height - 125; break;
        case kTokens: l = width - 218; t = height - 122; r = width - 5; b = height - 107; break;
        default: return QRect();
    }
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

QRect CSkinDialog::TextRect(unsigned slot) const { return slot < kStatusSlots ? textRects_[slot] : QRect(); }

void CSkinDialog::ComputeTextRects(int width, int height) {
    for (unsigned slot = 0; slot < kStatusSlots; ++slot) textRects_[slot] = StatusRect(slot, width, height);
}

QFont CSkinDialog::CreateTextFont(const char* face, int points, bool bold, bool italic) {
    QFont font(QString::fromLatin1(face));
    // Character height in pixels at 96 dots per inch, whatever the screen reports.
    font.setPixelSize(static_cast<int>(std::lround(points * kScreenDpi / 72.0)));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    return font;
}

void CSkinDialog::PaintClient(QPaintEvent* /*event*/) {
    QPainter painter(client_);
    if (skin_.isNull()) {
        painter.fillRect(client_->rect(), kPlateColour);
    } else {
        const int sourceTop = expanded_ ? 0 : collapseHeight_px_;
        painter.drawPixmap(0, 0, skin_, 0, sourceTop, client_->width(), client_->height());
    }
    if (!textFont_) textFont_ = CreateTextFont("Arial", kTextPoints, false, false);
    painter.setFont(*textFont_);
    painter.setPen(Qt::white);
    for (unsigned slot = 0; slot < kStatusSlots; ++slot) {
        if (texts_[slot].empty()) continue;
        // One line, left and top, clipped to the rectangle; '&' underlines the next letter.
        painter.drawText(textRects_[slot], Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic,
                         QString::fromLatin1(texts_[slot].c_str(), static_cast<int>(texts_[slot].size())));
    }
}

}  // namespace nebulo
