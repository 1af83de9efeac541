#include "ui/CProgramOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <utility>

#include "settings/ProgramPath.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsTable.h"
#include "settings/TextEncoding.h"
#include "sound/ProgramSound.h"
#include "sound/WavePlayer.h"
#include "ui/DialogUnits.h"
#include "ui/EtchedGroupBox.h"

namespace nebulo {

namespace {

// A control's place in dialog units: left, top, width, height.
struct DialogUnitRect {
    int left;
    int top;
    int width;
    int height;
};

enum class Kind {
    DefaultButton,
    Button,
    IconButton,
    Slider,
    GroupBox,
    Edit,
    CheckBox,
    DropList,      // a list to choose from, not editable
    EditableList,  // a list whose text can also be typed
    Label,
    Radio,
};

struct TemplateControl {
    int id;  // 0: a control the code never addresses
    Kind kind;
    const char* text;
    DialogUnitRect place;
};

// The dialog's controls in template order, which is also their tab order.
constexpr TemplateControl kTemplate[] = {
    {CProgramOptions::IDOK, Kind::DefaultButton, "OK", {22, 167, 50, 14}},
    {CProgramOptions::IDCANCEL, Kind::Button, "Cancel", {142, 167, 50, 14}},
    {CProgramOptions::IDC_PLAY_SOUND, Kind::IconButton, "", {162, 74, 15, 13}},
    {CProgramOptions::IDC_BROWSE_SOUND, Kind::IconButton, "", {182, 74, 15, 13}},
    {CProgramOptions::IDC_SPEED_SLIDER, Kind::Slider, "", {37, 104, 140, 14}},
    {CProgramOptions::IDC_SPEED_GROUP, Kind::GroupBox, "Play Speed", {7, 95, 198, 28}},
    {CProgramOptions::IDC_SOUND_FILE, Kind::Edit, "", {17, 74, 138, 12}},
    {CProgramOptions::IDC_ALWAYS_HINT, Kind::CheckBox, "Always hint", {13, 27, 66, 10}},
    {CProgramOptions::IDC_ALWAYS_ON_TOP, Kind::CheckBox, "Always on top", {13, 16, 66, 10}},
    {0, Kind::GroupBox, "Auto play", {93, 7, 112, 43}},
    {0, Kind::GroupBox, "General", {7, 7, 83, 43}},
    {0, Kind::GroupBox, "Sound", {7, 52, 198, 39}},
    {CProgramOptions::IDC_PLAY_TIME_LIST, Kind::DropList, "", {139, 31, 57, 60}},
    {0, Kind::Label, "Play Time", {100, 33, 33, 10}},
    {CProgramOptions::IDC_ALWAYS_PLAY_AGAIN, Kind::CheckBox, "Always play again", {99, 18, 79, 10}},
    {CProgramOptions::IDC_PLAY_SOUND_ON_STARTUP, Kind::CheckBox, "Play sound on startup", {18, 61, 88, 10}},
    {CProgramOptions::IDC_DEFAULT, Kind::Button, "Default", {82, 167, 50, 14}},
    {CProgramOptions::IDC_MINIMIZE_TO_TRAY, Kind::CheckBox, "Minimize to tray", {13, 38, 71, 8}},
    {0, Kind::Label, "slow", {177, 108, 14, 8}},
    {0, Kind::Label, "fast", {21, 108, 14, 8}},
    {CProgramOptions::IDC_AUTOPLAY_GROUP, Kind::GroupBox, "Autoplay", {7, 126, 198, 28}},
    {CProgramOptions::IDC_BET_VALUE_RADIO, Kind::Radio, "Bet Value", {16, 138, 47, 10}},
    {CProgramOptions::IDC_BET_MAX_RADIO, Kind::Radio, "Bet Max", {130, 138, 42, 10}},
    {CProgramOptions::IDC_BET_VALUE_LIST, Kind::EditableList, "", {63, 137, 48, 74}},
};

constexpr int kDialogWidth_du = 214;
constexpr int kDialogHeight_du = 188;

// A list's height in a template includes its dropped-down part; closed it is as high as one
// line of the dialog font with its frame.
constexpr int kClosedListHeight_px = 21;
constexpr int kIconSize_px = 16;

// The slider's range and the value an out-of-range speed becomes, from the settings table.
constexpr int kSpeedSlowest = Spec(Setting::PlaySpeed).highest;
constexpr int kSpeedFastest = Spec(Setting::PlaySpeed).lowest;
constexpr int kSpeedWhenOutOfRange = Spec(Setting::PlaySpeed).defaultNumber;

// The dialog font: 8 points at 96 dpi, in a face whose widths fit the template's controls.
QFont DialogFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

QString FromSettingsText(const std::string& text) { return QString::fromStdU16String(FromCodePage1252(text)); }
std::string ToSettingsText(const QString& text) { return ToCodePage1252(text.toStdU16String()); }

// The items of a setting's list in order: an item's index is the setting's value.
void FillList(QComboBox* list, Setting setting) {
    for (const std::string_view item : Spec(setting).choices) {
        list->addItem(QString::fromLatin1(item.data(), static_cast<qsizetype>(item.size())));
    }
}

// The list's item at index, or no selection for an index outside the list.
void SelectListItem(QComboBox* list, int index) {
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

}  // namespace

CProgramOptions::CProgramOptions(ProgramSettings& settings, WavePlayer& player,
                                 const SoundButtonIcons& icons, QWidget* parent)
    : CProgramOptions(settings, player, icons, CConfig(), GetProgramDirectory(), parent) {}

CProgramOptions::CProgramOptions(ProgramSettings& settings, WavePlayer& player,
                                 const SoundButtonIcons& icons, CConfig config,
                                 std::string program_directory, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      settings_(settings),
      player_(player),
      config_(std::move(config)),
      program_directory_(std::move(program_directory)) {
    setWindowTitle(QStringLiteral("Program options"));
    setFont(DialogFont());
    setFixedSize(DialogUnitsToPixelsX(kDialogWidth_du), DialogUnitsToPixelsY(kDialogHeight_du));

    QWidget* previous_in_tab_order = nullptr;
    std::vector<QGroupBox*> groups;
    for (const TemplateControl& item : kTemplate) {
        const QString text = QString::fromLatin1(item.text);
        QRect place = DialogUnitsToPixels(item.place.left, item.place.top, item.place.width, item.place.height);
        QWidget* widget = nullptr;
        switch (item.kind) {
            case Kind::DefaultButton:
            case Kind::Button:
            case Kind::IconButton: {
                auto* button = new QPushButton(text, this);
                button->setDefault(item.kind == Kind::DefaultButton);
                widget = button;
                break;
            }
            case Kind::Slider: widget = new QSlider(Qt::Horizontal, this); break;
            case Kind::GroupBox: {
                auto* group = new EtchedGroupBox(text, this);
                groups.push_back(group);
                widget = group;
                break;
            }
            case Kind::Edit: widget = new QLineEdit(this); break;
            case Kind::CheckBox: widget = new QCheckBox(text, this); break;
            case Kind::DropList:
            case Kind::EditableList: {
                auto* list = new QComboBox(this);
                if (item.kind == Kind::EditableList) {
                    list->setEditable(true);
                    list->setInsertPolicy(QComboBox::NoInsert);
                    list->setCompleter(nullptr);
                }
                place.setHeight(kClosedListHeight_px);
                widget = list;
                break;
            }
            case Kind::Label: {
                auto* label = new QLabel(text, this);
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                widget = label;
                break;
            }
            case Kind::Radio: widget = new QRadioButton(text, this); break;
        }
        widget->setGeometry(place);
        if (item.id != 0) controls_.emplace_back(item.id, widget);
        if (widget->focusPolicy() != Qt::NoFocus) {
            if (previous_in_tab_order != nullptr) setTabOrder(previous_in_tab_order, widget);
            previous_in_tab_order = widget;
        }
    }
    // Group boxes only frame the controls inside them: they stay beneath, so clicks reach them.
    for (QGroupBox* group : groups) group->lower();

    m_cbBetValue = qobject_cast<QComboBox*>(Control(IDC_BET_VALUE_LIST));
    m_btnBrowse = qobject_cast<QPushButton*>(Control(IDC_BROWSE_SOUND));
    m_btnPlay = qobject_cast<QPushButton*>(Control(IDC_PLAY_SOUND));
    m_sliderSpeed = qobject_cast<QSlider*>(Control(IDC_SPEED_SLIDER));
    m_cbPlayTime = qobject_cast<QComboBox*>(Control(IDC_PLAY_TIME_LIST));
    speedGroup_ = qobject_cast<QGroupBox*>(Control(IDC_SPEED_GROUP));
    soundFileEdit_ = qobject_cast<QLineEdit*>(Control(IDC_SOUND_FILE));
    alwaysOnTopCheck_ = qobject_cast<QCheckBox*>(Control(IDC_ALWAYS_ON_TOP));
    alwaysHintCheck_ = qobject_cast<QCheckBox*>(Control(IDC_ALWAYS_HINT));
    minimizeToTrayCheck_ = qobject_cast<QCheckBox*>(Control(IDC_MINIMIZE_TO_TRAY));
    alwaysPlayAgainCheck_ = qobject_cast<QCheckBox*>(Control(IDC_ALWAYS_PLAY_AGAIN));
    playSoundCheck_ = qobject_cast<QCheckBox*>(Control(IDC_PLAY_SOUND_ON_STARTUP));
    betValueRadio_ = qobject_cast<QRadioButton*>(Control(IDC_BET_VALUE_RADIO));
    betMaxRadio_ = qobject_cast<QRadioButton*>(Control(IDC_BET_MAX_RADIO));

    FillList(m_cbPlayTime, Setting::PlayTime);
    FillList(m_cbBetValue, Setting::EditValue);

    // Only what the user does notifies: programmatic changes of the controls do not.
    connect(qobject_cast<QPushButton*>(Control(IDOK)), &QPushButton::clicked, this, &CProgramOptions::accept);
    connect(qobject_cast<QPushButton*>(Control(IDCANCEL)), &QPushButton::clicked, this, &CProgramOptions::reject);
    connect(qobject_cast<QPushButton*>(Control(IDC_DEFAULT)), &QPushButton::clicked, this, &CProgramOptions::OnDefault);
    connect(m_sliderSpeed, &QSlider::valueChanged, this, &CProgramOptions::UpdateSpeedCaption);
    connect(playSoundCheck_, &QCheckBox::clicked, this, &CProgramOptions::OnSoundCheck);
    connect(m_btnPlay, &QPushButton::clicked, this, &CProgramOptions::OnPlaySound);
    connect(m_btnBrowse, &QPushButton::clicked, this, &CProgramOptions::OnBrowseSound);
    connect(alwaysPlayAgainCheck_, &QCheckBox::clicked, this, &CProgramOptions::OnPlayAgainCheck);
    connect(m_cbPlayTime, &QComboBox::activated, this, &CProgramOptions::OnPlayTimeChange);
    connect(m_cbBetValue, &QComboBox::activated, this, &CProgramOptions::OnBetValueChange);
    connect(m_cbBetValue->lineEdit(), &QLineEdit::textEdited, this, &CProgramOptions::OnBetValueEdited);

    OnInitDialog(icons);
}

CProgramOptions::~CProgramOptions() = default;

QRect CProgramOptions::ControlPlace(int id) {
    for (const TemplateControl& item : kTemplate) {
        if (item.id == id && id != 0) {
            return DialogUnitsToPixels(item.place.left, item.place.top, item.place.width, item.place.height);
        }
    }
    return {};
}

QWidget* CProgramOptions::Control(int id) const {
    for (const auto& [control_id, widget] : controls_) {
        if (control_id == id) return widget;
    }
    return nullptr;
}

void CProgramOptions::OnInitDialog(const SoundButtonIcons& icons) {
    m_sliderSpeed->setRange(kSpeedFastest, kSpeedSlowest);
    m_sliderSpeed->setTickPosition(QSlider::TicksBothSides);
    m_sliderSpeed->setTickInterval(1);
    m_sliderSpeed->setPageStep(2);
    m_btnBrowse->setIcon(icons.browse);
    m_btnPlay->setIcon(icons.play);
    m_btnBrowse->setIconSize(QSize(kIconSize_px, kIconSize_px));
    m_btnPlay->setIconSize(QSize(kIconSize_px, kIconSize_px));
    LoadControls();
    // The first control in tab order has the focus when the dialog opens.
    Control(IDOK)->setFocus();
}

void CProgramOptions::LoadControls() {
    if (settings_.PlaySpeed < kSpeedFastest || settings_.PlaySpeed > kSpeedSlowest) {
        settings_.PlaySpeed = kSpeedWhenOutOfRange;
    }
    ShowRecord(settings_);
}

void CProgramOptions::ShowRecord(const ProgramSettings& record) {
    m_bAlwaysHint = record.AlwaysHint ? 1 : 0;
    m_bMinimizeToTray = record.MinimizeToTray ? 1 : 0;
    m_bAlwaysOnTop = record.AlwaysOnTop ? 1 : 0;
    m_bAlwaysPlayAgain = record.AlwaysPlayAgain ? 1 : 0;
    SelectListItem(m_cbPlayTime, record.PlayTime);
    m_bPlaySoundOnStart = record.PlaySoundOnStart2 ? 1 : 0;
    m_strSoundFile = record.SoundFile;
    (record.BetMax ? betMaxRadio_ : betValueRadio_)->setChecked(true);
    m_sliderSpeed->setValue(record.PlaySpeed);
    UpdateSpeedCaption();
    SelectListItem(m_cbBetValue, record.EditValue);
    PushMembers();
    OnSoundCheck();
    OnPlayAgainCheck();
}

void CProgramOptions::UpdateSpeedCaption() {
    speedGroup_->setTitle(QString::asprintf("Play Speed        %d  ", m_sliderSpeed->value()));
}

void CProgramOptions::PullControls() {
    m_bAlwaysOnTop = alwaysOnTopCheck_->isChecked() ? 1 : 0;
    m_bAlwaysHint = alwaysHintCheck_->isChecked() ? 1 : 0;
    m_bMinimizeToTray = minimizeToTrayCheck_->isChecked() ? 1 : 0;
    m_bAlwaysPlayAgain = alwaysPlayAgainCheck_->isChecked() ? 1 : 0;
    m_bPlaySoundOnStart = playSoundCheck_->isChecked() ? 1 : 0;
    m_strSoundFile = ToSettingsText(soundFileEdit_->text());
}

void CProgramOptions::PushMembers() {
    alwaysOnTopCheck_->setChecked(m_bAlwaysOnTop != 0);
    alwaysHintCheck_->setChecked(m_bAlwaysHint != 0);
    minimizeToTrayCheck_->setChecked(m_bMinimizeToTray != 0);
    alwaysPlayAgainCheck_->setChecked(m_bAlwaysPlayAgain != 0);
    playSoundCheck_->setChecked(m_bPlaySoundOnStart != 0);
    soundFileEdit_->setText(FromSettingsText(m_strSoundFile));
}

void CProgramOptions::OnDefault() {
    // The record's defaults, in the controls only: the file is written by OK alone.
    ShowRecord(ProgramSettings{});
}

void CProgramOptions::OnSoundCheck() {
    PullControls();
    const bool enabled = m_bPlaySoundOnStart != 0;
    soundFileEdit_->setEnabled(enabled);
    m_btnPlay->setEnabled(enabled);
    m_btnBrowse->setEnabled(enabled);
}

void CProgramOptions::OnPlaySound() {
    PullControls();
    PlayProgramSound(player_, program_directory_, m_strSoundFile);
}

void CProgramOptions::OnBrowseSound() {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("wav"));
    dialog.selectFile(QStringLiteral("*.wav"));
    if (dialog.exec() != QDialog::Accepted) return;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return;
    // Only the file name changes: the other controls keep what the user set in them.
    m_strSoundFile = ToSettingsText(chosen.first());
    soundFileEdit_->setText(FromSettingsText(m_strSoundFile));
}

void CProgramOptions::OnPlayAgainCheck() {
    const bool was_set = m_bAlwaysPlayAgain != 0;
    PullControls();
    m_cbPlayTime->setEnabled(m_bAlwaysPlayAgain != 0);
    if (was_set && m_bAlwaysPlayAgain == 0) m_cbPlayTime->setCurrentIndex(kPlayTimeNeverStop);
}

void CProgramOptions::OnPlayTimeChange() {
    PullControls();
    m_bAlwaysPlayAgain = 1;
    PushMembers();
}

void CProgramOptions::OnBetValueChange() { betValueRadio_->setChecked(true); }

void CProgramOptions::OnBetValueEdited(const QString& text) {
    // Typed text selects the item it names, if any; other text leaves the list without a
    // selection. The text stays as typed either way.
    QLineEdit* edit = m_cbBetValue->lineEdit();
    const int cursor = edit->cursorPosition();
    m_cbBetValue->setCurrentIndex(m_cbBetValue->findText(text, Qt::MatchFixedString));
    edit->setText(text);
    edit->setCursorPosition(cursor);
}

void CProgramOptions::accept() {
    PullControls();
    SettingsFileValues values;
    values.PlaySpeed = m_sliderSpeed->value();
    values.AlwaysHint = m_bAlwaysHint;
    values.MinimizeToTray = m_bMinimizeToTray;
    values.AlwaysOnTop = m_bAlwaysOnTop;
    values.AlwaysPlayAgain = m_bAlwaysPlayAgain;
    values.PlayTime = m_cbPlayTime->currentIndex();
    values.EditValue = m_cbBetValue->currentIndex();
    values.BetMax = betMaxRadio_->isChecked() ? 1 : 0;
    values.PlaySoundOnStart2 = m_bPlaySoundOnStart;
    values.SoundFile = m_strSoundFile;
    SaveSettings(values, config_);
    PullControls();
    QDialog::accept();
}

}  // namespace nebulo
