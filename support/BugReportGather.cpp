#include "support/BugReportGather.h"

#include <ctime>

#include "look/GameLook.h"
#include "look/LookReport.h"
#include "platform/x11/X11DesktopFactory.h"
#include "support/core/SettingsFileExcerpt.h"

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
    facts.gameWindow = game_window;

    platform::x11::X11DesktopRequest request;
    request.displayName = sources.displayName;
    platform::x11::OpenedDesktop opened = platform::x11::OpenX11Desktop(std::move(request));
    facts.waylandSession = opened.capabilities.waylandSession;
    const std::unique_ptr<platform::Desktop>& desktop = opened.desktop;
    const std::string& error = opened.error;
    if (desktop) {
        facts.server = opened.server;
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
