#include "ui/CSkinDialog.h"

#include <QPainter>
#include <QPushButton>

#include "ui/DialogControls.h"

namespace nebulo {

namespace {

constexpr int kButtonWidth = 104;
constexpr int kButtonHeight = 32;
const char* const kAutoPlayFace = "AutoPlay";
const char* const kStopFace = "STOP";

}  // namespace

CSkinDialog::CSkinDialog(QWidget* parent) : QDialog(parent) {
    setFixedSize(kClientWidth, kClientHeight);
    auto makeButton = [this](int id, const char* text, int x, int y) {
        auto* button = new QPushButton(QString::fromLatin1(text), this);
        button->setGeometry(x, y, kButtonWidth, kButtonHeight);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
        SetControlId(*button, id);
        return button;
    };
    // Window (client) coordinates of the skin's button shapes.
    showHint_ = makeButton(IDC_SHOW_HINT, "Show Hint", 19, 242);
    playHint_ = makeButton(IDC_PLAY_HINT, "Play Hint", 19, 271);
    autoPlay_ = makeButton(IDC_AUTOPLAY, kAutoPlayFace, 124, 242);
    collapse_ = makeButton(IDC_COLLAPSE, "Collapse", 124, 271);
    // 71 x 18 pixels, 4 in from the client area's right and bottom edges.
    auto* tickerPlace = new QWidget(this);
    tickerPlace->setGeometry(kClientWidth - 75, kClientHeight - 22, 71, 18);
    tickerPlace->hide();
    SetControlId(*tickerPlace, IDC_TICKER);
}

bool CSkinDialog::SetStatusText(unsigned slot, const std::string& text, bool invalidate) {
    if (slot >= kStatusSlots) return false;
    texts_[slot] = text;
    if (invalidate) update(StatusRect(slot, width(), height()));
    return true;
}

const std::string& CSkinDialog::StatusText(unsigned slot) const {
    static const std::string kNone;
    return slot < kStatusSlots ? texts_[slot] : kNone;
}

void CSkinDialog::SetAutoPlayLook(bool running) {
    autoPlay_->setText(QString::fromLatin1(running ? kStopFace : kAutoPlayFace));
    showHint_->setEnabled(!running && expanded_);
    playHint_->setEnabled(!running);
    update();
}

QPushButton* CSkinDialog::Control(int id) const {
    switch (id) {
        case IDC_AUTOPLAY: return autoPlay_;
        case IDC_SHOW_HINT: return showHint_;
        case IDC_PLAY_HINT: return playHint_;
        case IDC_COLLAPSE: return collapse_;
        default: return nullptr;
    }
}

QRect CSkinDialog::StatusRect(unsigned slot, int width, int height) {
    // Left, top, right (exclusive), bottom (exclusive) from the client width and height.
    int l = 0, t = 0, r = 0, b = 0;
    switch (slot) {
        case 0: l = 9; t = height - 22; r = width - 75; b = height - 5; break;
        case 1: l = width - 59; t = height - 22; r = width; b = height - 5; break;
        case 2: l = width - 218; t = height - 140; r = width - 116; b = height - 125; break;
        case 3: l = width - 83; t = height - 140; r = width - 5; b = height - 125; break;
        case 4: l = width - 218; t = height - 122; r = width - 5; b = height - 107; break;
        default: return QRect();
    }
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

void CSkinDialog::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(40, 40, 60));
    painter.setPen(Qt::white);
    for (unsigned slot = 0; slot < kStatusSlots; ++slot) {
        painter.drawText(StatusRect(slot, width(), height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         QString::fromLatin1(texts_[slot].c_str()));
    }
}

}  // namespace nebulo
