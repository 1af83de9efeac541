#include "platform/x11/XAtoms.h"

#include <array>
#include <utility>
#include <vector>

namespace nebulo::platform::x11 {

XAtoms XAtoms::intern(Display* display) {
    XAtoms atoms;
    std::vector<std::pair<const char*, Atom*>> table{
        {"UTF8_STRING", &atoms.utf8String},
        {"WM_STATE", &atoms.wmState},
        {"WM_CHANGE_STATE", &atoms.wmChangeState},
        {"_NET_SUPPORTED", &atoms.netSupported},
        {"_NET_SUPPORTING_WM_CHECK", &atoms.netSupportingWmCheck},
        {"_NET_CLIENT_LIST_STACKING", &atoms.netClientListStacking},
        {"_NET_ACTIVE_WINDOW", &atoms.netActiveWindow},
        {"_NET_WM_NAME", &atoms.netWmName},
        {"_NET_WM_STATE", &atoms.netWmState},
        {"_NET_WM_STATE_HIDDEN", &atoms.netWmStateHidden},
        {"_NET_WM_STATE_ABOVE", &atoms.netWmStateAbove},
        {"_NET_FRAME_EXTENTS", &atoms.netFrameExtents},
        {"_NET_WM_WINDOW_TYPE", &atoms.netWmWindowType},
        {"_NET_WM_WINDOW_TYPE_NORMAL", &atoms.netWmWindowTypeNormal},
        {"_NET_WM_WINDOW_TYPE_DIALOG", &atoms.netWmWindowTypeDialog},
        {"_NEBULO_TIMESTAMP_PROBE", &atoms.timestampProbe},
    };
    constexpr std::array<const char*, 12> kOtherTypes{
        "_NET_WM_WINDOW_TYPE_DESKTOP",       "_NET_WM_WINDOW_TYPE_DOCK",
        "_NET_WM_WINDOW_TYPE_TOOLBAR",       "_NET_WM_WINDOW_TYPE_MENU",
        "_NET_WM_WINDOW_TYPE_UTILITY",       "_NET_WM_WINDOW_TYPE_SPLASH",
        "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", "_NET_WM_WINDOW_TYPE_POPUP_MENU",
        "_NET_WM_WINDOW_TYPE_TOOLTIP",       "_NET_WM_WINDOW_TYPE_NOTIFICATION",
        "_NET_WM_WINDOW_TYPE_COMBO",         "_NET_WM_WINDOW_TYPE_DND",
    };
    for (std::size_t i = 0; i < kOtherTypes.size(); ++i) {
        table.emplace_back(kOtherTypes[i], &atoms.netWmWindowTypesOther[i]);
    }
    std::vector<char*> names;
    for (const auto& entry : table) names.push_back(const_cast<char*>(entry.first));
    std::vector<Atom> values(table.size(), None);
    if (XInternAtoms(display, names.data(), static_cast<int>(names.size()), False,
                     values.data()) != 0) {
        for (std::size_t i = 0; i < table.size(); ++i) *table[i].second = values[i];
    }
    return atoms;
}

}  // namespace nebulo::platform::x11
