// nebulo-window-text: reads the texts of Nebulo's main window from a picture of the screen,
// as a user reads them: the status line, the elapsed play time and the three statistics, and
// says where its AUTOPLAY/STOP button is.
// Usage: nebulo-window-text PICTURE X Y, with (X, Y) the top-left corner of the window's inside
// (below its frame) in the picture. Prints one NAME=TEXT line each ("?" for what cannot be
// read), then autoplay=X Y, the middle of that button's face, and skin=X Y, the skin's top-left
// corner below the menu bar, both in picture coordinates; exits 0
// when everything was read, 1 when something was not, 2 on wrong use.
#include <QApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "tools/nebulo-window-text/WindowTextReader.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    char* end_x = nullptr;
    char* end_y = nullptr;
    const long x = argc == 4 ? std::strtol(argv[2], &end_x, 10) : 0;
    const long y = argc == 4 ? std::strtol(argv[3], &end_y, 10) : 0;
    if (argc != 4 || *end_x != '\0' || *end_y != '\0') {
        std::fprintf(stderr, "usage: nebulo-window-text PICTURE X Y\n");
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
    print("status", reader.ReadOneOf(0, nebulo::tools::WindowTextReader::kStatusLines), 0);
    print("time", reader.ReadSpelled(1, "", digits + ":"), 0);
    print("spins", reader.ReadSpelled(2, "Spins: ", digits), 7);
    print("best", reader.ReadSpelled(3, "Best: ", digits), 6);
    print("tokens", reader.ReadSpelled(4, "Tokens: ", digits + "-"), 8);
    const std::optional<QPoint> button = reader.ButtonFaceCentre(nebulo::CSkinDialog::IDC_AUTOPLAY);
    if (button) std::printf("autoplay=%d %d\n", button->x(), button->y());
    std::printf("skin=%d %d\n", reader.SkinOrigin().x(), reader.SkinOrigin().y());
    return complete ? 0 : 1;
}
