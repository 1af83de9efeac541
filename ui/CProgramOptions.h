#pragma once
// The "Program options" dialog: shows the settings record, keeps its controls consistent while
// the user edits, and on OK writes the controls' states to the settings file. The record itself
// changes only through a reload of the file by the caller (and an out-of-range PlaySpeed, which
// is put right on opening).

#include <QDialog>
#include <QIcon>

#include <string>
#include <vector>

#include "settings/CConfig.h"
#include "settings/ProgramSettings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace nebulo {

class WavePlayer;

// The icons of the two sound buttons, which the main window loads once for the program's life.
struct SoundButtonIcons {
    QIcon play;    // icon 133, a play triangle
    QIcon browse;  // icon 134, an open folder
};

class CProgramOptions : public QDialog {
    Q_OBJECT
public:
    // Control ids.
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;
    static constexpr int IDC_SPEED_GROUP = 1001;
    static constexpr int IDC_AUTOPLAY_GROUP = 1003;
    static constexpr int IDC_BET_VALUE_RADIO = 1012;
    static constexpr int IDC_BET_MAX_RADIO = 1013;
    static constexpr int IDC_BET_VALUE_LIST = 1016;
    static constexpr int IDC_PLAY_SOUND = 1036;
    static constexpr int IDC_BROWSE_SOUND = 1037;
    static constexpr int IDC_SOUND_FILE = 1040;
    static constexpr int IDC_PLAY_TIME_LIST = 1041;
    static constexpr int IDC_ALWAYS_PLAY_AGAIN = 1042;
    static constexpr int IDC_ALWAYS_ON_TOP = 1043;
    static constexpr int IDC_ALWAYS_HINT = 1044;
    static constexpr int IDC_SPEED_SLIDER = 1045;
    static constexpr int IDC_PLAY_SOUND_ON_STARTUP = 1047;
    static constexpr int IDC_DEFAULT = 1161;
    static constexpr int IDC_MINIMIZE_TO_TRAY = 1263;

    // The program's own dialog: it writes the program's Kelvane.ini and plays sound files from
    // the program's directory with `player`.
    CProgramOptions(ProgramSettings& settings, WavePlayer& player, const SoundButtonIcons& icons,
                    QWidget* parent = nullptr);
    // The same with a settings file and a program directory of the caller's choice.
    CProgramOptions(ProgramSettings& settings, WavePlayer& player, const SoundButtonIcons& icons,
                    CConfig config, std::string program_directory, QWidget* parent = nullptr);
    ~CProgramOptions() override;

    // The control with a template id; nullptr for any other id.
    QWidget* Control(int id) const;
    // Where the template puts a control in the dialog (pixels), its list open; empty for an id
    // it does not have.
    static QRect ControlPlace(int id);

    // OK: writes all ten values with SaveSettings, then closes with Accepted. Cancel (reject)
    // writes nothing.
    void accept() override;

private:
    void OnInitDialog(const SoundButtonIcons& icons);
    void LoadControls();
    // The controls show the record's values; then the sound and play-again rules run.
    void ShowRecord(const ProgramSettings& record);
    void UpdateSpeedCaption();
    // Controls to members (pull) and members to controls (push), for the five flags and the
    // sound file name.
    void PullControls();
    void PushMembers();

    void OnDefault();
    void OnSoundCheck();
    void OnPlaySound();
    void OnBrowseSound();
    void OnPlayAgainCheck();
    void OnPlayTimeChange();
    void OnBetValueChange();
    void OnBetValueEdited(const QString& text);

    ProgramSettings& settings_;
    WavePlayer& player_;
    CConfig config_;
    std::string program_directory_;
    std::vector<std::pair<int, QWidget*>> controls_;

    QComboBox* m_cbBetValue = nullptr;
    QPushButton* m_btnBrowse = nullptr;
    QPushButton* m_btnPlay = nullptr;
    QSlider* m_sliderSpeed = nullptr;
    QComboBox* m_cbPlayTime = nullptr;
    int m_bAlwaysOnTop = 0;
    int m_bAlwaysHint = 0;
    int m_bMinimizeToTray = 0;
    int m_bAlwaysPlayAgain = 0;
    int m_bPlaySoundOnStart = 0;
    std::string m_strSoundFile;  // code page 1252, as the settings file holds it

    QGroupBox* speedGroup_ = nullptr;
    QLineEdit* soundFileEdit_ = nullptr;
    QCheckBox* alwaysOnTopCheck_ = nullptr;
    QCheckBox* alwaysHintCheck_ = nullptr;
    QCheckBox* minimizeToTrayCheck_ = nullptr;
    QCheckBox* alwaysPlayAgainCheck_ = nullptr;
    QCheckBox* playSoundCheck_ = nullptr;
    QRadioButton* betValueRadio_ = nullptr;
    QRadioButton* betMaxRadio_ = nullptr;
};

}  // namespace nebulo
