#include "platform/ForwardingDesktop.h"

namespace nebulo::platform {

std::vector<WindowId> ForwardingDesktop::topLevelWindows() { return inner_.topLevelWindows(); }
std::optional<WindowInfo> ForwardingDesktop::windowInfo(WindowId window) { return inner_.windowInfo(window); }
std::optional<WindowOnScreen> ForwardingDesktop::windowOnScreen(WindowId window) {
    return inner_.windowOnScreen(window);
}
bool ForwardingDesktop::isWindow(WindowId window) { return inner_.isWindow(window); }
WindowId ForwardingDesktop::parentOrOwner(WindowId window) { return inner_.parentOrOwner(window); }
WindowId ForwardingDesktop::windowAtPoint(Point screen) { return inner_.windowAtPoint(screen); }
std::vector<std::pair<WindowId, std::string>> ForwardingDesktop::descendantTitles(WindowId window) {
    return inner_.descendantTitles(window);
}
WindowId ForwardingDesktop::desktopWindow() { return inner_.desktopWindow(); }
WindowId ForwardingDesktop::foregroundWindow() { return inner_.foregroundWindow(); }
bool ForwardingDesktop::hasTopLevelWindow(const std::string& className, const std::string& title) {
    return inner_.hasTopLevelWindow(className, title);
}
bool ForwardingDesktop::setForegroundWindow(WindowId window) { return inner_.setForegroundWindow(window); }
bool ForwardingDesktop::setKeepAbove(WindowId window, bool above) { return inner_.setKeepAbove(window, above); }
Size ForwardingDesktop::screenSize() { return inner_.screenSize(); }
Image ForwardingDesktop::captureScreen(Point topLeft, Size size) { return inner_.captureScreen(topLeft, size); }
ImageView ForwardingDesktop::captureScreenView(Point topLeft, Size size, Image& storage) {
    return inner_.captureScreenView(topLeft, size, storage);
}
Point ForwardingDesktop::pointerPosition() { return inner_.pointerPosition(); }
bool ForwardingDesktop::isButtonDown(MouseButton physical) { return inner_.isButtonDown(physical); }
bool ForwardingDesktop::isCtrlDown() { return inner_.isCtrlDown(); }
bool ForwardingDesktop::buttonsSwapped() { return inner_.buttonsSwapped(); }
void ForwardingDesktop::movePointer(Point screen) { inner_.movePointer(screen); }
void ForwardingDesktop::sendButton(MouseButton physical, bool press) { inner_.sendButton(physical, press); }
void ForwardingDesktop::sendKey(Key key, bool press) { inner_.sendKey(key, press); }
std::uint32_t ForwardingDesktop::tickCount() { return inner_.tickCount(); }
std::chrono::system_clock::time_point ForwardingDesktop::now() { return inner_.now(); }
void ForwardingDesktop::sleep_ms(std::uint32_t ms) { inner_.sleep_ms(ms); }
void ForwardingDesktop::dispatchEvents() { inner_.dispatchEvents(); }
void ForwardingDesktop::dispatchEventsFor(std::uint32_t ms) { inner_.dispatchEventsFor(ms); }

}  // namespace nebulo::platform
