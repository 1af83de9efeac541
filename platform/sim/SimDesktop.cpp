#include "platform/sim/SimDesktop.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace nebulo::platform {

namespace {

int buttonIndex(MouseButton b) {
    switch (b) {
        case MouseButton::Left: return 0;
        case MouseButton::Right: return 1;
        case MouseButton::Middle: return 2;
    }
    return 0;
}

// Clips a rectangle to [0, width) x [0, height).
Rect clipTo(Rect r, int width, int height) {
    return Rect{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width),
                std::min(r.bottom, height)};
}

}  // namespace

SimDesktop::SimDesktop(Size screen)
    : screen_(screen),
      startTime_(std::chrono::sys_days{std::chrono::year{2026} / 3 / 2} + std::chrono::hours{9}) {}

WindowId SimDesktop::add(WindowId parent, const WindowSpec& spec) {
    const WindowId id = nextId_++;
    SimWindow w;
    w.info.id = id;
    w.info.title = spec.title;
    w.info.className = spec.className;
    w.info.instanceName = spec.instanceName;
    w.info.rect = spec.rect;
    w.info.visible = spec.visible;
    w.info.minimised = spec.minimised;
    w.info.kind = spec.kind;
    w.parent = parent;
    if (parent == kNoWindow) {
        w.owner = spec.owner;
        w.content = Image(spec.rect.width(), spec.rect.height(), kWindowColour);
    }
    windows_.emplace(id, std::move(w));
    return id;
}

WindowId SimDesktop::addWindow(const WindowSpec& spec) {
    const WindowId id = add(kNoWindow, spec);
    stacking_.push_back(id);
    raise(id);
    return id;
}

WindowId SimDesktop::addChild(WindowId parent, const WindowSpec& spec) {
    if (!windows_.contains(parent)) return kNoWindow;
    const WindowId id = add(parent, spec);
    windows_.at(parent).children.push_back(id);
    return id;
}

void SimDesktop::closeWindow(WindowId window) {
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    const std::vector<WindowId> children = it->second.children;
    for (WindowId child : children) closeWindow(child);
    const WindowId parent = it->second.parent;
    if (parent != kNoWindow) {
        auto& siblings = windows_.at(parent).children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    }
    stacking_.erase(std::remove(stacking_.begin(), stacking_.end(), window), stacking_.end());
    windows_.erase(window);
    if (foreground_ == window) foreground_ = kNoWindow;
}

void SimDesktop::raise(WindowId window) {
    auto it = std::find(stacking_.begin(), stacking_.end(), window);
    if (it == stacking_.end()) return;
    std::rotate(stacking_.begin(), it, std::next(it));
}

SimDesktop::SimWindow& SimDesktop::window(WindowId window) { return windows_.at(window); }

void SimDesktop::paint(WindowId window, Point atInWindow, const Image& image) {
    SimWindow& w = windows_.at(window);
    const Point at{atInWindow.x - w.contentAt.x, atInWindow.y - w.contentAt.y};
    Image& content = w.content;
    const Rect area = clipTo(Rect{at.x, at.y, at.x + image.width, at.y + image.height},
                             content.width, content.height);
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) content.at(x, y) = image.at(x - at.x, y - at.y);
}

void SimDesktop::fill(WindowId window, Rect areaInWindow, std::uint32_t colour) {
    SimWindow& w = windows_.at(window);
    const Point at = w.contentAt;
    const Rect area{areaInWindow.left - at.x, areaInWindow.top - at.y, areaInWindow.right - at.x,
                    areaInWindow.bottom - at.y};
    Image& content = w.content;
    const Rect clipped = clipTo(area, content.width, content.height);
    for (int y = clipped.top; y < clipped.bottom; ++y)
        for (int x = clipped.left; x < clipped.right; ++x) content.at(x, y) = colour;
}

void SimDesktop::setButtonDown(MouseButton physical, bool down) {
    buttonsDown_[buttonIndex(physical)] = down;
}

void SimDesktop::setTickCount(std::uint32_t tick) {
    startTick_ = tick - static_cast<std::uint32_t>(elapsed_ms_);
}

void SimDesktop::setNow(std::chrono::system_clock::time_point time) {
    startTime_ = time - std::chrono::milliseconds(elapsed_ms_);
}

void SimDesktop::at(std::uint32_t tick, std::function<void()> action) {
    // Signed distance from now, so a tick just before a wrap still counts as soon.
    const auto delta = static_cast<std::int32_t>(tick - tickCount());
    const std::uint64_t due = delta > 0 ? elapsed_ms_ + static_cast<std::uint64_t>(delta) : elapsed_ms_;
    actions_.push_back(Action{due, nextOrder_++, std::move(action)});
}

void SimDesktop::after(std::uint64_t ms, std::function<void()> action) {
    actions_.push_back(Action{elapsed_ms_ + ms, nextOrder_++, std::move(action)});
}

std::vector<Point> SimDesktop::pressesOf(MouseButton physical) const {
    std::vector<Point> out;
    for (const InjectedEvent& e : events_)
        if (e.type == InjectedEvent::Type::ButtonPress && e.button == physical) out.push_back(e.point);
    return out;
}

std::vector<WindowId> SimDesktop::topLevelWindows() { return stacking_; }

std::optional<WindowInfo> SimDesktop::windowInfo(WindowId window) {
    if (window == kRootWindow) {
        WindowInfo root;
        root.id = kRootWindow;
        root.rect = Rect{0, 0, screen_.width, screen_.height};
        root.visible = true;
        root.kind = WindowKind::Other;
        return root;
    }
    auto it = windows_.find(window);
    if (it == windows_.end()) return std::nullopt;
    return it->second.info;
}

bool SimDesktop::isWindow(WindowId window) {
    return window == kRootWindow || windows_.contains(window);
}

WindowId SimDesktop::parentOrOwner(WindowId window) {
    if (window == kRootWindow) return kNoWindow;
    auto it = windows_.find(window);
    if (it == windows_.end()) return kNoWindow;
    if (it->second.parent != kNoWindow) return it->second.parent;
    if (it->second.owner != kNoWindow) return it->second.owner;
    return kRootWindow;
}

WindowId SimDesktop::windowAtPoint(Point screen) {
    if (!Rect{0, 0, screen_.width, screen_.height}.contains(screen)) return kNoWindow;
    WindowId found = kRootWindow;
    for (WindowId id : stacking_) {
        const SimWindow& w = windows_.at(id);
        if (isShown(w) && w.info.rect.contains(screen)) {
            found = id;
            break;
        }
    }
    // Descend through the children: the last sibling is drawn on top.
    bool descended = found != kRootWindow;
    while (descended) {
        descended = false;
        const std::vector<WindowId>& children = windows_.at(found).children;
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const SimWindow& child = windows_.at(*it);
            if (child.info.visible && child.info.rect.contains(screen)) {
                found = *it;
                descended = true;
                break;
            }
        }
    }
    return found;
}

void SimDesktop::appendDescendants(WindowId window,
                                   std::vector<std::pair<WindowId, std::string>>& out) {
    for (WindowId child : windows_.at(window).children) {
        out.emplace_back(child, windows_.at(child).info.title);
        appendDescendants(child, out);
    }
}

std::vector<std::pair<WindowId, std::string>> SimDesktop::descendantTitles(WindowId window) {
    std::vector<std::pair<WindowId, std::string>> out;
    if (windows_.contains(window)) appendDescendants(window, out);
    return out;
}

bool SimDesktop::setForegroundWindow(WindowId window) {
    ++foregroundRequests_;
    if (!windows_.contains(window)) return false;
    if (refuseForeground_) return true;
    foreground_ = window;
    raise(window);
    return true;
}

bool SimDesktop::setKeepAbove(WindowId window, bool above) {
    keepAboveRequests_.push_back({window, above});
    return windows_.contains(window);
}

Image SimDesktop::captureScreen(Point topLeft, Size size) {
    if (size.isEmpty()) return Image();
    Image out(size.width, size.height, 0);
    // Screen part of the requested rectangle, in screen coordinates.
    const Rect wanted{topLeft.x, topLeft.y, topLeft.x + size.width, topLeft.y + size.height};
    const Rect onScreen = clipTo(wanted, screen_.width, screen_.height);
    for (int y = onScreen.top; y < onScreen.bottom; ++y)
        for (int x = onScreen.left; x < onScreen.right; ++x)
            out.at(x - topLeft.x, y - topLeft.y) = kDesktopColour;
    // Windows from the bottom of the stacking order up.
    for (auto it = stacking_.rbegin(); it != stacking_.rend(); ++it) {
        const SimWindow& w = windows_.at(*it);
        if (!isShown(w)) continue;
        const Rect r = w.info.rect;
        const Rect visible{std::max(r.left, onScreen.left), std::max(r.top, onScreen.top),
                           std::min(r.right, onScreen.right), std::min(r.bottom, onScreen.bottom)};
        for (int y = visible.top; y < visible.bottom; ++y) {
            for (int x = visible.left; x < visible.right; ++x) {
                const int cx = x - r.left - w.contentAt.x;
                const int cy = y - r.top - w.contentAt.y;
                const bool inContent = cx >= 0 && cy >= 0 && cx < w.content.width && cy < w.content.height;
                out.at(x - topLeft.x, y - topLeft.y) = inContent ? w.content.at(cx, cy) : kWindowColour;
            }
        }
    }
    return out;
}

bool SimDesktop::isButtonDown(MouseButton physical) { return buttonsDown_[buttonIndex(physical)]; }

void SimDesktop::log(InjectedEvent::Type type, MouseButton button, Key key) {
    events_.push_back(InjectedEvent{type, pointer_, button, key, tickCount()});
}

void SimDesktop::movePointer(Point screen) {
    pointer_ = screen;
    log(InjectedEvent::Type::Move);
}

void SimDesktop::sendButton(MouseButton physical, bool press) {
    log(press ? InjectedEvent::Type::ButtonPress : InjectedEvent::Type::ButtonRelease, physical);
}

void SimDesktop::sendKey(Key key, bool press) {
    log(press ? InjectedEvent::Type::KeyPress : InjectedEvent::Type::KeyRelease,
        MouseButton::Left, key);
}

std::uint32_t SimDesktop::tickCount() {
    return startTick_ + static_cast<std::uint32_t>(elapsed_ms_ & std::numeric_limits<std::uint32_t>::max());
}

std::chrono::system_clock::time_point SimDesktop::now() {
    return startTime_ + std::chrono::milliseconds(elapsed_ms_);
}

void SimDesktop::dispatchEvents() {
    ++dispatchCount_;
    // Run due actions earliest first; an action may schedule further ones.
    for (;;) {
        auto due = actions_.end();
        for (auto it = actions_.begin(); it != actions_.end(); ++it) {
            if (it->due_ms > elapsed_ms_) continue;
            if (due == actions_.end() || it->due_ms < due->due_ms ||
                (it->due_ms == due->due_ms && it->order < due->order))
                due = it;
        }
        if (due == actions_.end()) break;
        std::function<void()> run = std::move(due->run);
        actions_.erase(due);
        if (run) run();
    }
    if (onDispatch_) onDispatch_();
}

}  // namespace nebulo::platform
