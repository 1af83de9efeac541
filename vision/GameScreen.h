#pragma once
// GameScreen: the program's eyes and hands on the slot machine. It finds the game window and
// the game-area origin (the locator, vision/GameScreenLocator.cpp), reads the state string, the
// bet and the tokens off a snapshot of the window (the reader, vision/GameScreenReader.cpp) and
// clicks move lists (the move player, MovePlayer.cpp). It implements GameView, the
// operations the monitor loop and the statistics call, so that the loop can also be tested
// with a scripted view.
//
// The program has exactly one GameScreen (a member of the main window); the locator's state
// that lives for the whole run (remembered window, lock, search phase, zoom clock ...) and the
// remembered state string are members of it. User-interface thread only.

#include <array>
#include <cstdint>
#include <optional>

#include "monitor/GameState.h"
#include "monitor/GameView.h"
#include "monitor/MonitorFlags.h"
#include "platform/Desktop.h"
#include "settings/ProgramSettings.h"
#include "vision/ScreenCapture.h"

namespace nebulo::input {
class MouseInput;
}  // namespace nebulo::input

namespace nebulo::vision {

class GameScreen final : public GameView {
public:
    // ownWindow: the program's own main window, never taken as the game window.
    GameScreen(platform::Desktop& desktop, input::MouseInput& mouse, const ProgramSettings& settings,
               const MonitorFlags& flags, platform::WindowId ownWindow = platform::kNoWindow);
    ~GameScreen() override;
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    // The main window's id is known only once it exists.
    void SetOwnWindow(platform::WindowId window) override { ownWindow_ = window; }
    // Whether a locked look captures only the part of the window it reads (the default) or
    // the whole window; both read the same.
    void SetCaptureOnlyWhatIsRead(bool on) { captureOnlyWhatIsRead_ = on; }

    // --- Operations the monitor loop and the statistics call -----------------------------------
    bool Locate() override;
    bool IsLocated() const override;
    bool HasGameWindow() const override { return gameWindow_ != platform::kNoWindow; }
    bool IsZoomResetPending() const override { return zoomResetPending_; }
    bool IsGameForeground() override;
    void BringGameToFront() override;
    GameState ReadState() override;
    int ReadTokens() override;
    bool IsPopupLeftThird() const override { return popupLeftThird_; }
    bool IsGameUnreadable() const override { return unreadableLooks_ >= kUnreadableLooks; }
    bool PlayMoves(const MoveList& moves) override;

    // --- Locator -------------------------------------------------------------------------------
    // The current game window; kNoWindow when none is known.
    platform::WindowId GameWindow() const override { return gameWindow_; }
    // Chooses the game window (the remembered one, or the topmost candidate confirmed through
    // the window under the origin); true when one is chosen. Reads where the chosen window is
    // once (GameWindowPlace) for the rest of the look.
    bool FindGameWindow();
    // Where the chosen game window was when FindGameWindow read it; nullopt when it could not
    // be read (it closed meanwhile) or none is chosen.
    const std::optional<platform::WindowOnScreen>& GameWindowPlace() const { return gameWindowPlace_; }
    // Writes click points 0, 1, 2 and 4 from the origin; point 3 is left alone.
    void UpdateClickPoints();
    // The game window is what the screen shows at a point of it (window coordinates).
    bool IsGameAt(platform::Point windowPoint);

    // --- Reader --------------------------------------------------------------------------------
    // The bet shown (0 when not located or unreadable).
    int ReadBet();
    // 'X' when a verified pop-up anchor is in the pop-up region (click point 4 moves onto its
    // button), '.' otherwise.
    char DetectPopup();
    // 'X' when the reference occurs with tolerance 0 in the region (origin-relative).
    char TestReadyMark(int referenceId, const Region& originRelative);

    // On a binarised strip (strip-image coordinates), the column just left of the next digit at
    // or after startColumn, or -1. Only a lit column met after an unlit one counts, and the
    // strip's last column and last row are never examined.
    static int FindDigitColumn(const Bitmap& strip, const Region& stripRegion, int startColumn, Color key);
    // The digit a cell shows, or -1; small digits 1 to 5 (bet), large digits 0 to 9 (tokens).
    static int RecognizeSmallDigit(const Bitmap& cell, Color key, Color background, int tolerance);
    static int RecognizeLargeDigit(const Bitmap& cell, Color key, Color background, int tolerance);

    // --- Read-only state for tests and the diagnostic tool --------------------------------------
    // Game-area origin in window coordinates of the game window; (0, 0) while not located.
    platform::Point Origin() const { return origin_; }
    // Click point of a move code (window coordinates); (0, 0) for an index out of range.
    platform::Point ClickPoint(int index) const;
    bool IsLocked() const { return locateLock_; }
    // Centre of the marker of the last successful search (window coordinates).
    platform::Point LastFoundPoint() const { return lastFoundPoint_; }
    // Phase of the last search: 1 to 6 the window parts, 7 the box around the last find.
    int SearchPhase() const { return searchPhase_; }
    // The last successful search found the anchor edge (false: the fallback marker).
    bool FoundThroughAnchor() const { return foundThroughAnchor_; }
    platform::WindowId RememberedGameWindow() const { return rememberedGameWindow_; }
    // The search region of a phase in window coordinates of a window of the given size.
    Region SearchRegion(int phase, platform::Size windowSize) const;
    ScreenCapture& Capture() { return capture_; }
    platform::WindowId OwnWindow() const { return ownWindow_; }

    // Looks in a row that found the game in front but read neither a ready mark nor the bet,
    // after which the game counts as unreadable.
    static constexpr int kUnreadableLooks = 4;

private:
    // The reset-zoom keys, once per new game window that has been in front for 3 s.
    void ResetZoomWhenDue();
    void SendResetZoomKeys();
    // The shared digit-strip reader of ReadBet and ReadTokens.
    struct DigitStrip;
    static const DigitStrip kBetStrip;
    static const DigitStrip kTokenStrip;
    int ReadDigitStrip(const DigitStrip& strip);
    // Every pixel the reader reads after a look, relative to the origin that look found.
    static Region ReaderReach();
    // The part of the window (window coordinates) a locked look reads: the anchor box around
    // the last find, and the reader's reach from any origin inside that box.
    Region LockedLookPart() const;
    void LoseGame();
    // Positions 0 to 3 of the state string: the three ready marks and the bet's first digit.
    void ReadMarksAndBet(GameState& state);
    // Neither a ready mark nor a bet digit in positions 0 to 3.
    static bool ReadsNothing(const GameState& state);
    // Counts a look that read nothing, or ends the count on one that read something.
    void CountUnreadableLook(const GameState& state);
    // The snapshot shows a ready mark or the bet at the current origin.
    bool ReadsAnything();
    // Locate() once the user is known not to hold the primary button.
    bool LocateNow();

    platform::Desktop& desktop_;
    input::MouseInput& mouse_;
    const ProgramSettings& settings_;
    const MonitorFlags& flags_;
    ScreenCapture capture_;  // owns the window snapshot of the current look
    bool captureOnlyWhatIsRead_ = true;
    platform::WindowId ownWindow_ = platform::kNoWindow;

    // Where the game is.
    platform::WindowId gameWindow_ = platform::kNoWindow;
    std::optional<platform::WindowOnScreen> gameWindowPlace_;
    platform::Point origin_;
    std::array<platform::Point, kClickPointCount> clickPoints_{};

    // The locator's state kept from call to call.
    platform::WindowId rememberedGameWindow_ = platform::kNoWindow;
    bool locateLock_ = false;
    platform::Point lastFoundPoint_;
    int searchPhase_ = 0;
    platform::WindowId previousWindow_ = platform::kNoWindow;
    platform::Rect previousRect_;
    bool zoomClockStarted_ = false;
    std::uint32_t zoomClockTick_ = 0;
    bool zoomResetPending_ = false;
    bool popupLeftThird_ = false;
    bool foundThroughAnchor_ = false;
    int unreadableLooks_ = 0;

    // The reader's string of the last full look; the no-game string until the first one.
    bool stateRemembered_ = false;
    GameState rememberedState_;
};

}  // namespace nebulo::vision
