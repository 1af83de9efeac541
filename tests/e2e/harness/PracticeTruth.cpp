#include "tests/e2e/harness/PracticeTruth.h"

#include <charconv>
#include <map>
#include <vector>

namespace nebulo::testing {
namespace {

constexpr std::string_view kPrefix = "zembra-practice ";

std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

bool ParseInt(std::string_view text, int& value) {
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

std::optional<PracticeTruth> PracticeTruth::FromTitle(std::string_view title) {
    if (title.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    std::map<std::string_view, std::string_view> fields;
    for (std::string_view word : SplitWords(title.substr(kPrefix.size()))) {
        const std::size_t equals = word.find('=');
        if (equals == std::string_view::npos || equals == 0) continue;  // the browser's suffix
        fields.emplace(word.substr(0, equals), word.substr(equals + 1));
    }

    PracticeTruth truth;
    const auto state = fields.find("st");
    if (state == fields.end() ||
        (state->second != "ready" && state->second != "spinning" && state->second != "popup")) {
        return std::nullopt;
    }
    truth.state = std::string(state->second);

    const std::pair<std::string_view, int*> numbers[] = {
        {"s", &truth.spins},
        {"t", &truth.tokens},
        {"b", &truth.bet},
        {"w", &truth.lastWin},
        {"bg", &truth.bestGain},
        {"pu", &truth.popupsShown},
        {"pd", &truth.popupsDismissed},
        {"k0", &truth.clicksSpin},
        {"k1", &truth.clicksBetOne},
        {"k2", &truth.clicksBetMax},
        {"k4", &truth.clicksPopup},
        {"kd", &truth.clicksDisplay},
        {"ke", &truth.clicksElsewhere},
        {"ig", &truth.ignored},
    };
    for (const auto& [key, target] : numbers) {
        const auto field = fields.find(key);
        if (field == fields.end() || !ParseInt(field->second, *target)) return std::nullopt;
    }

    const auto marker = fields.find("m");
    if (marker == fields.end() || (marker->second != "a" && marker->second != "f")) return std::nullopt;
    truth.marker = marker->second.front();

    const auto origin = fields.find("o");
    if (origin == fields.end()) return std::nullopt;
    const std::size_t comma = origin->second.find(',');
    if (comma == std::string_view::npos || !ParseInt(origin->second.substr(0, comma), truth.originPage.x) ||
        !ParseInt(origin->second.substr(comma + 1), truth.originPage.y)) {
        return std::nullopt;
    }

    const auto zoom = fields.find("z");
    if (zoom != fields.end() && !ParseInt(zoom->second, truth.zoomPercent)) return std::nullopt;

    const auto id = fields.find("id");
    if (id != fields.end()) truth.id = std::string(id->second);
    return truth;
}

}  // namespace nebulo::testing
