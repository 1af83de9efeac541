#pragma once
// A scripted game for monitor tests: answers from fields the test sets, state strings and token
// readings from queues (the last one repeats), and a record of every PlayMoves call.

#include <deque>
#include <functional>
#include <vector>

#include "monitor/GameView.h"
#include "monitor/MonitorFlags.h"

namespace nebulo::testing {

class FakeGameView : public GameView {
public:
    struct PlayCall {
        MoveList moves;
        MonitorFlags flags;  // the monitor's flags at the moment of the call
    };

    explicit FakeGameView(const MonitorFlags* flags = nullptr) : flags_(flags) {}

    // What the game answers.
    bool located = false;
    bool locateFinds = false;  // Locate makes the game located (and known) when set
    bool hasWindow = false;
    bool zoomPending = false;
    bool foreground = true;
    bool popupLeftThird = false;
    bool unreadable = false;
    platform::WindowId gameWindow = platform::kNoWindow;
    std::deque<GameState> states{NoGameState()};
    std::deque<int> tokens{0};
    // Runs inside PlayMoves, after the call is recorded.
    std::function<void(const MoveList&)> onPlay;

    // What the monitor asked.
    int locateCalls = 0;
    int readCalls = 0;
    int bringToFrontCalls = 0;
    std::vector<PlayCall> playCalls;
    platform::WindowId ownWindow = platform::kNoWindow;

    bool Locate() override {
        ++locateCalls;
        if (locateFinds) located = hasWindow = true;
        return located;
    }
    bool IsLocated() const override { return located; }
    bool HasGameWindow() const override { return hasWindow; }
    bool IsZoomResetPending() const override { return zoomPending; }
    bool IsGameForeground() override { return foreground; }
    void BringGameToFront() override {
        ++bringToFrontCalls;
        foreground = true;
    }
    GameState ReadState() override {
        ++readCalls;
        return next(states);
    }
    int ReadTokens() override { return next(tokens); }
    bool IsPopupLeftThird() const override { return popupLeftThird; }
    bool IsGameUnreadable() const override { return unreadable; }
    bool PlayMoves(const MoveList& moves) override {
        playCalls.push_back({moves, flags_ ? *flags_ : MonitorFlags{}});
        if (onPlay) onPlay(moves);
        return true;
    }
    platform::WindowId GameWindow() const override { return gameWindow; }
    void SetOwnWindow(platform::WindowId window) override { ownWindow = window; }

private:
    template <typename T>
    static T next(std::deque<T>& queue) {
        T value = queue.front();
        if (queue.size() > 1) queue.pop_front();
        return value;
    }

    const MonitorFlags* flags_;
};

}  // namespace nebulo::testing
