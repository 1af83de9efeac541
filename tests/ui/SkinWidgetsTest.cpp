// The skinned dialog, its bitmap buttons, the picture panel, white transparency and the About
// box on Qt's offscreen platform, checked by the pixels they paint.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QFontInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include <string>
#include <utility>
#include <vector>

#include "res/PictureIds.h"
#include "res/Pictures.h"
#include "tests/helpers/QtTestApplication.h"
#include "ui/CAboutDlg.h"
#include "ui/CSkinDialog.h"
#include "ui/CTransBmp.h"
#include "ui/KibbitDisplay.h"

namespace nebulo {
namespace {

using namespace pictures;

QImage Grab(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Pixels of a's rectangle that differ from b's rectangle of the same size.
int Differences(const QImage& a, const QRect& inA, const QImage& b, QPoint inB) {
    int count = 0;
    for (int y = 0; y < inA.height(); ++y) {
        for (int x = 0; x < inA.width(); ++x) {
            const QRgb pa = a.pixel(inA.left() + x, inA.top() + y);
            const QRgb pb = b.pixel(inB.x() + x, inB.y() + y);
            if ((pa & 0xFFFFFFu) != (pb & 0xFFFFFFu)) ++count;
        }
    }
    return count;
}

int Differences(const QImage& a, const QRect& inA, const QImage& b) { return Differences(a, inA, b, inA.topLeft()); }

// A picture on pure white pasted over a background the way the panel should draw it.
void Paste(QImage& target, const QImage& picture, QPoint at) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if ((p & 0xFFFFFFu) != 0xFFFFFFu) target.setPixel(at.x() + x, at.y() + y, p);
        }
    }
}

const QPoint kFaceCorners[] = {{124, 242}, {19, 242}, {19, 271}, {124, 271}};
const int kButtonIds[] = {CSkinDialog::IDC_AUTOPLAY, CSkinDialog::IDC_SHOW_HINT, CSkinDialog::IDC_PLAY_HINT,
                          CSkinDialog::IDC_COLLAPSE};

// Constructed before the fixtures' members, which include widgets.
struct WithApplication {
    WithApplication() { testing::TestApplication(); }
};

struct SkinWidgetsTest : WithApplication, ::testing::Test {
    const QImage skin = LoadPicture(kSkin);
};

TEST_F(SkinWidgetsTest, TheWindowIsTheSkinWithTheFacesOnIt) {
    CSkinDialog dialog;
    ASSERT_EQ(dialog.size(), QSize(227, 328));
    const QImage shown = Grab(dialog);
    const FaceSet faces[] = {kAutoPlayFaces, kShowHintFaces, kPlayHintFaces, kCollapseFaces};
    QImage expected = skin.convertToFormat(QImage::Format_RGB32);
    for (int i = 0; i < 4; ++i) {
        const QImage face = LoadPicture(faces[i].normal);
        QPainter(&expected).drawImage(kFaceCorners[i], face);
        EXPECT_EQ(dialog.Control(kButtonIds[i])->geometry(), QRect(kFaceCorners[i], QSize(104, 32)));
    }
    EXPECT_EQ(Differences(shown, shown.rect(), expected), 0);
}

TEST_F(SkinWidgetsTest, CollapsedShowsTheSkinFromTheCollapseHeight) {
    CSkinDialog dialog;
    for (int id : kButtonIds) dialog.Control(id)->hide();
    dialog.SetCollapseHeight(232);
    dialog.SetExpanded(false);
    dialog.setFixedSize(227, 96);
    dialog.SetStatusText(kStatusLine, "Game Not Found", false);
    const QImage shown = Grab(dialog);
    // The status line follows the bottom edge; the statistics lie above the client area.
    EXPECT_EQ(dialog.TextRect(kStatusLine), QRect(QPoint(9, 74), QPoint(151, 90)));
    EXPECT_EQ(dialog.TextRect(kSpins), QRect(QPoint(9, -44), QPoint(110, -30)));
    EXPECT_EQ(Differences(shown, QRect(0, 0, 227, 70), skin, QPoint(0, 232)), 0);
    EXPECT_GT(Differences(shown, dialog.TextRect(kStatusLine), skin, QPoint(9, 232 + 74)), 0);
}

// White pixels a text left in a slot's row band, by column.
std::vector<int> TextColumns(const QImage& shown, const QImage& skin, int top, int bottom) {
    std::vector<int> columns;
    for (int x = 0; x < shown.width(); ++x) {
        for (int y = top; y <= bottom; ++y) {
            if (shown.pixel(x, y) != skin.pixel(x, y)) {
                columns.push_back(x);
                break;
            }
        }
    }
    return columns;
}

TEST_F(SkinWidgetsTest, TheStatusObserverHearsEachChangeOnce) {
    CSkinDialog dialog;
    std::vector<std::pair<unsigned, std::string>> heard;
    dialog.SetStatusObserver([&](unsigned slot, const std::string& text) { heard.emplace_back(slot, text); });
    dialog.SetStatusText(kSpins, "Spins: 1", true);
    dialog.SetStatusText(kSpins, "Spins: 1", true);  // the same text again: no change
    dialog.SetStatusText(kStatusLine, "Playing...", false);
    dialog.SetStatusText(7, "x", true);  // no such slot
    EXPECT_EQ(heard, (std::vector<std::pair<unsigned, std::string>>{{2, "Spins: 1"}, {0, "Playing..."}}));
}

TEST_F(SkinWidgetsTest, StatusTextsAreOneClippedLineInTheirSlots) {
    CSkinDialog dialog;
    for (int id : kButtonIds) dialog.Control(id)->hide();
    EXPECT_FALSE(dialog.SetStatusText(5, "x", true));
    EXPECT_TRUE(dialog.SetStatusText(kTokens, nullptr, true));
    EXPECT_EQ(dialog.StatusText(kTokens), "");

    // A long text is cut at the slot's right edge (x 151), without an ellipsis.
    dialog.SetStatusText(kStatusLine, std::string(40, 'W'), false);
    dialog.SetStatusText(kBest, "Best: 12", false);
    QImage shown = Grab(dialog);
    std::vector<int> columns = TextColumns(shown, skin.convertToFormat(QImage::Format_RGB32), 306, 322);
    ASSERT_FALSE(columns.empty());
    EXPECT_GE(columns.front(), 9);
    EXPECT_EQ(columns.back(), 151);
    // Text is white; nothing outside the slot rectangles changed.
    int white = 0;
    for (int x = 9; x < 152; ++x) {
        for (int y = 306; y < 323; ++y) white += qRed(shown.pixel(x, y)) > 200 && qBlue(shown.pixel(x, y)) > 200;
    }
    EXPECT_GT(white, 40);
    QImage outside = shown;
    QPainter(&outside).drawImage(dialog.TextRect(kStatusLine), skin, dialog.TextRect(kStatusLine));
    QPainter(&outside).drawImage(dialog.TextRect(kBest), skin, dialog.TextRect(kBest));
    EXPECT_EQ(Differences(outside, outside.rect(), skin.convertToFormat(QImage::Format_RGB32)), 0);

    // '&' is not shown: it underlines the next letter, so the text keeps its width.
    dialog.SetStatusText(kStatusLine, "Spins", false);
    columns = TextColumns(Grab(dialog), skin.convertToFormat(QImage::Format_RGB32), 306, 322);
    dialog.SetStatusText(kStatusLine, "&Spins", false);
    const QImage mnemonic = Grab(dialog);
    const std::vector<int> mnemonicColumns = TextColumns(mnemonic, skin.convertToFormat(QImage::Format_RGB32), 306, 322);
    ASSERT_FALSE(columns.empty());
    ASSERT_FALSE(mnemonicColumns.empty());
    EXPECT_EQ(mnemonicColumns.back(), columns.back());
}

TEST_F(SkinWidgetsTest, TextFontIsThirteenPixelArialMetric) {
    const QFont font = CSkinDialog::CreateTextFont("Arial", 10, false, false);
    EXPECT_EQ(font.pixelSize(), 13);
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_EQ(CSkinDialog::CreateTextFont("Arial", 9, true, true).pixelSize(), 12);
    // Without Arial, fontconfig gives its metric-compatible face (Debian's fonts-liberation).
    const QString family = QFontInfo(font).family();
    EXPECT_TRUE(family == "Arial" || family == "Liberation Sans") << family.toStdString();
}

TEST_F(SkinWidgetsTest, LooksFollowAutoPlayAndCollapse) {
    CSkinDialog dialog;
    CBitmapBtn& autoPlay = *dialog.Control(CSkinDialog::IDC_AUTOPLAY);
    CBitmapBtn& showHint = *dialog.Control(CSkinDialog::IDC_SHOW_HINT);
    CBitmapBtn& playHint = *dialog.Control(CSkinDialog::IDC_PLAY_HINT);
    dialog.SetAutoPlayLook(true);
    EXPECT_EQ(autoPlay.CurrentFace(), kStopFaces.normal);
    EXPECT_EQ(showHint.CurrentFace(), kShowHintFaces.disabled);
    EXPECT_EQ(playHint.CurrentFace(), kPlayHintFaces.disabled);
    // Idle again while collapsed: Show Hint stays disabled.
    dialog.SetExpanded(false);
    dialog.SetAutoPlayLook(false);
    EXPECT_EQ(autoPlay.CurrentFace(), kAutoPlayFaces.normal);
    EXPECT_FALSE(showHint.isEnabled());
    EXPECT_TRUE(playHint.isEnabled());
    dialog.SetCollapseLook(false);
    EXPECT_EQ(dialog.Control(CSkinDialog::IDC_COLLAPSE)->Faces().normal, kExpandFaces.normal);
    dialog.SetCollapseLook(true);
    EXPECT_EQ(dialog.Control(CSkinDialog::IDC_COLLAPSE)->Faces().normal, kCollapseFaces.normal);
}

// A button on an active window, driven by mouse events as the window system delivers them
// (a pressed button keeps receiving the moves outside it).
struct BitmapButtonTest : SkinWidgetsTest {
    QWidget window;
    CBitmapBtn* button = new CBitmapBtn(&window);
    int clicks = 0;

    void SetUp() override {
        window.resize(200, 100);
        button->setGeometry(10, 10, 104, 32);
        button->SetFaces(kAutoPlayFaces);
        button->PreSubclassWindow();
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
    }
    void Activate() {
        window.show();
        window.activateWindow();
        for (int i = 0; i < 200 && QApplication::activeWindow() != &window; ++i) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        ASSERT_EQ(QApplication::activeWindow(), &window);
    }
    void Send(QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        const Qt::MouseButton which = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), button->mapToGlobal(QPointF(at)), which, held, Qt::NoModifier);
        QApplication::sendEvent(button, &event);
    }
    // The face the button paints, compared with each face picture.
    int ShownFace() {
        const QImage shown = Grab(*button);
        for (int id : {kAutoPlayFaces.normal, kAutoPlayFaces.highlighted, kAutoPlayFaces.pressed, kAutoPlayFaces.disabled}) {
            if (Differences(shown, QRect(0, 0, kFaceWidth_px, kFaceHeight_px), LoadPicture(id), QPoint(0, 0)) == 0) return id;
        }
        return -1;
    }
};

TEST_F(BitmapButtonTest, HighlightFollowsThePointerOnlyInTheActiveProgram) {
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(button->toolTip().isEmpty());
    EXPECT_EQ(ShownFace(), kAutoPlayFaces.normal);

    Send(QEvent::MouseMove, {20, 10}, Qt::NoButton);
    EXPECT_EQ(ShownFace(), kAutoPlayFaces.normal) << "no active window yet";

    ASSERT_NO_FATAL_FAILURE(Activate());
    Send(QEvent::MouseMove, {20, 10}, Qt::NoButton);
    EXPECT_EQ(ShownFace(), kAutoPlayFaces.highlighted);
    button->setEnabled(false);
    EXPECT_EQ(ShownFace(), kAutoPlayFaces.highlighted) << "the highlight comes before disabled";
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(ShownFace(), kAutoPlayFaces.disabled);
    button->setEnabled(true);
    Send(QEvent::MouseMove, {20, 10}, Qt::NoButton);
    button->SetFaces(kAutoPlayFaces);
    EXPECT_FALSE(button->IsHighlighted()) << "new faces clear the highlight";
}

TEST_F(BitmapButtonTest, PressedThenDraggedOutAndBack) {
    ASSERT_NO_FATAL_FAILURE(Activate());
    Send(QEvent::MouseMove, {30, 12}, Qt::NoButton);
    Send(QEvent::MouseButtonPress, {30, 12}, Qt::LeftButton);
    EXPECT_EQ(ShownFace(), kAutoPlayFaces.pressed);
    Send(QEvent::MouseMove, {150, 12}, Qt::LeftButton);  // outside the button
    EXPECT_EQ(ShownFace(), kAutoPlayFaces.normal);
    EXPECT_FALSE(button->IsHighlighted());
    Send(QEvent::MouseMove, {30, 12}, Qt::LeftButton);  // back in, still held
    EXPECT_EQ(ShownFace(), kAutoPlayFaces.pressed);
    EXPECT_FALSE(button->IsHighlighted());
    Send(QEvent::MouseMove, {150, 12}, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, {150, 12}, Qt::NoButton);
    EXPECT_EQ(clicks, 0) << "released outside";
    Send(QEvent::MouseButtonPress, {30, 12}, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, {30, 12}, Qt::NoButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(BitmapButtonTest, ADefaultButtonStartsHighlighted) {
    CBitmapBtn defaultButton(&window);
    defaultButton.SetFaces(kStopFaces);
    defaultButton.setDefault(true);
    defaultButton.PreSubclassWindow();
    EXPECT_TRUE(defaultButton.IsHighlighted());
    EXPECT_EQ(defaultButton.CurrentFace(), kStopFaces.highlighted);
    EXPECT_FALSE(button->IsHighlighted());
}

TEST_F(SkinWidgetsTest, PureWhiteIsTransparentAndNearWhiteIsDrawn) {
    QImage picture(3, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 255, 255));
    picture.setPixel(1, 0, qRgb(254, 255, 255));
    picture.setPixel(2, 0, qRgb(200, 10, 20));
    const CTransBmp bitmap(picture);
    EXPECT_EQ(bitmap.GetSize(), QSize(3, 1));
    const QImage mask = bitmap.CreateMask();
    EXPECT_EQ(mask.pixelIndex(0, 0), 1);
    EXPECT_EQ(mask.pixelIndex(1, 0), 0);
    EXPECT_EQ(mask.pixelIndex(2, 0), 0);

    QImage canvas(5, 2, QImage::Format_RGB32);
    canvas.fill(qRgb(0, 0, 40));
    QPainter painter(&canvas);
    bitmap.DrawTransparent(painter, 1, 1);
    CTransBmp().DrawTransparent(painter, 0, 0);  // an empty picture draws nothing
    painter.end();
    EXPECT_EQ(canvas.pixel(1, 1), qRgb(0, 0, 40));
    EXPECT_EQ(canvas.pixel(2, 1), qRgb(254, 255, 255));
    EXPECT_EQ(canvas.pixel(3, 1), qRgb(200, 10, 20));
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(0, 0, 40));
}

struct DisplayPanelTest : SkinWidgetsTest {
    KibbitDisplay panel;
    void SetUp() override {
        panel.setGeometry(KibbitDisplay::kLeft, KibbitDisplay::kTop, KibbitDisplay::kWidth, KibbitDisplay::kHeight);
    }
    QImage Sky() const {
        return skin.copy(KibbitDisplay::kLeft, KibbitDisplay::kTop, KibbitDisplay::kWidth, KibbitDisplay::kHeight)
            .convertToFormat(QImage::Format_RGB32);
    }
    // The sky with the three pictures of one colour and optionally the marker.
    QImage Expected(bool gold, QPoint marker = {-1, -1}) const {
        QImage expected = Sky();
        Paste(expected, LoadPicture(gold ? kGoldFist : kGreyFist), {109, 63});
        Paste(expected, LoadPicture(gold ? kGoldBetOne : kGreyBetOne), {25, 92});
        Paste(expected, LoadPicture(gold ? kGoldBetMax : kGreyBetMax), {25, 118});
        if (marker.x() >= 0) Paste(expected, LoadPicture(kMarker), marker);
        return expected;
    }
    int Off(const QImage& expected) {
        const QImage shown = Grab(panel);
        return Differences(shown, shown.rect(), expected);
    }
};

TEST_F(DisplayPanelTest, GoldOrGreyFromTheBetButtons) {
    EXPECT_EQ(Off(Sky()), 0) << "before the first state: the sky only";
    const struct {
        const char* state;
        bool gold;
    } cases[] = {{"XXX0.", true}, {".XX0.", true}, {"X.X0.", false}, {"XX.0.", false}, {"X", false}, {"XX", false}};
    for (const auto& c : cases) {
        panel.SetState(c.state);
        EXPECT_EQ(Off(Expected(c.gold)), 0) << c.state;
    }
    panel.SetState(NoGameState());
    EXPECT_EQ(Off(Sky()), 0);
}

TEST_F(DisplayPanelTest, TheMarkerShowsInOnePaint) {
    panel.SetState("XXX3.");
    panel.ShowHint({MoveBetMax, MoveSpin});
    EXPECT_EQ(Off(Expected(true, {25, 106})), 0);
    EXPECT_EQ(Off(Expected(true)), 0) << "gone at the next paint";

    panel.ShowHint({MoveSpin});
    panel.ShowHint({});  // an empty list keeps the pending marker
    EXPECT_EQ(Off(Expected(true, {109, 51})), 0);

    panel.ShowHint({MoveBetOne});
    panel.ShowHint({MovePopup});  // a move without a picture clears it
    EXPECT_EQ(panel.PendingMarker(), QPoint(-1, -1));
    EXPECT_EQ(Off(Expected(true)), 0);

    // Not located: the marker waits for a game.
    panel.SetState(NoGameState());
    panel.ShowHint({MoveBetOne});
    EXPECT_EQ(Off(Sky()), 0);
    panel.SetState("X.X3.");
    EXPECT_EQ(Off(Expected(false, {25, 80})), 0);
    EXPECT_EQ(KibbitDisplay::HintPoint(250), QPoint(-1, -1));
}

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST_F(DisplayPanelTest, TheSameHintEveryLookIsPaintedOnce) {
    PaintCounter counter;
    panel.installEventFilter(&counter);
    panel.show();
    panel.SetState("XXX3.");
    panel.ShowHint({MoveSpin});
    QCoreApplication::processEvents();
    const int paints = counter.paints;
    ASSERT_GT(paints, 0);
    for (int look = 0; look < 3; ++look) {
        panel.SetState("XXX3.");
        panel.ShowHint({MoveSpin});
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(counter.paints, paints) << "the same picture painted again";
    panel.ShowHint({MoveBetOne});
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, paints + 1);
    panel.SetState("X.X3.");
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, paints + 2);
}

// Receives the addresses QDesktopServices would hand to the desktop's opener.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    std::vector<QString> urls;
public slots:
    void Record(const QUrl& url) { urls.push_back(url.toString()); }
};

TEST_F(SkinWidgetsTest, AboutBoxLinksOpenTheMakersPages) {
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "Record");
    CAboutDlg about;
    EXPECT_EQ(about.size(), QSize(356, 228));
    EXPECT_EQ(CAboutDlg::WebsiteArea(), QRect(212, 99, 134, 18));
    EXPECT_EQ(CAboutDlg::ContactArea(), QRect(11, 99, 165, 18));

    const auto click = [&about](QPoint at) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), about.mapToGlobal(QPointF(at)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&about, &press);
    };
    click(CAboutDlg::WebsiteArea().center());
    click(CAboutDlg::ContactArea().center() - QPoint(0, 14));  // the Contact caption above
    click(CAboutDlg::ContactArea().center());
    EXPECT_EQ(recorder.urls, (std::vector<QString>{"https://www.kelvane.com/", "https://www.kelvane.com/contact-support.php"}));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

    // The hand cursor over the link areas only.
    const auto move = [&about](QPoint at) {
        QMouseEvent event(QEvent::MouseMove, QPointF(at), about.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&about, &event);
    };
    move(CAboutDlg::WebsiteArea().center());
    EXPECT_EQ(about.cursor().shape(), Qt::PointingHandCursor);
    move({5, 5});
    EXPECT_EQ(about.cursor().shape(), Qt::ArrowCursor);

    // Link texts are blue and centred in their areas.
    const QImage shown = Grab(about);
    for (const QRect& area : {CAboutDlg::WebsiteArea(), CAboutDlg::ContactArea()}) {
        int left = area.right(), right = area.left(), blue = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb p = shown.pixel(x, y);
                if (qBlue(p) > 200 && qRed(p) < 120 && qGreen(p) < 120) {
                    ++blue;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        EXPECT_GT(blue, 30);
        EXPECT_LE(std::abs((left + right) / 2 - area.center().x()), 2) << left << ".." << right;
    }
}

}  // namespace
}  // namespace nebulo

#include "SkinWidgetsTest.moc"
