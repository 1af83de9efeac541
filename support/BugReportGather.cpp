#include "support/BugReportGather.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "GameLook.h"
#include "LookReport.h"
#include "platform/x11/SessionType.h"
#include "platform/x11/X11Desktop.h"
#include "settings/TextEncoding.h"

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

// The file's text in UTF-8, whatever encoding the settings reader would take it for.
std::string AsUtf8(std::string_view bytes) {
    const std::string withMark = EncodeFileText(FileEncoding::Utf8WithMark, DecodeFileBytes(bytes).text);
    return withMark.substr(3);  // the byte-order mark EF BB BF
}

void ReadSettingsFile(const std::string& path, BugReportFacts& facts) {
    facts.settingsPath = path;
    if (path.empty()) return;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return;
    if (error) {
        facts.settingsError = error.message();
        return;
    }
    // Reading a pipe or a device could wait for ever.
    if (status.type() != std::filesystem::file_type::regular) {
        facts.settingsError = "not a regular file";
        return;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        facts.settingsError = std::strerror(errno);
        return;
    }
    std::string bytes(kMaxSettingsBytes + 1, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    if (bytes.size() > kMaxSettingsBytes) {
        bytes.resize(kMaxSettingsBytes);
        facts.settingsTruncated = true;
    }
    facts.settingsText = AsUtf8(bytes);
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

    ReadSettingsFile(sources.settingsPath, facts);
    return facts;
}

}  // namespace nebulo::support
