#pragma once
// A desktop that passes every call on to another desktop. Wrappers derive from it and override
// only what they change: the diagnostic look refuses input, tests count clicks.

#include "platform/Desktop.h"

namespace nebulo::platform {

class ForwardingDesktop : public Desktop {
public:
    // inner outlives this desktop.
    explicit ForwardingDesktop(Desktop& inner) : inner_(inner) {}

    std::vector<WindowId> topLevelWindows() override;
    std::optional<WindowInfo> windowInfo(WindowId window) override;
    std::optional<WindowOnScreen> windowOnScreen(WindowId window) override;
    bool isWindow(WindowId window) override;
    WindowId parentOrOwner(WindowId window) override;
    WindowId windowAtPoint(Point screen) override;
    std::vector<std::pair<WindowId, std::string>> descendantTitles(WindowId window) override;
    WindowId desktopWindow() override;
    WindowId foregroundWindow() override;
    bool hasTopLevelWindow(const std::string& className, const std::string& title) override;
    bool setForegroundWindow(WindowId window) override;
    bool setKeepAbove(WindowId window, bool above) override;
    Size screenSize() override;
    Image captureScreen(Point topLeft, Size size) override;
    ImageView captureScreenView(Point topLeft, Size size, Image& storage) override;
    Point pointerPosition() override;
    bool isButtonDown(MouseButton physical) override;
    bool isCtrlDown() override;
    bool buttonsSwapped() override;
    void movePointer(Point screen) override;
    void sendButton(MouseButton physical, bool press) override;
    void sendKey(Key key, bool press) override;
    std::uint32_t tickCount() override;
    std::chrono::system_clock::time_point now() override;
    void sleep_ms(std::uint32_t ms) override;
    void dispatchEvents() override;
    void dispatchEventsFor(std::uint32_t ms) override;

private:
    Desktop& inner_;
};

}  // namespace nebulo::platform
