// nebulo-window-text: reads the texts of Nebulo's main window from a picture of the screen,
// as a user reads them: the status line, the elapsed play time and the three statistics.
// Usage: nebulo-window-text PICTURE X Y, with (X, Y) the top-left corner of the window's
// client area in the picture. Prints one NAME=TEXT line each ("?" for what cannot be read);
// exits 0 when everything was read, 1 when something was not, 2 on wrong use.
// nebulo-window-text --button autoplay|showhint|playhint|collapse prints "X Y", the middle of
// that button's face in client coordinates, where a user would click it.
#include <QApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "WindowTextReader.h"

namespace {

// The texts the main window writes into its status line.
const std::vector<std::string> kStatusLines = {
    "", "Game Not Found", "Searching for game area", "searching for game area",
    "Monitoring game...", "Playing...", "Waiting...",
};

struct NamedButton {
    const char* name;
    int id;
};
constexpr NamedButton kButtons[] = {
    {"autoplay", nebulo::CSkinDialog::IDC_AUTOPLAY},
    {"showhint", nebulo::CSkinDialog::IDC_SHOW_HINT},
    {"playhint", nebulo::CSkinDialog::IDC_PLAY_HINT},
    {"collapse", nebulo::CSkinDialog::IDC_COLLAPSE},
};

int PrintButton(const char* name) {
    for (const NamedButton& button : kButtons) {
        if (std::strcmp(name, button.name) != 0) continue;
        const std::optional<QPoint> centre = nebulo::tools::WindowTextReader::ButtonFaceCentre(button.id);
        if (!centre) return 1;
        std::printf("%d %d\n", centre->x(), centre->y());
        return 0;
    }
    std::fprintf(stderr, "nebulo-window-text: no button named %s\n", name);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--button") == 0) return PrintButton(argv[2]);
    char* end_x = nullptr;
    char* end_y = nullptr;
    const long x = argc == 4 ? std::strtol(argv[2], &end_x, 10) : 0;
    const long y = argc == 4 ? std::strtol(argv[3], &end_y, 10) : 0;
    if (argc != 4 || *end_x != '\0' || *end_y != '\0') {
        std::fprintf(stderr, "usage: nebulo-window-text PICTURE X Y | --button NAME\n");
        return 2;
    }
    QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        std::fprintf(stderr, "nebulo-window-text: cannot read %s\n", argv[1]);
        return 2;
    }
    nebulo::tools::WindowTextReader reader(std::move(picture), QPoint(static_cast<int>(x), static_cast<int>(y)));
    bool complete = true;
    const auto print = [&complete](const char* name, const std::optional<std::string>& text, std::size_t skip) {
        complete = complete && text.has_value();
        std::printf("%s=%s\n", name, text ? text->c_str() + skip : "?");
    };
    const std::string digits = "0123456789";
    print("status", reader.ReadOneOf(0, kStatusLines), 0);
    print("time", reader.ReadSpelled(1, "", digits + ":"), 0);
    print("spins", reader.ReadSpelled(2, "Spins: ", digits), 7);
    print("best", reader.ReadSpelled(3, "Best: ", digits), 6);
    print("tokens", reader.ReadSpelled(4, "Tokens: ", digits + "-"), 8);
    return complete ? 0 : 1;
}
