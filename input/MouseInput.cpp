#include "input/MouseInput.h"

#include <cmath>
#include <optional>

namespace nebulo::input {

namespace {

using platform::MouseButton;

// The physical button for a button as the user sees it, swapped buttons honoured.
MouseButton physicalButton(int button, bool swapped) {
    if (button == ButtonMiddle) return MouseButton::Middle;
    if (swapped) return button == ButtonLeft ? MouseButton::Right : MouseButton::Left;
    return button == ButtonRight ? MouseButton::Right : MouseButton::Left;
}

}  // namespace

bool MouseInput::Click(const ClickRequest& request) {
    const MouseButton physical = physicalButton(request.button, desktop_.buttonsSwapped());
    if (!desktop_.isWindow(request.window)) return false;
    const platform::Point remembered = request.restoreCursor ? desktop_.pointerPosition() : platform::Point{};
    const std::optional<platform::WindowOnScreen> place = desktop_.windowOnScreen(request.window);
    if (!place) return false;  // vanished between the two questions

    const platform::Point target{place->rect.left + request.x, place->rect.top + request.y};
    MoveMouseTo(target.x, target.y);
    desktop_.sleep_ms(request.preClickDelay_ms);

    // The user's hand shares the pointer: moved during the hold, it would turn the click into a
    // drag that ends wherever the hand went. The release goes where the press went, and the
    // pointer then goes back to where the hand put it.
    std::optional<platform::Point> hand;
    auto pressAndRelease = [&] {
        desktop_.sendButton(physical, true);
        desktop_.sleep_ms(8 + static_cast<std::uint32_t>(random_.Next() % 8));
        const platform::Point now = desktop_.pointerPosition();
        if (now != target) {
            hand = now;
            MoveMouseTo(target.x, target.y);
        }
        desktop_.sendButton(physical, false);
    };
    pressAndRelease();
    if (request.doubleClick) {
        desktop_.sleep_ms(10);
        pressAndRelease();
    }
    if (request.restoreCursor) {
        desktop_.sleep_ms(request.restoreDelay_ms);
        const platform::Point back = hand.value_or(remembered);
        MoveMouseTo(back.x, back.y);
    } else if (hand) {
        MoveMouseTo(hand->x, hand->y);
    }
    return true;
}

bool MouseInput::ClickAt(platform::WindowId window, int x, int y, int button, bool restoreCursor,
                         std::uint32_t restoreDelay_ms, std::uint32_t preClickDelay_ms) {
    ClickRequest request;
    request.window = window;
    request.x = x;
    request.y = y;
    request.button = button;
    request.restoreCursor = restoreCursor;
    request.doubleClick = false;
    request.restoreDelay_ms = restoreDelay_ms;
    request.preClickDelay_ms = preClickDelay_ms;
    return Click(request);
}

// The seam moves the pointer to screen pixels, so no normalisation of the coordinates is needed.
void MouseInput::MoveMouseTo(int screenX, int screenY) {
    desktop_.movePointer(platform::Point{screenX, screenY});
}

bool MouseInput::IsPrimaryButtonDown(bool secondary) {
    const bool swapped = desktop_.buttonsSwapped();
    const bool primaryIsRight = swapped;
    const bool wantRight = secondary ? !primaryIsRight : primaryIsRight;
    return desktop_.isButtonDown(wantRight ? MouseButton::Right : MouseButton::Left);
}

void MouseInput::WaitPumping(std::uint32_t ms) {
    if (ms == 0) return;
    const std::uint32_t start = desktop_.tickCount();
    for (std::uint32_t passed_ms = 0; passed_ms < ms; passed_ms = desktop_.tickCount() - start) {
        desktop_.dispatchEventsFor(ms - passed_ms);
    }
}

void MouseInput::PumpMessages() { desktop_.dispatchEvents(); }

float Distance(int x1, int y1, int x2, int y2) {
    const long long dx = static_cast<long long>(x2) - x1;
    const long long dy = static_cast<long long>(y2) - y1;
    return static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

}  // namespace nebulo::input
