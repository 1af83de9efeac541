#pragma once
// The news ticker's configuration: where the strip goes, where the file comes from, which
// categories are shown and in which colours. Filled once on the user-interface thread.

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace nebulo {

struct TickerColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const TickerColour&, const TickerColour&) = default;
};

class StatusBarTicker {
public:
    StatusBarTicker() = default;
    virtual ~StatusBarTicker() = default;
    StatusBarTicker(const StatusBarTicker&) = default;
    StatusBarTicker& operator=(const StatusBarTicker&) = default;

    // Stores copies of all six values.
    void Init(QWidget* parent_window, int placeholder_id, std::string address,
              std::vector<std::string> accepted_categories, TickerColour text_colour,
              TickerColour back_colour);

    // The main window: owns the placeholder control and becomes the strip's parent. Only the
    // user-interface thread touches it.
    QWidget* parentWindow = nullptr;
    // The control whose rectangle the strip takes.
    int placeholderId = 0;
    // Address of the ticker file (HTTPS).
    std::string url;
    // Category names shown, compared exactly.
    std::vector<std::string> categories;
    TickerColour textColour;
    TickerColour backColour;
};

}  // namespace nebulo
