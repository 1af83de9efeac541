// The main window's shell: its frame, the commands of its buttons and menus, the tray icon with
// minimise to tray, collapse and expand, always on top and where the window opens.

#include "ui/CBaseTemplateDlg.h"

#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>

#include "res/Pictures.h"
#include "settings/BuildInfo.h"
#include "settings/SettingsFile.h"
#include "support/core/RoomPages.h"
#include "ui/CAboutDlg.h"
#include "ui/DialogControls.h"
#include "ui/MainMenus.h"

namespace nebulo {

namespace {

constexpr std::int64_t kTrayHideDelay_ms = 100;
const char* const kCaption = "Nebulo " NEBULO_VERSION " - Pogo version";
const char* const kTrayTip = "Nebulo";

// The frame's top-left corner that puts a window of this frame size at the right edge of the
// work area, vertically centred (screen coordinates).
QPoint RightEdgeCentred(const QRect& work_area, const QSize& frame) {
    return QPoint(work_area.right() + 1 - frame.width(), work_area.top() + (work_area.height() - frame.height()) / 2);
}

}  // namespace

CBaseTemplateDlg::CBaseTemplateDlg(ProgramSettings& settings, platform::Desktop& desktop, GameView& game,
                                   input::MouseInput& mouse, RandomSource& random, MonitorFlags& flags,
                                   ProgramFiles files, QWidget* parent)
    : CSkinDialog(parent),
      settings_(settings),
      desktop_(desktop),
      game_(game),
      random_(random),
      files_(std::move(files)),
      display_(&ClientArea()),
      timers_([this](int id) { OnTimer(id); }),
      loop_(*this, settings, desktop, game, mouse, random, flags) {
    // The panel control's place, in client coordinates.
    display_.setGeometry(KibbitDisplay::kLeft, KibbitDisplay::kTop, KibbitDisplay::kWidth, KibbitDisplay::kHeight);
    SetControlId(display_, IDC_DISPLAY);
    MakeFrame();
}

CBaseTemplateDlg::CBaseTemplateDlg(GameParts& parts, ProgramFiles files, QWidget* parent)
    : CBaseTemplateDlg(parts.Settings(), parts.Desktop(), parts.Game(), parts.Mouse(), parts.Random(),
                       parts.Flags(), std::move(files), parent) {}

CBaseTemplateDlg::~CBaseTemplateDlg() = default;

void CBaseTemplateDlg::MakeFrame() {
    // A top-level application window with a taskbar entry, a minimise box and no maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromLatin1(kCaption));
    SetMenuBar(menus::MakeMenuBar([this](int command) { OnCommand(command); }));
    // The native window exists from now on, so that its id stays the same for the window's life.
    winId();
    WatchNativeWindow();
}

void CBaseTemplateDlg::WatchNativeWindow() {
    if (QWindow* native = windowHandle()) native->installEventFilter(this);
}

platform::WindowId CBaseTemplateDlg::OwnWindow() const {
    // Only a real windowing system gives the window an id that the desktop also lists.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return platform::kNoWindow;
    return static_cast<platform::WindowId>(internalWinId());
}

int CBaseTemplateDlg::DoModal() {
    OnInitDialog();
    // Modal like a dialog, but with a loop of its own: QDialog::exec would end when the window
    // hides itself in the tray.
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    PlaceBesideTheGame();
    // Placed again once framed; a window that others show and place stays where they put it.
    placeWhenFramed_ = true;
    show();
    loop.exec(QEventLoop::DialogExec);
    return result();
}

void CBaseTemplateDlg::PlaceBesideTheGame() {
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    // A frame not yet known can read smaller than the window itself; the window's size is the floor.
    move(RightEdgeCentred(screen->availableGeometry(), frameGeometry().size().expandedTo(size())));
}

// --- Commands --------------------------------------------------------------------------------

void CBaseTemplateDlg::OnCommand(int id) {
    switch (id) {
        case IDC_AUTOPLAY: OnAutoPlay(); return;
        case IDC_SHOW_HINT: OnShowHint(); return;
        case IDC_PLAY_HINT: OnPlayHint(); return;
        case IDC_COLLAPSE: OnCollapse(); return;
        case menus::ID_PROGRAM_OPTIONS:
        case menus::ID_TRAY_OPTIONS: OnProgramOptions(); return;
        case menus::ID_REQUEST_FEATURE:
            if (support_.requestAFeature) support_.requestAFeature();
            return;
        case menus::ID_WEBSITE:
            if (support_.forum) support_.forum();
            return;
        case menus::ID_INSTRUCTIONS:
            if (support_.helpFile) support_.helpFile();
            return;
        case menus::ID_BUG_REPORT:
            if (support_.bugReport) support_.bugReport("hlpmenu", game_.GameWindow());
            return;
        case menus::ID_APP_ABOUT: {
            CAboutDlg about(this);
            about.exec();
            return;
        }
        case menus::ID_TRAY_RESTORE: RestoreFromTray(false); return;
        case menus::ID_APP_EXIT: close(); return;
        default: break;
    }
    const bool room = std::any_of(site::kRoomPages.begin(), site::kRoomPages.end(),
                                  [id](const site::RoomPage& page) { return page.command == id; });
    if (room && support_.openRoomPage) support_.openRoomPage(id);
}

void CBaseTemplateDlg::OnCollapse() {
    SetCollapseHeight(kCollapseHeight_px);
    const bool collapse = IsExpanded();
    const int shift_px = collapse ? -kCollapseHeight_px : kCollapseHeight_px;
    display_.setVisible(!collapse);
    for (int id : {IDC_AUTOPLAY, IDC_SHOW_HINT, IDC_PLAY_HINT, IDC_COLLAPSE}) {
        CBitmapBtn* button = Control(id);
        button->move(button->pos() + QPoint(0, shift_px));
    }
    // The top-left corner and the width stay; the bottom edge moves.
    SetClientSize(ClientSize() + QSize(0, shift_px));
    Control(IDC_SHOW_HINT)->setEnabled(!collapse && !loop_.IsAutoPlayOn());
    Control(IDC_COLLAPSE)->setText(collapse ? QStringLiteral("Expand") : QStringLiteral("Collapse"));
    SetExpanded(!collapse);
    SetCollapseLook(IsExpanded());
}

void CBaseTemplateDlg::OnProgramOptions() {
    CProgramOptions dialog(settings_, player_, icons_, files_.settingsFile, files_.directory, this);
    if (dialog.exec() != QDialog::Accepted) return;
    LoadSettings(settings_, files_.settingsFile);
    ApplyAlwaysOnTop(false);
}

// --- Monitor loop ----------------------------------------------------------------------------

void CBaseTemplateDlg::OnTimer(int id) {
    if (id != TIMER_TRAY_HIDE) {
        loop_.OnTimer(id);
        return;
    }
    timers_.KillTimer(TIMER_TRAY_HIDE);
    HideToTray();
}

bool CBaseTemplateDlg::IsOnAutoPlayButton(platform::Point screen) const {
    const QPushButton* button = Control(IDC_AUTOPLAY);
    if (button == nullptr || !button->isVisible()) return false;
    const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
    return global.contains(QPoint(screen.x, screen.y));
}

// --- Tray ------------------------------------------------------------------------------------

void CBaseTemplateDlg::PrepareTrayIcon() {
    tray_ = std::make_unique<QSystemTrayIcon>(ProgramIcon());
    tray_->setToolTip(QString::fromLatin1(kTrayTip));
    connect(tray_.get(), &QSystemTrayIcon::activated, this, &CBaseTemplateDlg::OnTrayNotify);
}

bool CBaseTemplateDlg::IsTrayIconShown() const { return tray_ != nullptr && tray_->isVisible(); }

QRect CBaseTemplateDlg::TrayIconGeometry() const { return IsTrayIconShown() ? tray_->geometry() : QRect(); }

void CBaseTemplateDlg::HideToTray() {
    // Without a tray on the desktop the icon would not show, and a hidden window would be lost
    // to the user: it stays an ordinary minimised window.
    if (tray_ == nullptr || !QSystemTrayIcon::isSystemTrayAvailable()) return;
    hide();
    tray_->show();
}

void CBaseTemplateDlg::RestoreFromTray(bool bring_to_front) {
    showNormal();
    if (tray_ != nullptr) tray_->hide();
    if (bring_to_front) {
        frontPending_ = true;
        if (exposed_) SendWindowManagerRequests();
    }
}

void CBaseTemplateDlg::OnTrayNotify(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::Context: {
            if (isVisible()) desktop_.setForegroundWindow(OwnWindow());
            if (trayMenu_ == nullptr) trayMenu_ = menus::MakeTrayMenu(this, [this](int command) { OnCommand(command); });
            // The menu's bottom-right corner at the pointer.
            trayMenu_->popup(QCursor::pos() - QPoint(trayMenu_->sizeHint().width(), trayMenu_->sizeHint().height()));
            return;
        }
        case QSystemTrayIcon::DoubleClick: RestoreFromTray(true); return;
        default: return;  // a single click, among others, does nothing
    }
}

// --- Always on top ---------------------------------------------------------------------------

void CBaseTemplateDlg::ApplyAlwaysOnTop(bool bring_to_front) {
    keepAboveInForce_ = true;
    if (bring_to_front && settings_.AlwaysOnTop) frontPending_ = true;
    if (exposed_) SendWindowManagerRequests();
}

void CBaseTemplateDlg::SendWindowManagerRequests() {
    const platform::WindowId own = OwnWindow();
    if (frontPending_) {
        desktop_.setForegroundWindow(own);
        frontPending_ = false;
    }
    // Asked on every showing: a window manager forgets the state of a window it withdrew.
    if (keepAboveInForce_) desktop_.setKeepAbove(own, settings_.AlwaysOnTop);
}

// --- Window events ---------------------------------------------------------------------------

bool CBaseTemplateDlg::event(QEvent* event) {
    if (event->type() == QEvent::WinIdChange) {
        // A new native window: the game finder must pass over the new id.
        game_.SetOwnWindow(OwnWindow());
        WatchNativeWindow();
    }
    return CSkinDialog::event(event);
}

bool CBaseTemplateDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched == windowHandle()) OnExposedChanged(windowHandle()->isExposed());
    return CSkinDialog::eventFilter(watched, event);
}

void CBaseTemplateDlg::OnExposedChanged(bool exposed) {
    if (exposed == exposed_) return;
    exposed_ = exposed;
    if (!exposed) return;
    // The window manager has framed the window: now its frame's size is known.
    if (placeWhenFramed_) {
        placeWhenFramed_ = false;
        PlaceBesideTheGame();
    }
    SendWindowManagerRequests();
}

void CBaseTemplateDlg::changeEvent(QEvent* event) {
    CSkinDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    // Minimised by the user (the window manager's minimise box, the taskbar): into the tray.
    if ((windowState() & Qt::WindowMinimized) && !(before & Qt::WindowMinimized) && settings_.MinimizeToTray) {
        timers_.SetTimer(TIMER_TRAY_HIDE, kTrayHideDelay_ms);
    }
}

void CBaseTemplateDlg::closeEvent(QCloseEvent* event) {
    if (tray_ != nullptr) tray_->hide();
    if (!isVisible()) {
        // Hidden in the tray: the window ends all the same.
        event->accept();
        reject();
        return;
    }
    CSkinDialog::closeEvent(event);
}

void CBaseTemplateDlg::keyPressEvent(QKeyEvent* event) {
    // Enter ends the window as Esc does (QDialog's reject), both without the tray clean-up of
    // the close command.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        accept();
        return;
    }
    CSkinDialog::keyPressEvent(event);
}

std::pair<int, int> CBaseTemplateDlg::ScreenDpi() const {
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return {96, 96};
    return {static_cast<int>(screen->logicalDotsPerInchX()), static_cast<int>(screen->logicalDotsPerInchY())};
}

}  // namespace nebulo
