// The main window's start-up: the one ordered sequence that runs after the window is made and
// before it first shows.

#include <chrono>

#include "res/PictureIds.h"
#include "res/Pictures.h"
#include "settings/SettingsFile.h"
#include "sound/ProgramSound.h"
#include "ui/CBaseTemplateDlg.h"
#include "ui/DialogControls.h"
#include "ui/ProgramTicker.h"

namespace nebulo {

namespace {

// Above this screen DPI the display panel takes its high-DPI place.
constexpr int kBaseDpi = 96;
constexpr QRect kHighDpiPanel(8, 11, 220, 180);

}  // namespace

bool CBaseTemplateDlg::OnInitDialog() {
    // 1. The skinned dialog's own initialisation: expanded, the buttons' faces.
    CSkinDialog::OnInitDialog();
    // 2. Icon 128 as the window's icon, in all its sizes (the taskbar's and the title's).
    setWindowIcon(ProgramIcon());
    // 3. The display panel is control 1009 itself, made with the window at its place.
    // 4. The options dialog's two small icons.
    icons_ = SoundButtonIcons{LoadIcon(pictures::kPlayIcon), LoadIcon(pictures::kFolderIcon)};
    // 5. The pseudo-random generator, seeded with the time in seconds.
    random_.Seed(static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(desktop_.now().time_since_epoch()).count()));
    // 6. The settings file.
    LoadSettings(settings_, files_.settingsFile);
    // 7. Always on top, and in front, or not on top; neither moves nor sizes the window.
    ApplyAlwaysOnTop(true);
    // 8. The start-up sound, played while the start-up goes on.
    PlayStartupSound(player_, settings_, files_.directory);
    // 9. The monitor loop's flags.
    loop_.ResetFlags();
    // 10. "Spins: 0", "Best: 0", "Tokens: 0"; the status line and the clock stay empty.
    loop_.WriteStatistics();
    // 11. The game finder passes over the program's own window.
    game_.SetOwnWindow(OwnWindow());
    // 12. The tray icon, ready but not shown.
    PrepareTrayIcon();
    // 13. The ticker strip's place on the status bar, from the client size before step 15.
    if (QWidget* tickerPlace = FindControl(ClientArea(), IDC_TICKER)) tickerPlace->setGeometry(TickerPlace(ClientSize()));
    // 14. The four buttons over the skin's button shapes.
    for (int id : {IDC_SHOW_HINT, IDC_PLAY_HINT, IDC_AUTOPLAY, IDC_COLLAPSE}) Control(id)->setGeometry(ButtonPlace(id));
    // 15. Above 96 DPI in the window's own pixels (Qt's scaling leaves 96 there) the panel
    // takes its high-DPI place; the window keeps the skin's client size below its menu bar.
    const auto [dpi_x, dpi_y] = ScreenDpi();
    if ((dpi_x + dpi_y) / 2 > kBaseDpi) display_.setGeometry(kHighDpiPanel);
    // 16 to 18. The news ticker: its categories, then, unless Ctrl is held (asked before each),
    // its set-up and its thread.
    StartProgramTicker(ticker_, *this, desktop_, files_.settingsFile);
    // 19. The first look in 500 ms; the elapsed-time clock allowed after 60 s.
    loop_.ArmTimers();
    // 20.
    return true;
}

}  // namespace nebulo
