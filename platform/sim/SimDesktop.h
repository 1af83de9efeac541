#pragma once
// An in-memory desktop for logic tests: top-level windows in stacking order with child windows
// and pixel content, a foreground window, pointer and keyboard state, a virtual millisecond clock,
// a log of injected input and user actions scripted to run while the program dispatches events.
// Nothing here touches a real display; every answer is deterministic.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/Desktop.h"

namespace nebulo::platform {

class SimDesktop final : public Desktop {
public:
    // The colour of screen pixels that no window covers.
    static constexpr std::uint32_t kDesktopColour = rgb(0x20, 0x40, 0x60);
    // The colour a new window's content starts with.
    static constexpr std::uint32_t kWindowColour = rgb(0xFF, 0xFF, 0xFF);
    // Tick count at construction (close to the 32-bit wrap is not needed by default).
    static constexpr std::uint32_t kStartTick = 1'000'000;

    // What a test says about a new window. rect is in screen coordinates; a child with an empty
    // rect has no area of its own (windowAtPoint never descends into it).
    struct WindowSpec {
        std::string title{};
        std::string className{};
        std::string instanceName{};
        Rect rect{};
        bool visible = true;
        bool minimised = false;
        WindowKind kind = WindowKind::Normal;
        WindowId owner = kNoWindow;  // top-level windows only: the owner (transient-for)
    };

    // A window as the simulation keeps it. Tests may change any field but info.id.
    struct SimWindow {
        WindowInfo info;
        WindowId parent = kNoWindow;  // kNoWindow for top-level windows
        WindowId owner = kNoWindow;
        std::vector<WindowId> children;
        // Top-level windows: what the window shows, image pixel (0, 0) at contentAt (window
        // coordinates). Where the content does not reach, the window shows kWindowColour, so a
        // test can give a huge window a small content where it wants to paint.
        Image content;
        Point contentAt;
    };

    // One injected event, stamped with the tick count at which it was sent.
    struct InjectedEvent {
        enum class Type { Move, ButtonPress, ButtonRelease, KeyPress, KeyRelease };
        Type type = Type::Move;
        Point point;  // Move: the target; button events: where the pointer was
        MouseButton button = MouseButton::Left;
        Key key = Key::Control;
        std::uint32_t tick = 0;
    };

    explicit SimDesktop(Size screen = {1920, 1080});

    // --- Building the scene -----------------------------------------------------------------
    // Adds a top-level window on top of the stacking order; content is filled with
    // kWindowColour at the rect's size.
    WindowId addWindow(const WindowSpec& spec);
    // Adds a child window (last among its siblings); rect in screen coordinates.
    WindowId addChild(WindowId parent, const WindowSpec& spec);
    // Destroys a window with its descendants; the handles stop being windows.
    void closeWindow(WindowId window);
    // Puts a top-level window on top of the stacking order.
    void raise(WindowId window);
    // The stored window; the handle must name a window made by addWindow/addChild.
    SimWindow& window(WindowId window);
    // Paints an image into a window's content at a point in window coordinates (clipped to
    // the content).
    void paint(WindowId window, Point at, const Image& image);
    // Fills a rectangle given in window coordinates of a window's content (clipped).
    void fill(WindowId window, Rect area, std::uint32_t colour);

    // --- User state -------------------------------------------------------------------------
    // The user makes a window the foreground window (no request is counted).
    void setForeground(WindowId window) { foreground_ = window; }
    // While set, setForegroundWindow requests are counted but do nothing.
    void setRefuseForeground(bool refuse) { refuseForeground_ = refuse; }
    int foregroundRequests() const { return foregroundRequests_; }
    // Every keep-above request in order, for any window id (the program's own windows are
    // not simulated): the window and whether it was to be kept above.
    const std::vector<std::pair<WindowId, bool>>& keepAboveRequests() const { return keepAboveRequests_; }
    // The user moves the pointer (not logged as injected).
    void setPointer(Point screen) { pointer_ = screen; }
    // The user holds or releases a physical button.
    void setButtonDown(MouseButton physical, bool down);
    void setCtrlDown(bool down) { ctrlDown_ = down; }
    void setButtonsSwapped(bool swapped) { swapped_ = swapped; }

    // --- Clock and scripted actions ---------------------------------------------------------
    // Time passes without any event dispatching.
    void advance(std::uint64_t ms) { elapsed_ms_ += ms; }
    void setTickCount(std::uint32_t tick);
    // Makes now() read the given time at the current tick; it advances with the ticks.
    void setNow(std::chrono::system_clock::time_point time);
    // Runs the action at the first dispatchEvents at which the tick count has reached the
    // given tick (wrap-aware; a tick already passed is due at once).
    void at(std::uint32_t tick, std::function<void()> action);
    // Runs the action at the first dispatchEvents at least ms from now.
    void after(std::uint64_t ms, std::function<void()> action);
    // Called at every dispatchEvents, after the due actions.
    void setOnDispatch(std::function<void()> hook) { onDispatch_ = std::move(hook); }
    int dispatchCount() const { return dispatchCount_; }
    std::size_t pendingActions() const { return actions_.size(); }

    // --- Injected input log -----------------------------------------------------------------
    const std::vector<InjectedEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    // Where the presses of a physical button were sent, in order (screen coordinates).
    std::vector<Point> pressesOf(MouseButton physical) const;

    // --- Desktop ----------------------------------------------------------------------------
    std::vector<WindowId> topLevelWindows() override;
    std::optional<WindowInfo> windowInfo(WindowId window) override;
    bool isWindow(WindowId window) override;
    WindowId parentOrOwner(WindowId window) override;
    WindowId windowAtPoint(Point screen) override;
    std::vector<std::pair<WindowId, std::string>> descendantTitles(WindowId window) override;
    WindowId desktopWindow() override { return kRootWindow; }
    WindowId foregroundWindow() override { return foreground_; }
    bool setForegroundWindow(WindowId window) override;
    bool setKeepAbove(WindowId window, bool above) override;
    Size screenSize() override { return screen_; }
    Image captureScreen(Point topLeft, Size size) override;
    Point pointerPosition() override { return pointer_; }
    bool isButtonDown(MouseButton physical) override;
    bool isCtrlDown() override { return ctrlDown_; }
    bool buttonsSwapped() override { return swapped_; }
    void movePointer(Point screen) override;
    void sendButton(MouseButton physical, bool press) override;
    void sendKey(Key key, bool press) override;
    std::uint32_t tickCount() override;
    std::chrono::system_clock::time_point now() override;
    void sleep_ms(std::uint32_t ms) override { advance(ms); }
    void dispatchEvents() override;

private:
    static constexpr WindowId kRootWindow = 1;

    struct Action {
        std::uint64_t due_ms = 0;   // on the elapsed clock
        std::uint64_t order = 0;    // insertion order among equal due times
        std::function<void()> run;
    };

    WindowId add(WindowId parent, const WindowSpec& spec);
    bool isShown(const SimWindow& w) const { return w.info.visible && !w.info.minimised; }
    void appendDescendants(WindowId window, std::vector<std::pair<WindowId, std::string>>& out);
    void log(InjectedEvent::Type type, MouseButton button = MouseButton::Left,
             Key key = Key::Control);

    Size screen_;
    std::map<WindowId, SimWindow> windows_;
    std::vector<WindowId> stacking_;  // top-level windows, topmost first
    WindowId nextId_ = 0x100;
    WindowId foreground_ = kNoWindow;
    bool refuseForeground_ = false;
    int foregroundRequests_ = 0;
    std::vector<std::pair<WindowId, bool>> keepAboveRequests_;
    Point pointer_;
    bool buttonsDown_[3] = {false, false, false};
    bool ctrlDown_ = false;
    bool swapped_ = false;
    std::uint32_t startTick_ = kStartTick;
    std::uint64_t elapsed_ms_ = 0;
    std::chrono::system_clock::time_point startTime_;
    std::vector<Action> actions_;
    std::uint64_t nextOrder_ = 0;
    std::function<void()> onDispatch_;
    int dispatchCount_ = 0;
    std::vector<InjectedEvent> events_;
};

}  // namespace nebulo::platform
