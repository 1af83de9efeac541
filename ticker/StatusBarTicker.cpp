#include "ticker/StatusBarTicker.h"

#include <utility>

namespace nebulo {

void StatusBarTicker::Init(QWidget* parent_window, int placeholder_id, std::string address,
                           std::vector<std::string> accepted_categories, TickerColour text_colour,
                           TickerColour back_colour) {
    parentWindow = parent_window;
    placeholderId = placeholder_id;
    url = std::move(address);
    categories = std::move(accepted_categories);
    textColour = text_colour;
    backColour = back_colour;
}

}  // namespace nebulo
