// GameScreen's locator: the choice of the game window, the search for the game-area origin
// a region of the window at a time, the lock on the last find and the reset-zoom keys.

#include "input/MouseInput.h"
#include "vision/AnchorTests.h"
#include "vision/GameScreen.h"
#include "vision/RegionPixels.h"
#include "vision/WindowFinder.h"

namespace nebulo::vision {

using platform::kNoWindow;
using platform::Point;
using platform::WindowId;

namespace {

constexpr int kFallbackMarkerId = 157;
constexpr int kLockedPhase = 7;
constexpr int kBoxHalfSize_px = 25;
constexpr int kStripHalfWidth_px = 30;
constexpr std::uint32_t kZoomResetDelay_ms = 3000;

}  // namespace

GameScreen::GameScreen(platform::Desktop& desktop, input::MouseInput& mouse,
                       const ProgramSettings& settings, const MonitorFlags& flags,
                       WindowId ownWindow)
    : desktop_(desktop), mouse_(mouse), settings_(settings), flags_(flags), capture_(desktop),
      ownWindow_(ownWindow) {}

GameScreen::~GameScreen() { capture_.ReleaseSnapshot(); }

Point GameScreen::ClickPoint(int index) const {
    if (index < 0 || index >= kClickPointCount) return {};
    return clickPoints_[static_cast<std::size_t>(index)];
}

void GameScreen::UpdateClickPoints() {
    const int ox = origin_.x;
    const int oy = origin_.y;
    clickPoints_[MoveSpin] = {ox + 313, oy + 134};
    clickPoints_[MoveBetOne] = {ox + 246, oy + 135};
    clickPoints_[MoveBetMax] = {ox + 241, oy + 160};
    clickPoints_[MovePopup] = {ox + 241, oy + 160};
}

Region GameScreen::SearchRegion(int phase, platform::Size windowSize) const {
    const int w = windowSize.width;
    const int h = windowSize.height;
    switch (phase) {
        case 1: return {0, 0, w / 2, h / 2};
        case 2: return {w / 2, 0, w, h / 2};
        case 3: return {0, h / 2, w / 2, h};
        case 4: return {w / 2, h / 2, w, h};
        case 5: return {w / 2 - kStripHalfWidth_px, 0, w / 2 + kStripHalfWidth_px, h};
        case 6: return {0, h / 2 - kStripHalfWidth_px, w, h / 2 + kStripHalfWidth_px};
        default:
            return {lastFoundPoint_.x - kBoxHalfSize_px, lastFoundPoint_.y - kBoxHalfSize_px,
                    lastFoundPoint_.x + kBoxHalfSize_px, lastFoundPoint_.y + kBoxHalfSize_px};
    }
}

Region GameScreen::LockedLookPart() const {
    // The locked search finds the new origin inside the box around the last find.
    const Region box = SearchRegion(kLockedPhase, {});
    const Region reach = ReaderReach();
    return Bounding(box, Region{box.left + reach.left, box.top + reach.top, box.right + reach.right,
                                box.bottom + reach.bottom});
}

void GameScreen::LoseGame() {
    locateLock_ = false;
    origin_ = {};
}

bool GameScreen::Locate() {
    // While the user holds the primary button nothing is searched or re-checked.
    if (mouse_.IsPrimaryButtonDown(false)) return locateLock_;
    return LocateNow();
}

bool GameScreen::LocateNow() {
    if (!FindGameWindow()) {
        LoseGame();
        return false;
    }

    // A window closing right now has no rectangle to read: it stays the game window, taken as
    // empty, and the search below finds nothing in it.
    const auto& place = gameWindowPlace_;
    const platform::Rect rect = place ? place->rect : platform::Rect{};
    // A moved window keeps the lock (everything is in window coordinates); a resized one not.
    if (rect.width() != previousRect_.width() || rect.height() != previousRect_.height()) {
        locateLock_ = false;
    }
    previousRect_ = rect;

    const std::uint32_t now = desktop_.tickCount();
    if (!zoomClockStarted_) {
        zoomClockStarted_ = true;
        zoomClockTick_ = now;
    }
    if (gameWindow_ != previousWindow_) {
        locateLock_ = false;
        zoomResetPending_ = true;
        zoomClockTick_ = now;
        unreadableLooks_ = 0;
    }
    ResetZoomWhenDue();
    previousWindow_ = gameWindow_;

    ++searchPhase_;
    if (searchPhase_ >= kLockedPhase) searchPhase_ = 1;
    if (locateLock_) searchPhase_ = kLockedPhase;
    const platform::Size size{rect.width(), rect.height()};
    const Region region = SearchRegion(searchPhase_, size);

    if (!place) {
        capture_.ReleaseSnapshot();  // nothing to look at: the search below finds nothing
    } else if (locateLock_ && captureOnlyWhatIsRead_) {
        const Region part = LockedLookPart();
        capture_.SnapshotWindowAt(rect, &part);
    } else {
        capture_.SnapshotWindowAt(rect);
    }
    popupLeftThird_ = false;

    if (FindAnchor(capture_, gameWindow_, region, lastFoundPoint_) &&
        VerifyAnchor(capture_, gameWindow_, lastFoundPoint_)) {
        popupLeftThird_ = lastFoundPoint_.x < size.width / 3;
        foundThroughAnchor_ = true;
    } else if (capture_.FindReferenceInRegion(gameWindow_, kFallbackMarkerId, region, 0, lastFoundPoint_)) {
        foundThroughAnchor_ = false;
    } else {
        LoseGame();
        return false;
    }

    origin_ = lastFoundPoint_;
    UpdateClickPoints();
    // A game that has read as nothing for several looks is not taken again until it reads:
    // so it is not clicked, and the monitor says the game area is being searched.
    if (IsGameUnreadable() && !ReadsAnything()) {
        LoseGame();
        return false;
    }
    locateLock_ = true;
    return true;
}

void GameScreen::ResetZoomWhenDue() {
    if (!zoomResetPending_) return;
    // The clock first: it costs nothing, the question for the window in front a round trip.
    if (static_cast<std::uint32_t>(desktop_.tickCount() - zoomClockTick_) < kZoomResetDelay_ms) return;
    if (desktop_.foregroundWindow() != gameWindow_) return;
    zoomResetPending_ = false;
    if (IsBrowserWindow(desktop_, gameWindow_)) SendResetZoomKeys();
}

void GameScreen::SendResetZoomKeys() {
    // Ctrl+0: the key combination with which the browsers reset the page zoom.
    desktop_.sendKey(platform::Key::Control, true);
    desktop_.sendKey(platform::Key::Digit0, true);
    desktop_.sendKey(platform::Key::Digit0, false);
    desktop_.sendKey(platform::Key::Control, false);
}

bool GameScreen::FindGameWindow() {
    gameWindow_ = kNoWindow;
    gameWindowPlace_.reset();
    const WindowId desktopWindow = desktop_.desktopWindow();

    if (rememberedGameWindow_ != kNoWindow && rememberedGameWindow_ != desktopWindow) {
        // Nothing to read for a handle that is no longer a window.
        auto place = desktop_.windowOnScreen(rememberedGameWindow_);
        if (place && place->visible && !place->minimised) {
            gameWindow_ = rememberedGameWindow_;
            gameWindowPlace_ = place;
            return true;
        }
    }

    for (const WindowId candidate : EnumerateCandidateWindows(desktop_)) {
        if (candidate == ownWindow_ || candidate == desktopWindow) continue;
        // Only the topmost remaining candidate is examined.
        gameWindow_ = candidate;
        const bool originKnown = origin_.x != 0 || origin_.y != 0;
        if (originKnown && rememberedGameWindow_ == kNoWindow) {
            // Confirm the candidate: the game's origin on screen must really be covered by it.
            const Point screenOrigin = WindowPointToScreen(desktop_, candidate, origin_);
            if (TopLevelAncestor(desktop_, desktop_.windowAtPoint(screenOrigin)) == candidate) {
                rememberedGameWindow_ = candidate;
            }
        }
        if (originKnown && rememberedGameWindow_ != candidate) {
            rememberedGameWindow_ = kNoWindow;
            gameWindow_ = kNoWindow;
            return false;
        }
        // The candidate may have closed since it was listed: then there is nothing to read.
        gameWindowPlace_ = desktop_.windowOnScreen(candidate);
        return true;
    }
    return false;
}

}  // namespace nebulo::vision
