#include "platform/x11/X11WindowTree.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <deque>

#include "platform/x11/XErrorTrap.h"
#include "platform/x11/XProperty.h"

namespace nebulo::platform::x11 {
namespace {

// Bounds on tree walks, so that a hostile or broken client cannot make us walk forever.
constexpr std::size_t kMaxWindowsVisited = 20000;
constexpr int kMaxDepth = 64;
constexpr std::uint32_t kIconicState = 3;  // WM_STATE value of an iconified window

std::string latin1ToUtf8(std::string_view latin1) {
    std::string utf8;
    utf8.reserve(latin1.size());
    for (char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8.push_back(c);
        } else {
            utf8.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return utf8;
}

// Text properties may carry a terminating NUL (or several strings); the title is the first.
std::string untilNul(std::string text) {
    const auto nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    return text;
}

}  // namespace

X11WindowTree::X11WindowTree(Display* display, const XAtoms& atoms)
    : display_(display), atoms_(atoms), root_(DefaultRootWindow(display)) {}

Window X11WindowTree::windowManagerCheckWindow() {
    const auto check = readCardinal(display_, root_, atoms_.netSupportingWmCheck, XA_WINDOW);
    if (!check || *check == None) return None;
    // The check window names itself while its window manager runs.
    const auto self = readCardinal(display_, *check, atoms_.netSupportingWmCheck, XA_WINDOW);
    if (!self || *self != *check) return None;
    return static_cast<Window>(*check);
}

bool X11WindowTree::windowManagerSupports(Atom feature) {
    if (windowManagerCheckWindow() == None) return false;
    const auto supported = readCardinals(display_, root_, atoms_.netSupported, XA_ATOM);
    return supported &&
           std::find(supported->begin(), supported->end(), feature) != supported->end();
}

std::string X11WindowTree::windowManagerName() {
    const Window check = windowManagerCheckWindow();
    return check == None ? std::string() : title(check);
}

bool X11WindowTree::hasWmState(Window window) { return wmStateValue(window).has_value(); }

std::optional<std::uint32_t> X11WindowTree::wmStateValue(Window window) {
    return readCardinal(display_, window, atoms_.wmState, atoms_.wmState);
}

Window X11WindowTree::findClientBelow(Window window) {
    std::deque<Window> queue{window};
    std::size_t visited = 0;
    while (!queue.empty() && visited < kMaxWindowsVisited) {
        const Window current = queue.front();
        queue.pop_front();
        ++visited;
        for (Window child : queryChildren(display_, current)) {
            if (hasWmState(child)) return child;
            queue.push_back(child);
        }
    }
    return None;
}

std::vector<Window> X11WindowTree::ancestry(Window window) {
    std::vector<Window> chain;
    Window current = window;
    while (current != None && current != root_ && static_cast<int>(chain.size()) < kMaxDepth) {
        // A window that is gone has no parent: the walk ends short of the root.
        const Window parent = queryParent(display_, current);
        if (parent == None) return {};
        chain.push_back(current);
        current = parent;
    }
    if (current != root_) return {};  // gone, or deeper than any real tree
    return chain;
}

X11WindowTree::Placement X11WindowTree::placementOf(Window window) {
    if (window == None) return {};
    if (window == root_) return {root_, true};
    const std::vector<Window> chain = ancestry(window);
    if (chain.empty()) return {};
    for (Window candidate : chain) {
        if (hasWmState(candidate)) return {candidate, true};
    }
    // No WM_STATE on the way up: either a frame (or one of its decorations) with the client
    // somewhere below, or a top-level window without a window manager.
    const Window topLevel = chain.back();
    const Window client = findClientBelow(topLevel);
    if (client != None) return {client, false};
    return {topLevel, true};
}

std::vector<Window> X11WindowTree::topLevelClients() {
    if (windowManagerSupports(atoms_.netClientListStacking)) {
        // Bottom-most first in the property.
        auto stacking = readCardinals(display_, root_, atoms_.netClientListStacking, XA_WINDOW);
        if (stacking) {
            std::vector<Window> clients(stacking->rbegin(), stacking->rend());
            std::erase(clients, static_cast<Window>(None));
            return clients;
        }
    }
    std::vector<Window> clients;
    std::vector<Window> children = queryChildren(display_, root_);
    std::reverse(children.begin(), children.end());  // topmost first
    for (Window child : children) {
        XErrorTrap trap(display_);
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, child, &attributes) == 0 || trap.failedWithoutSync()) {
            continue;
        }
        if (attributes.override_redirect) continue;
        Window client = child;
        if (!hasWmState(child)) {
            const Window below = findClientBelow(child);
            if (below != None) client = below;
        }
        if (std::find(clients.begin(), clients.end(), client) == clients.end()) {
            clients.push_back(client);
        }
    }
    return clients;
}

Window X11WindowTree::rootChildOf(Window window) {
    const std::vector<Window> chain = ancestry(window);
    return chain.empty() ? None : chain.back();
}

bool X11WindowTree::exists(Window window) {
    if (window == None) return false;
    XErrorTrap trap(display_);
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display_, window, &attributes) != 0 && !trap.failedWithoutSync();
}

std::string X11WindowTree::title(Window window) {
    if (auto name = readText(display_, window, atoms_.netWmName, atoms_.utf8String)) {
        return untilNul(std::move(*name));
    }
    auto value = readProperty(display_, window, XA_WM_NAME, AnyPropertyType, 8);
    if (!value) return {};
    if (value->type == XA_STRING) return latin1ToUtf8(untilNul(std::move(value->bytes)));
    if (value->type == atoms_.utf8String) return untilNul(std::move(value->bytes));
    // COMPOUND_TEXT and other encodings: let Xlib convert.
    XTextProperty property{};
    property.value = reinterpret_cast<unsigned char*>(value->bytes.data());
    property.encoding = value->type;
    property.format = 8;
    property.nitems = value->bytes.size();
    char** list = nullptr;
    int count = 0;
    std::string text;
    if (Xutf8TextPropertyToTextList(display_, &property, &list, &count) >= Success &&
        list != nullptr) {
        if (count > 0 && list[0] != nullptr) text = list[0];
        XFreeStringList(list);
        return text;
    }
    return untilNul(std::move(value->bytes));
}

Window X11WindowTree::transientFor(Window window) {
    const auto owner = readCardinal(display_, window, XA_WM_TRANSIENT_FOR, XA_WINDOW);
    return owner ? static_cast<Window>(*owner) : None;
}

WindowKind X11WindowTree::kindOf(Window window, const XWindowAttributes& attributes) {
    if (attributes.override_redirect) return WindowKind::Other;
    if (auto types = readCardinals(display_, window, atoms_.netWmWindowType, XA_ATOM)) {
        // Listed in order of preference: the first type we know decides.
        for (std::uint32_t type : *types) {
            if (type == atoms_.netWmWindowTypeNormal) return WindowKind::Normal;
            if (type == atoms_.netWmWindowTypeDialog) return WindowKind::Dialog;
            const auto& others = atoms_.netWmWindowTypesOther;
            if (std::find(others.begin(), others.end(), static_cast<Atom>(type)) != others.end()) {
                return WindowKind::Other;
            }
        }
    }
    // Without a known type, a transient window is a dialog.
    return transientFor(window) != None ? WindowKind::Dialog : WindowKind::Normal;
}

Rect X11WindowTree::outerRect(Window window, const XWindowAttributes& attributes, bool isClient) {
    int rootX = 0;
    int rootY = 0;
    Window child = None;
    {
        XErrorTrap trap(display_);
        XTranslateCoordinates(display_, window, root_, 0, 0, &rootX, &rootY, &child);
    }
    const int border = attributes.border_width;
    Rect rect{rootX - border, rootY - border, rootX + attributes.width + border,
              rootY + attributes.height + border};
    if (!isClient) return rect;

    // The frame the window manager put around the client: announced extents, else the
    // geometry of the frame window (the client's top-level ancestor).
    if (auto extents = readCardinals(display_, window, atoms_.netFrameExtents, XA_CARDINAL);
        extents && extents->size() >= 4) {
        const auto clamp = [](std::uint32_t v) { return static_cast<int>(std::min<std::uint32_t>(v, 10000)); };
        rect.left -= clamp((*extents)[0]);
        rect.right += clamp((*extents)[1]);
        rect.top -= clamp((*extents)[2]);
        rect.bottom += clamp((*extents)[3]);
        return rect;
    }
    const std::vector<Window> chain = ancestry(window);
    if (chain.size() > 1) {
        XErrorTrap trap(display_);
        XWindowAttributes frame{};
        if (XGetWindowAttributes(display_, chain.back(), &frame) != 0 && !trap.failedWithoutSync()) {
            rect = Rect{frame.x, frame.y, frame.x + frame.width + 2 * frame.border_width,
                        frame.y + frame.height + 2 * frame.border_width};
        }
    }
    return rect;
}

X11WindowTree::ClassNames X11WindowTree::classNames(Window window) {
    ClassNames names;
    if (auto wmClass = readText(display_, window, XA_WM_CLASS, XA_STRING)) {
        // Two NUL-terminated strings: instance, then class.
        const auto firstNul = wmClass->find('\0');
        names.instance = wmClass->substr(0, firstNul);
        if (firstNul != std::string::npos) names.className = untilNul(wmClass->substr(firstNul + 1));
    }
    return names;
}

std::optional<WindowInfo> X11WindowTree::info(Window window) {
    if (window == None) return std::nullopt;
    XWindowAttributes attributes{};
    {
        XErrorTrap trap(display_);
        if (XGetWindowAttributes(display_, window, &attributes) == 0 || trap.failedWithoutSync()) {
            return std::nullopt;
        }
    }
    WindowInfo info;
    info.id = window;
    info.title = title(window);
    ClassNames names = classNames(window);
    info.instanceName = std::move(names.instance);
    info.className = std::move(names.className);
    const bool isClient = window == root_ || placementOf(window).client == window;
    info.rect = outerRect(window, attributes, isClient && window != root_);
    info.visible = attributes.map_state == IsViewable;
    bool hidden = false;
    if (auto states = readCardinals(display_, window, atoms_.netWmState, XA_ATOM)) {
        hidden = std::find(states->begin(), states->end(),
                           static_cast<std::uint32_t>(atoms_.netWmStateHidden)) != states->end();
    }
    const auto wmState = wmStateValue(window);
    info.minimised = hidden || (wmState && *wmState == kIconicState);
    info.kind = kindOf(window, attributes);
    // The window may have gone while we read it; what we read is then not to be trusted.
    if (!exists(window)) return std::nullopt;
    return info;
}

Window X11WindowTree::parentOrOwner(Window window) {
    if (window == None || window == root_) return None;
    const Placement placement = placementOf(window);
    if (placement.client == None) return None;
    if (!placement.insideClient) return placement.client;  // a frame or a decoration
    if (window != placement.client) return queryParent(display_, window);
    const Window owner = transientFor(window);
    if (owner != None && owner != root_ && owner != window) {
        const Placement ownerPlacement = placementOf(owner);
        if (ownerPlacement.client != None && ownerPlacement.client != window) {
            return ownerPlacement.client;
        }
    }
    return root_;
}

Window X11WindowTree::windowAt(int screenX, int screenY) {
    XWindowAttributes rootAttributes{};
    {
        XErrorTrap trap(display_);
        if (XGetWindowAttributes(display_, root_, &rootAttributes) == 0) return None;
    }
    if (screenX < 0 || screenY < 0 || screenX >= rootAttributes.width ||
        screenY >= rootAttributes.height) {
        return None;
    }
    Window deepest = root_;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        XErrorTrap trap(display_);
        int x = 0;
        int y = 0;
        Window child = None;
        const Bool sameScreen =
            XTranslateCoordinates(display_, root_, deepest, screenX, screenY, &x, &y, &child);
        if (sameScreen == 0 || trap.failedWithoutSync() || child == None) break;
        deepest = child;
    }
    if (deepest == root_) return root_;
    const Placement placement = placementOf(deepest);
    if (placement.client == None) return None;
    return placement.insideClient ? deepest : placement.client;
}

std::vector<std::pair<Window, std::string>> X11WindowTree::descendantTitles(Window window) {
    std::vector<std::pair<Window, std::string>> result;
    // Depth first, topmost sibling first: a stack of the children still to visit.
    std::vector<std::pair<Window, int>> pending;
    auto pushChildren = [&](Window parent, int depth) {
        std::vector<Window> children = queryChildren(display_, parent);
        // queryChildren lists bottom-most first; pushing in that order pops topmost first.
        for (Window child : children) pending.emplace_back(child, depth);
    };
    pushChildren(window, 1);
    while (!pending.empty() && result.size() < kMaxWindowsVisited) {
        const auto [current, depth] = pending.back();
        pending.pop_back();
        result.emplace_back(current, title(current));
        if (depth < kMaxDepth) pushChildren(current, depth + 1);
    }
    return result;
}

}  // namespace nebulo::platform::x11
