#include "support/core/BugReportText.h"

#include <cstdio>
#include <sstream>

namespace nebulo::support {
namespace {

std::string HexId(platform::WindowId id) {
    char text[24] = {};
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(id));
    return text;
}

const char* KindName(platform::WindowKind kind) {
    switch (kind) {
        case platform::WindowKind::Normal: return "normal";
        case platform::WindowKind::Dialog: return "dialog";
        case platform::WindowKind::Other: return "other";
    }
    return "other";
}

// Text from outside (window titles, names) on one line, so it cannot start a section of its own.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    }
    return text;
}

void Heading(std::ostringstream& out, const char* title) { out << "\n== " << title << " ==\n"; }

void ProgramSection(std::ostringstream& out, const BugReportFacts& facts) {
    Heading(out, "Program");
    out << "Version: " << OneLine(facts.programVersion) << '\n';
    out << "Directory: " << (facts.programDirectory.empty() ? "(unknown)" : facts.programDirectory) << '\n';
    out << "Toolkit: " << facts.toolkit << '\n';
    out << "Session: "
        << (facts.waylandSession ? "Wayland (X11 programs cannot see or click other programs' windows)"
                                 : "X11")
        << '\n';
}

void DisplaySection(std::ostringstream& out, const BugReportFacts& facts) {
    Heading(out, "Display");
    if (!facts.displayError.empty()) {
        out << "Not available: " << facts.displayError << '\n';
        return;
    }
    const platform::x11::ServerDescription& server = facts.server;
    out << "Display: " << OneLine(server.displayName) << '\n';
    out << "X server: " << OneLine(server.vendor) << ", release " << server.vendorRelease << ", protocol "
        << server.protocolMajor << '.' << server.protocolMinor << '\n';
    out << "Window manager: " << (server.windowManager.empty() ? "(none found)" : OneLine(server.windowManager))
        << '\n';
    out << "Screen: " << facts.screen.width << " x " << facts.screen.height << " pixels\n";
}

void GameWindowSection(std::ostringstream& out, const BugReportFacts& facts) {
    Heading(out, "Game window");
    if (facts.gameWindow == platform::kNoWindow) {
        out << "none (Nebulo had not found a game window)\n";
        return;
    }
    out << "Id: " << HexId(facts.gameWindow) << '\n';
    if (!facts.gameWindowInfo) {
        out << "(no longer a window)\n";
        return;
    }
    const platform::WindowInfo& info = *facts.gameWindowInfo;
    const platform::Rect& r = info.rect;
    out << "Title: " << OneLine(info.title) << '\n';
    out << "Class: " << OneLine(info.className) << " (instance " << OneLine(info.instanceName) << ")\n";
    out << "Rectangle: x " << r.left << ", y " << r.top << ", " << r.width() << " x " << r.height()
        << " pixels (screen, frame included)\n";
    out << "State: " << (info.visible ? "visible" : "not visible") << (info.minimised ? ", minimised" : "")
        << ", " << KindName(info.kind) << " window\n";
}

void SettingsSection(std::ostringstream& out, const BugReportFacts& facts) {
    Heading(out, "Settings file");
    out << "Path: " << (facts.settingsPath.empty() ? "(unknown)" : facts.settingsPath) << '\n';
    const SettingsFileExcerpt& settings = facts.settings;
    if (!settings.error.empty()) {
        out << "Not readable: " << settings.error << '\n';
    } else if (!settings.text) {
        out << "(no such file: Nebulo uses its default settings)\n";
    } else {
        out << *settings.text;
        if (!settings.text->empty() && settings.text->back() != '\n') out << '\n';
        if (settings.truncated) out << "(the rest of the file is left out)\n";
    }
}

}  // namespace

std::string BugReportText(const BugReportFacts& facts) {
    std::ostringstream out;
    out << "Nebulo bug report\n";
    out << "Written: " << facts.writtenAt << '\n';
    out << "Opened from: " << (facts.context.empty() ? "(not given)" : OneLine(facts.context)) << '\n';
    ProgramSection(out, facts);
    DisplaySection(out, facts);
    GameWindowSection(out, facts);
    Heading(out, "What Nebulo sees now");
    out << facts.lookJson << '\n';
    SettingsSection(out, facts);
    return out.str();
}

}  // namespace nebulo::support
