// The options dialog on Qt's offscreen platform: its layout, what it shows on opening, the
// rules between its controls, and what OK, Cancel and Default leave in the settings file.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QKeyEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "res/PictureIds.h"
#include "res/Pictures.h"
#include "settings/SettingsFile.h"
#include "sound/WavePlayer.h"
#include "tests/helpers/QtTestApplication.h"
#include "tests/helpers/TempFolder.h"
#include "tests/helpers/TestFiles.h"
#include "ui/CProgramOptions.h"

namespace nebulo {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;
using D = CProgramOptions;

constexpr int kUnread = -1000;  // a value no key of the file holds

class ProgramOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { testing::TestApplication(); }

    std::unique_ptr<CProgramOptions> Open() {
        return std::make_unique<CProgramOptions>(settings, player, SoundButtonIcons{LoadIcon(pictures::kPlayIcon), LoadIcon(pictures::kFolderIcon)},
                                                 CConfig(IniPath()), folder.Path());
    }
    std::string IniPath() const { return folder.File("Kelvane.ini"); }
    // A value as the file holds it, without the fix-ups of loading.
    int FileInt(const char* section, const char* key) const {
        return CConfig(IniPath()).GetInt(section, key, kUnread);
    }
    std::string FileString(const char* section, const char* key) const {
        return CConfig(IniPath()).GetString(section, key, "<missing>");
    }

    TempFolder folder;
    ProgramSettings settings;
    WavePlayer player;
};

template <typename T>
T* Get(const CProgramOptions& dialog, int id) {
    T* control = qobject_cast<T*>(dialog.Control(id));
    EXPECT_NE(control, nullptr) << "control " << id;
    return control;
}

QComboBox* List(const CProgramOptions& d, int id) { return Get<QComboBox>(d, id); }
QCheckBox* Check(const CProgramOptions& d, int id) { return Get<QCheckBox>(d, id); }
QString SpeedCaption(const CProgramOptions& d) { return Get<QGroupBox>(d, D::IDC_SPEED_GROUP)->title(); }

// A key pressed and released on a control, as the keyboard delivers it.
void PressKey(QWidget* control, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(control, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(control, &release);
}

// Letters and digits typed into a control.
void Type(QWidget* control, const QString& text) {
    for (QChar c : text) PressKey(control, c.toUpper().unicode(), QString(c));
}

// Picks a list item with the keyboard, as a user does (each step notifies the dialog).
void ChooseItem(QComboBox* list, int index) {
    if (list->currentIndex() < 0) PressKey(list, Qt::Key_Down);
    while (list->currentIndex() > index) PressKey(list, Qt::Key_Up);
    while (list->currentIndex() < index) PressKey(list, Qt::Key_Down);
}

QString Texts(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items.join(u'|');
}

struct Place {
    int id;
    const char* text;  // for controls without an id
    QRect pixels;
};

// Every control's place in client pixels, worked out by hand from the template's dialog units.
const Place kPlaces[] = {
    {D::IDOK, "", {33, 271, 75, 23}},
    {D::IDCANCEL, "", {213, 271, 75, 23}},
    {D::IDC_PLAY_SOUND, "", {243, 120, 23, 21}},
    {D::IDC_BROWSE_SOUND, "", {273, 120, 23, 21}},
    {D::IDC_SPEED_SLIDER, "", {56, 169, 210, 23}},
    {D::IDC_SPEED_GROUP, "", {11, 154, 297, 46}},
    {D::IDC_SOUND_FILE, "", {26, 120, 207, 20}},
    {D::IDC_ALWAYS_HINT, "", {20, 44, 99, 16}},
    {D::IDC_ALWAYS_ON_TOP, "", {20, 26, 99, 16}},
    {0, "Auto play", {140, 11, 168, 70}},
    {0, "General", {11, 11, 125, 70}},
    {0, "Sound", {11, 85, 297, 63}},
    {D::IDC_PLAY_TIME_LIST, "", {209, 50, 86, 21}},  // closed height
    {0, "Play Time", {150, 54, 50, 16}},
    {D::IDC_ALWAYS_PLAY_AGAIN, "", {149, 29, 119, 16}},
    {D::IDC_PLAY_SOUND_ON_STARTUP, "", {27, 99, 132, 16}},
    {D::IDC_DEFAULT, "", {123, 271, 75, 23}},
    {D::IDC_MINIMIZE_TO_TRAY, "", {20, 62, 107, 13}},
    {0, "slow", {266, 176, 21, 13}},
    {0, "fast", {32, 176, 21, 13}},
    {D::IDC_AUTOPLAY_GROUP, "", {11, 205, 297, 46}},
    {D::IDC_BET_VALUE_RADIO, "", {24, 224, 71, 16}},
    {D::IDC_BET_MAX_RADIO, "", {195, 224, 63, 16}},
    {D::IDC_BET_VALUE_LIST, "", {95, 223, 72, 21}},
};

QWidget* FindByText(const CProgramOptions& dialog, const QString& text) {
    for (auto* group : dialog.findChildren<QGroupBox*>()) {
        if (group->title() == text) return group;
    }
    for (auto* label : dialog.findChildren<QLabel*>()) {
        if (label->text() == text) return label;
    }
    return nullptr;
}

TEST_F(ProgramOptionsTest, ControlsSitAtTheirPlacesInTabOrderWithTheirItems) {
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), "Program options");
    EXPECT_EQ(dialog->size(), QSize(321, 306));
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    for (const Place& place : kPlaces) {
        QWidget* control = place.id != 0 ? dialog->Control(place.id) : FindByText(*dialog, place.text);
        ASSERT_NE(control, nullptr) << place.id << " " << place.text;
        EXPECT_EQ(control->geometry(), place.pixels) << place.id << " " << place.text;
    }

    // Tab order: the template order of the controls that take the focus.
    const int tab_order[] = {D::IDOK, D::IDCANCEL, D::IDC_PLAY_SOUND, D::IDC_BROWSE_SOUND,
                             D::IDC_SPEED_SLIDER, D::IDC_SOUND_FILE, D::IDC_ALWAYS_HINT,
                             D::IDC_ALWAYS_ON_TOP, D::IDC_PLAY_TIME_LIST, D::IDC_ALWAYS_PLAY_AGAIN,
                             D::IDC_PLAY_SOUND_ON_STARTUP, D::IDC_DEFAULT, D::IDC_MINIMIZE_TO_TRAY,
                             D::IDC_BET_VALUE_RADIO, D::IDC_BET_MAX_RADIO, D::IDC_BET_VALUE_LIST};
    auto next_tab_stop = [&dialog](QWidget* widget) {
        do {
            widget = widget->nextInFocusChain();
        } while (widget->parentWidget() != dialog.get() || !(widget->focusPolicy() & Qt::TabFocus));
        return widget;
    };
    for (std::size_t i = 0; i < std::size(tab_order); ++i) {
        EXPECT_EQ(next_tab_stop(dialog->Control(tab_order[i])),
                  dialog->Control(tab_order[(i + 1) % std::size(tab_order)]))
            << "after " << tab_order[i];
    }
    // Clicks inside a group box reach the controls it frames.
    EXPECT_EQ(dialog->childAt(Get<QSlider>(*dialog, D::IDC_SPEED_SLIDER)->geometry().center()),
              dialog->Control(D::IDC_SPEED_SLIDER));
    EXPECT_TRUE(Get<QPushButton>(*dialog, D::IDOK)->isDefault());

    EXPECT_EQ(Texts(List(*dialog, D::IDC_PLAY_TIME_LIST)), "1 hour|2 hour|4 hour|8 hour|16 hour|24 hour|Never Stop");
    EXPECT_EQ(Texts(List(*dialog, D::IDC_BET_VALUE_LIST)), "Current|1|2|3|4|5|Random");
    EXPECT_FALSE(List(*dialog, D::IDC_PLAY_TIME_LIST)->isEditable());
    EXPECT_TRUE(List(*dialog, D::IDC_BET_VALUE_LIST)->isEditable());

    auto* slider = Get<QSlider>(*dialog, D::IDC_SPEED_SLIDER);
    EXPECT_EQ(slider->minimum(), 1);
    EXPECT_EQ(slider->maximum(), 10);
    EXPECT_EQ(slider->tickPosition(), QSlider::TicksBothSides);
    EXPECT_EQ(slider->tickInterval(), 1);
    for (int id : {D::IDC_PLAY_SOUND, D::IDC_BROWSE_SOUND}) {
        auto* button = Get<QPushButton>(*dialog, id);
        EXPECT_TRUE(button->text().isEmpty());
        EXPECT_EQ(button->icon().pixmap(16, 16).size(), QSize(16, 16)) << id;
    }

    // A picture of the dialog for looking at, beside the test program.
    dialog->show();
    dialog->grab().save(QStringLiteral(NEBULO_BINARY_DIR "/tests/settings/program-options.png"));
}

struct OpeningCase {
    const char* name;
    std::function<void(ProgramSettings&)> change;  // applied to the defaults
    std::function<void(const CProgramOptions&, const ProgramSettings&)> check;
    friend void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }
};

class OpeningTest : public ProgramOptionsTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningTest, ShowsTheRecord) {
    GetParam().change(settings);
    auto dialog = Open();
    GetParam().check(*dialog, settings);
    EXPECT_FALSE(std::filesystem::exists(IniPath())) << "opening writes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpeningTest,
    ::testing::Values(
        OpeningCase{"Defaults",
                    [](ProgramSettings&) {},
                    [](const CProgramOptions& d, const ProgramSettings&) {
                        EXPECT_TRUE(Check(d, D::IDC_ALWAYS_HINT)->isChecked());
                        EXPECT_FALSE(Check(d, D::IDC_MINIMIZE_TO_TRAY)->isChecked());
                        EXPECT_TRUE(Check(d, D::IDC_ALWAYS_ON_TOP)->isChecked());
                        EXPECT_TRUE(Check(d, D::IDC_ALWAYS_PLAY_AGAIN)->isChecked());
                        EXPECT_EQ(List(d, D::IDC_PLAY_TIME_LIST)->currentIndex(), 6);
                        EXPECT_TRUE(List(d, D::IDC_PLAY_TIME_LIST)->isEnabled());
                        EXPECT_TRUE(Get<QRadioButton>(d, D::IDC_BET_MAX_RADIO)->isChecked());
                        EXPECT_FALSE(Get<QRadioButton>(d, D::IDC_BET_VALUE_RADIO)->isChecked());
                        EXPECT_EQ(List(d, D::IDC_BET_VALUE_LIST)->currentIndex(), 0);
                        EXPECT_EQ(Get<QSlider>(d, D::IDC_SPEED_SLIDER)->value(), 7);
                        EXPECT_EQ(SpeedCaption(d), "Play Speed        7  ");
                        // Sound off: the file name and its two buttons are disabled.
                        EXPECT_FALSE(Check(d, D::IDC_PLAY_SOUND_ON_STARTUP)->isChecked());
                        EXPECT_EQ(Get<QLineEdit>(d, D::IDC_SOUND_FILE)->text(), "Kelvane.wav");
                        for (int id : {D::IDC_SOUND_FILE, D::IDC_PLAY_SOUND, D::IDC_BROWSE_SOUND}) {
                            EXPECT_FALSE(d.Control(id)->isEnabled()) << id;
                        }
                    }},
        OpeningCase{"PlayAgainOffKeepsThePlayTimeButDisablesIt",
                    [](ProgramSettings& s) { s.AlwaysPlayAgain = false; s.PlayTime = 2; },
                    [](const CProgramOptions& d, const ProgramSettings&) {
                        EXPECT_FALSE(Check(d, D::IDC_ALWAYS_PLAY_AGAIN)->isChecked());
                        EXPECT_FALSE(List(d, D::IDC_PLAY_TIME_LIST)->isEnabled());
                        EXPECT_EQ(List(d, D::IDC_PLAY_TIME_LIST)->currentIndex(), 2);
                    }},
        OpeningCase{"PlayTimeOutsideTheListSelectsNothing",
                    [](ProgramSettings& s) { s.PlayTime = 9; },
                    [](const CProgramOptions& d, const ProgramSettings&) {
                        EXPECT_EQ(List(d, D::IDC_PLAY_TIME_LIST)->currentIndex(), -1);
                    }},
        OpeningCase{"PlaySpeedOutOfRangeIsPutRightInTheRecordToo",
                    [](ProgramSettings& s) { s.PlaySpeed = 0; },
                    [](const CProgramOptions& d, const ProgramSettings& s) {
                        EXPECT_EQ(Get<QSlider>(d, D::IDC_SPEED_SLIDER)->value(), 7);
                        EXPECT_EQ(SpeedCaption(d), "Play Speed        7  ");
                        EXPECT_EQ(s.PlaySpeed, 7);
                    }},
        OpeningCase{"SoundOnBetValueAndTheirValues",
                    [](ProgramSettings& s) {
                        s.PlaySoundOnStart2 = true;
                        s.SoundFile = "chime \xE9t\xE9.wav";  // code page 1252
                        s.BetMax = false;
                        s.EditValue = 6;
                        s.PlaySpeed = 10;
                        s.AlwaysHint = false;
                        s.MinimizeToTray = true;
                        s.AlwaysOnTop = false;
                    },
                    [](const CProgramOptions& d, const ProgramSettings&) {
                        EXPECT_TRUE(Check(d, D::IDC_PLAY_SOUND_ON_STARTUP)->isChecked());
                        EXPECT_EQ(Get<QLineEdit>(d, D::IDC_SOUND_FILE)->text(), QString::fromUtf8("chime été.wav"));
                        for (int id : {D::IDC_SOUND_FILE, D::IDC_PLAY_SOUND, D::IDC_BROWSE_SOUND}) {
                            EXPECT_TRUE(d.Control(id)->isEnabled()) << id;
                        }
                        EXPECT_TRUE(Get<QRadioButton>(d, D::IDC_BET_VALUE_RADIO)->isChecked());
                        EXPECT_EQ(List(d, D::IDC_BET_VALUE_LIST)->currentText(), "Random");
                        EXPECT_EQ(SpeedCaption(d), "Play Speed        10  ");
                        EXPECT_FALSE(Check(d, D::IDC_ALWAYS_HINT)->isChecked());
                        EXPECT_TRUE(Check(d, D::IDC_MINIMIZE_TO_TRAY)->isChecked());
                        EXPECT_FALSE(Check(d, D::IDC_ALWAYS_ON_TOP)->isChecked());
                    }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ProgramOptionsTest, PlayAgainRuleSelectsNeverStopOnlyWhenCleared) {
    settings.PlayTime = 1;
    auto dialog = Open();
    QCheckBox* again = Check(*dialog, D::IDC_ALWAYS_PLAY_AGAIN);
    QComboBox* time = List(*dialog, D::IDC_PLAY_TIME_LIST);

    again->click();
    EXPECT_FALSE(time->isEnabled());
    EXPECT_EQ(time->currentText(), "Never Stop");
    again->click();
    EXPECT_TRUE(time->isEnabled());
    EXPECT_EQ(time->currentText(), "Never Stop");

    // Choosing a play time leaves "Always play again" checked, and OK writes both.
    ChooseItem(time, 3);
    EXPECT_TRUE(again->isChecked());
    dialog->accept();
    EXPECT_EQ(FileInt("AUTO-PLAY", "AlwaysPlayAgain:"), 1);
    EXPECT_EQ(FileInt("AUTO-PLAY", "PlayTime:"), 3);
}

TEST_F(ProgramOptionsTest, SoundCheckEnablesTheFileNameAndItsButtons) {
    auto dialog = Open();
    Check(*dialog, D::IDC_PLAY_SOUND_ON_STARTUP)->click();
    for (int id : {D::IDC_SOUND_FILE, D::IDC_PLAY_SOUND, D::IDC_BROWSE_SOUND}) {
        EXPECT_TRUE(dialog->Control(id)->isEnabled()) << id;
    }
    Check(*dialog, D::IDC_PLAY_SOUND_ON_STARTUP)->click();
    for (int id : {D::IDC_SOUND_FILE, D::IDC_PLAY_SOUND, D::IDC_BROWSE_SOUND}) {
        EXPECT_FALSE(dialog->Control(id)->isEnabled()) << id;
    }
}

TEST_F(ProgramOptionsTest, BetValueChoiceSwitchesToBetValueAndOkWritesBoth) {
    auto dialog = Open();
    ChooseItem(List(*dialog, D::IDC_BET_VALUE_LIST), 4);
    EXPECT_TRUE(Get<QRadioButton>(*dialog, D::IDC_BET_VALUE_RADIO)->isChecked());
    EXPECT_FALSE(Get<QRadioButton>(*dialog, D::IDC_BET_MAX_RADIO)->isChecked());

    Get<QRadioButton>(*dialog, D::IDC_BET_MAX_RADIO)->click();
    EXPECT_EQ(List(*dialog, D::IDC_BET_VALUE_LIST)->currentIndex(), 4);
    Get<QPushButton>(*dialog, D::IDOK)->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(FileInt("AUTO-PLAY", "BetMax:"), 1);
    EXPECT_EQ(FileInt("AUTO-PLAY", "EditValue:"), 4);
}

TEST_F(ProgramOptionsTest, SliderEndsShowInTheCaptionAndAreWritten) {
    for (auto [key, value] : {std::pair{Qt::Key_End, 10}, std::pair{Qt::Key_Home, 1}}) {
        auto dialog = Open();
        PressKey(Get<QSlider>(*dialog, D::IDC_SPEED_SLIDER), key);
        EXPECT_EQ(SpeedCaption(*dialog), QString::asprintf("Play Speed        %d  ", value));
        dialog->accept();
        EXPECT_EQ(FileInt("SPEED", "PlaySpeed:"), value);
    }
}

TEST_F(ProgramOptionsTest, OkWithNothingChangedWritesAllTenKeysInOrder) {
    WriteBytes(IniPath(), "; my notes\r\n[SOUND]\r\nSoundFile:=old.wav\r\n");
    settings.SoundFile = "old.wav";
    auto dialog = Open();
    dialog->accept();
    EXPECT_EQ(ReadBytes(IniPath()),
              "; my notes\r\n[SOUND]\r\nSoundFile:=old.wav\r\nPlaySoundOnStart2:=0\r\n"
              "[SPEED]\r\nPlaySpeed:=7\r\n[GENERAL]\r\nAlwaysHint:=1\r\nMinimizeToTray:=0\r\n"
              "AlwaysOnTop:=1\r\n[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=6\r\nEditValue:=0\r\n"
              "BetMax:=1\r\n");
    EXPECT_EQ(settings, ProgramSettings{.SoundFile = "old.wav"}) << "only a reload changes the record";
}

TEST_F(ProgramOptionsTest, NoSelectionIsWrittenAsMinusOne) {
    settings.PlayTime = 9;
    auto dialog = Open();
    // Typed text that is no item of the bet list leaves it without a selection.
    QComboBox* bets = List(*dialog, D::IDC_BET_VALUE_LIST);
    bets->lineEdit()->clear();
    Type(bets->lineEdit(), "7");
    EXPECT_EQ(bets->currentText(), "7");
    dialog->accept();
    EXPECT_EQ(FileInt("AUTO-PLAY", "PlayTime:"), -1);
    EXPECT_EQ(FileInt("AUTO-PLAY", "EditValue:"), -1);
}

TEST_F(ProgramOptionsTest, TypedBetValueNamingAnItemSelectsIt) {
    auto dialog = Open();
    QComboBox* bets = List(*dialog, D::IDC_BET_VALUE_LIST);
    bets->lineEdit()->clear();
    Type(bets->lineEdit(), "random");
    EXPECT_EQ(bets->currentIndex(), 6);
    EXPECT_EQ(bets->lineEdit()->text(), "random");
}

TEST_F(ProgramOptionsTest, CancelWritesNothing) {
    // No file: none is made. A file: its bytes stay as they are, even after Default.
    {
        auto dialog = Open();
        Check(*dialog, D::IDC_ALWAYS_HINT)->click();
        Get<QPushButton>(*dialog, D::IDCANCEL)->click();
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_FALSE(std::filesystem::exists(IniPath()));
    }
    const std::string bytes = "[SPEED]\r\nPlaySpeed:=3\r\n[AUTO-PLAY]\r\nBetMax:=0\r\n";
    WriteBytes(IniPath(), bytes);
    LoadSettings(settings, CConfig(IniPath()));
    const ProgramSettings before = settings;
    auto dialog = Open();
    Get<QPushButton>(*dialog, D::IDC_DEFAULT)->click();
    dialog->reject();
    EXPECT_EQ(ReadBytes(IniPath()), bytes);
    EXPECT_EQ(settings, before);
}

TEST_F(ProgramOptionsTest, DefaultChangesOnlyTheControlsAndOkWritesTheDefaults) {
    settings = ProgramSettings{.PlaySpeed = 2, .AlwaysHint = false, .MinimizeToTray = true,
                               .AlwaysOnTop = false, .AlwaysPlayAgain = false, .PlayTime = 3,
                               .EditValue = 5, .BetMax = false, .PlaySoundOnStart2 = true,
                               .SoundFile = "/sounds/bell.wav"};
    const ProgramSettings before = settings;
    auto dialog = Open();
    Get<QPushButton>(*dialog, D::IDC_DEFAULT)->click();
    EXPECT_FALSE(std::filesystem::exists(IniPath()));
    EXPECT_EQ(settings, before);
    EXPECT_EQ(SpeedCaption(*dialog), "Play Speed        7  ");
    EXPECT_TRUE(List(*dialog, D::IDC_PLAY_TIME_LIST)->isEnabled());
    EXPECT_FALSE(dialog->Control(D::IDC_SOUND_FILE)->isEnabled());

    dialog->accept();
    ProgramSettings reloaded;
    reloaded.SoundFile = "unread";
    LoadSettings(reloaded, CConfig(IniPath()));
    EXPECT_EQ(reloaded, ProgramSettings{});
    EXPECT_EQ(FileString("SOUND", "SoundFile:"), "Kelvane.wav");
}

// Runs `act` on the file dialog once Browse has opened it.
void WhenFileDialogOpens(std::function<void(QFileDialog&)> act) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (dialog == nullptr || !dialog->isVisible()) continue;
            timer->stop();
            timer->deleteLater();
            act(*dialog);
            return;
        }
    });
    timer->start(10);
}

TEST_F(ProgramOptionsTest, BrowseSetsOnlyTheFileName) {
    settings.PlaySoundOnStart2 = true;
    const std::string chosen = folder.File("bell.wav");
    WriteBytes(chosen, "RIFF");
    auto dialog = Open();
    Check(*dialog, D::IDC_ALWAYS_HINT)->click();  // not pulled yet: Browse must keep it

    QString suffix;
    QString typed;
    WhenFileDialogOpens([&](QFileDialog& files) {
        suffix = files.defaultSuffix();
        QLineEdit* name = files.findChild<QLineEdit*>();
        typed = name->text();
        files.setDirectory(QString::fromStdString(folder.Path()));
        name->setText(QStringLiteral("bell"));  // the default suffix completes it
        PressKey(name, Qt::Key_Return);
    });
    Get<QPushButton>(*dialog, D::IDC_BROWSE_SOUND)->click();
    EXPECT_EQ(suffix, "wav");
    EXPECT_EQ(typed, "*.wav");
    EXPECT_EQ(Get<QLineEdit>(*dialog, D::IDC_SOUND_FILE)->text(), QString::fromStdString(chosen));
    EXPECT_FALSE(Check(*dialog, D::IDC_ALWAYS_HINT)->isChecked());

    WhenFileDialogOpens([](QFileDialog& files) { files.reject(); });
    Get<QPushButton>(*dialog, D::IDC_BROWSE_SOUND)->click();
    EXPECT_EQ(Get<QLineEdit>(*dialog, D::IDC_SOUND_FILE)->text(), QString::fromStdString(chosen));

    dialog->accept();
    EXPECT_EQ(FileString("SOUND", "SoundFile:"), chosen);
    EXPECT_EQ(FileInt("GENERAL", "AlwaysHint:"), 0);
}

}  // namespace
}  // namespace nebulo
