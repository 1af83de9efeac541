#include "look/LookReport.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace nebulo::look {
namespace {

using json = nlohmann::ordered_json;  // keys in the order written

std::string HexId(platform::WindowId id) {
    char text[24] = {};
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(id));
    return text;
}

json PointJson(platform::Point p) { return json{{"x", p.x}, {"y", p.y}}; }

json WindowJson(platform::WindowId id, const std::optional<platform::WindowInfo>& info) {
    json window{{"id", HexId(id)}};
    if (!info) return window;
    window["title"] = info->title;
    window["class"] = info->className;
    window["instance"] = info->instanceName;
    window["rect"] = json{{"x", info->rect.left}, {"y", info->rect.top},
                          {"width", info->rect.width()}, {"height", info->rect.height()}};
    return window;
}

std::string Dump(const json& report) {
    return report.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

std::string LookReportLine(const LookResult& look, const std::string& displayName) {
    json report;
    report["display"] = displayName;
    report["located"] = look.located;
    if (look.gameWindow != platform::kNoWindow) {
        json window = WindowJson(look.gameWindow, look.gameWindowInfo);
        window["browser"] = look.browser;
        report["window"] = window;
    } else {
        report["window"] = nullptr;
    }
    report["searches"] = look.searches;
    if (look.located) {
        report["phase"] = look.phase;
        report["marker"] = look.marker;
        report["origin"] = PointJson(look.origin);
        if (look.gameWindowInfo) {
            report["origin_screen"] = PointJson({look.gameWindowInfo->rect.left + look.origin.x,
                                                 look.gameWindowInfo->rect.top + look.origin.y});
        }
        report["state"] = look.state;
        report["bet"] = look.bet;
        report["tokens"] = look.tokens;
        report["popup"] = look.popupPoint ? PointJson(*look.popupPoint) : json(nullptr);
        report["popup_left_third"] = look.popupLeftThird;
    } else {
        report["why"] = look.why;
        report["hint"] = look.hint;
        json passedOver = json::array();
        for (const auto& entry : look.windows) {
            if (entry.id == look.gameWindow) continue;
            json window = WindowJson(entry.id, entry.info);
            window["reason"] = entry.Reason();
            passedOver.push_back(window);
        }
        report["passed_over"] = passedOver;
    }
    return Dump(report);
}

std::string DisplayErrorLine(const std::string& displayName, const std::string& error) {
    return Dump(json{{"display", displayName}, {"located", false}, {"window", nullptr},
                     {"why", "cannot open the display"}, {"hint", error}});
}

}  // namespace nebulo::look
