#include "platform/x11/X11WindowTree.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <X11/Xlib-xcb.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <memory>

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

// A reply xcb hands out, freed with free().
struct FreeDeleter {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using XcbReply = std::unique_ptr<Reply, FreeDeleter>;

// Passed where xcb returns a request's error: the error is freed at once; the missing reply
// tells the caller that the request failed.
struct XcbErrorDropped {
    xcb_generic_error_t* error = nullptr;
    ~XcbErrorDropped() { std::free(error); }
    operator xcb_generic_error_t**() { return &error; }
};

}  // namespace

X11WindowTree::X11WindowTree(Display* display, const XAtoms& atoms)
    : display_(display), atoms_(atoms), root_(DefaultRootWindow(display)) {}

bool X11WindowTree::namesItself(Window check) {
    const auto self = readCardinal(display_, check, atoms_.netSupportingWmCheck, XA_WINDOW);
    return self && *self == check;
}

Window X11WindowTree::windowManagerCheckWindow() {
    const auto check = readCardinal(display_, root_, atoms_.netSupportingWmCheck, XA_WINDOW);
    if (!check || *check == None) return None;
    // The check window names itself while its window manager runs.
    if (!namesItself(static_cast<Window>(*check))) return None;
    return static_cast<Window>(*check);
}

bool X11WindowTree::windowManagerSupports(Atom feature) {
    // What the running window manager supports is read once: its check window goes with it.
    if (knownCheckWindow_ == None || !namesItself(knownCheckWindow_)) {
        knownCheckWindow_ = windowManagerCheckWindow();
        knownSupported_.clear();
        if (knownCheckWindow_ == None) return false;
        if (auto supported = readCardinals(display_, root_, atoms_.netSupported, XA_ATOM)) {
            knownSupported_ = std::move(*supported);
        }
    }
    return std::find(knownSupported_.begin(), knownSupported_.end(), feature) != knownSupported_.end();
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
    // The window itself is the first one asked on the way up: a client answers at once.
    if (hasWmState(window)) return {window, true};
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

bool X11WindowTree::isViewable(Window window) {
    if (window == None) return false;
    XErrorTrap trap(display_);
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display_, window, &attributes) != 0 && !trap.failedWithoutSync() &&
           attributes.map_state == IsViewable;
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

WindowKind X11WindowTree::kindOf(Window window, bool overrideRedirect) {
    if (overrideRedirect) return WindowKind::Other;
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

Rect X11WindowTree::frameAround(Window client, Rect rect, std::optional<std::vector<std::uint32_t>> extents) {
    if (extents && extents->size() >= 4) {
        const auto clamp = [](std::uint32_t v) { return static_cast<int>(std::min<std::uint32_t>(v, 10000)); };
        rect.left -= clamp((*extents)[0]);
        rect.right += clamp((*extents)[1]);
        rect.top -= clamp((*extents)[2]);
        rect.bottom += clamp((*extents)[3]);
        return rect;
    }
    const std::vector<Window> chain = ancestry(client);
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
    bool overrideRedirect = false;
    const std::optional<WindowOnScreen> place = onScreen(window, &overrideRedirect);
    if (!place) return std::nullopt;
    WindowInfo info;
    info.id = window;
    info.title = title(window);
    ClassNames names = classNames(window);
    info.instanceName = std::move(names.instance);
    info.className = std::move(names.className);
    info.rect = place->rect;
    info.visible = place->visible;
    info.minimised = place->minimised;
    info.kind = kindOf(window, overrideRedirect);
    // The window may have gone while we read it; what we read is then not to be trusted.
    if (!exists(window)) return std::nullopt;
    return info;
}

std::optional<WindowOnScreen> X11WindowTree::onScreen(Window window, bool* overrideRedirect) {
    if (window == None) return std::nullopt;
    // Every question at once: one round trip. Errors come back with the replies (a vanished
    // window answers each with BadWindow), never through Xlib's error handler.
    xcb_connection_t* connection = XGetXCBConnection(display_);
    const auto id = static_cast<xcb_window_t>(window);
    const auto attributesAsked = xcb_get_window_attributes(connection, id);
    const auto geometryAsked = xcb_get_geometry(connection, id);
    const auto positionAsked = xcb_translate_coordinates(connection, id, static_cast<xcb_window_t>(root_), 0, 0);
    const auto extentsAsked = xcb_get_property(connection, 0, id, static_cast<xcb_atom_t>(atoms_.netFrameExtents),
                                               XCB_ATOM_CARDINAL, 0, kMaxPropertyLength32);
    const auto netStateAsked = xcb_get_property(connection, 0, id, static_cast<xcb_atom_t>(atoms_.netWmState),
                                                XCB_ATOM_ATOM, 0, kMaxPropertyLength32);
    // Asked last: answered only while the window still exists after all the others.
    const auto wmStateAsked = xcb_get_property(connection, 0, id, static_cast<xcb_atom_t>(atoms_.wmState),
                                               static_cast<xcb_atom_t>(atoms_.wmState), 0, kMaxPropertyLength32);
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, attributesAsked, XcbErrorDropped{}));
    const XcbReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(connection, geometryAsked, XcbErrorDropped{}));
    const XcbReply<xcb_translate_coordinates_reply_t> position(
        xcb_translate_coordinates_reply(connection, positionAsked, XcbErrorDropped{}));
    const XcbReply<xcb_get_property_reply_t> extents(xcb_get_property_reply(connection, extentsAsked, XcbErrorDropped{}));
    const XcbReply<xcb_get_property_reply_t> netState(xcb_get_property_reply(connection, netStateAsked, XcbErrorDropped{}));
    const XcbReply<xcb_get_property_reply_t> wmState(xcb_get_property_reply(connection, wmStateAsked, XcbErrorDropped{}));
    if (!attributes || !geometry || !position || !extents || !netState || !wmState) return std::nullopt;

    if (overrideRedirect != nullptr) *overrideRedirect = attributes->override_redirect != 0;
    const int border = geometry->border_width;
    WindowOnScreen place;
    place.rect = Rect{position->dst_x - border, position->dst_y - border,
                      position->dst_x + geometry->width + border, position->dst_y + geometry->height + border};
    place.visible = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    const auto wmStateItems = cardinalsOf(wmState.get(), atoms_.wmState);
    const bool hasWmState = wmStateItems && !wmStateItems->empty();
    bool hidden = false;
    if (const auto states = cardinalsOf(netState.get(), XA_ATOM)) {
        hidden = std::find(states->begin(), states->end(),
                           static_cast<std::uint32_t>(atoms_.netWmStateHidden)) != states->end();
    }
    place.minimised = hidden || (hasWmState && wmStateItems->front() == kIconicState);
    if (window == root_) return place;
    // A window carrying WM_STATE is a client; without it, the tree decides (slower, and only
    // without a window manager or for windows inside a client or a frame).
    if (hasWmState) {
        place.rect = frameAround(window, place.rect, cardinalsOf(extents.get(), XA_CARDINAL));
        return place;
    }
    if (placementOf(window).client != window) return place;
    place.rect = frameAround(window, place.rect, cardinalsOf(extents.get(), XA_CARDINAL));
    // Read over several round trips: the window may have gone meanwhile.
    if (!exists(window)) return std::nullopt;
    return place;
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
