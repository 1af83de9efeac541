#include "support/BugReportGather.h"

#include <cstdlib>
#include <ctime>

#include "GameLook.h"
#include "LookReport.h"
#include "platform/x11/SessionType.h"
#include "platform/x11/X11Desktop.h"
#include "support/SettingsFileExcerpt.h"

namespace nebulo::support {
namespace {

std::string LocalTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[32] = {};
    if (localtime_r(&now, &local) == nullptr || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) == 0) {
        return "(unknown)";
    }
    return text;
}

}  // namespace

BugReportFacts GatherBugReportFacts(std::string_view context, platform::WindowId game_window,
                                    const BugReportSources& sources) {
    BugReportFacts facts;
    facts.context = std::string(context);
    facts.writtenAt = LocalTimeText();
    facts.programVersion = sources.programVersion;
    facts.programDirectory = sources.programDirectory;
    facts.waylandSession =
        platform::x11::isWaylandSession(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_SESSION_TYPE"));
    facts.gameWindow = game_window;

    platform::x11::X11Desktop::Options options;
    options.displayName = sources.displayName;
    std::string error;
    auto desktop = platform::x11::X11Desktop::open(std::move(options), &error);
    if (desktop) {
        facts.server = desktop->describeServer();
        facts.screen = desktop->screenSize();
        if (game_window != platform::kNoWindow) facts.gameWindowInfo = desktop->windowInfo(game_window);
        facts.lookJson = look::LookReportLine(look::LookAtGame(*desktop), facts.server.displayName);
    } else {
        facts.displayError = error;
        facts.lookJson = look::DisplayErrorLine(sources.displayName, error);
    }

    facts.settingsPath = sources.settingsPath;
    facts.settings = ReadSettingsFileExcerpt(sources.settingsPath);
    return facts;
}

}  // namespace nebulo::support
