#pragma once
// What a bug report tells a maintainer, gathered at the moment the user asks for it. A plain
// record: gathering it needs the display, writing it as text does not.

#include <optional>
#include <string>

#include "platform/Desktop.h"
#include "platform/x11/ServerDescription.h"
#include "support/core/SettingsFileExcerpt.h"

namespace nebulo::support {

struct BugReportFacts {
    std::string context;           // who asked for the report, e.g. "hlpmenu" (the Help menu)
    std::string writtenAt;         // local date and time, "YYYY-MM-DD HH:MM:SS"

    std::string programVersion;
    std::string programDirectory;  // empty when unknown
    std::string toolkit;           // the toolkit's version and platform plug-in
    bool waylandSession = false;

    // The display; when it could not be opened, displayError says why and the server,
    // window and screen fields stay empty.
    std::string displayError;
    platform::x11::ServerDescription server;
    platform::Size screen;

    // The game window the program knew (kNoWindow: none) and what it is now (nullopt when it
    // is no longer a window).
    platform::WindowId gameWindow = platform::kNoWindow;
    std::optional<platform::WindowInfo> gameWindowInfo;

    // One line of JSON from the diagnostic look made while gathering.
    std::string lookJson;

    // The settings file: its path and what could be read of it.
    std::string settingsPath;
    SettingsFileExcerpt settings;
};

}  // namespace nebulo::support
