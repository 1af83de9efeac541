#include "tests/e2e/harness/PracticeReading.h"

namespace nebulo::testing {
namespace {

platform::Point Offset(platform::Point origin, platform::Point by) {
    return {origin.x + by.x, origin.y + by.y};
}

}  // namespace

std::string Reading::Describe() const {
    std::string text = state.size() == kNoGameStateLength ? std::string("no game") : state;
    text += " bet " + std::to_string(bet) + " tokens " + std::to_string(tokens) + " point4 (" +
            std::to_string(popupPoint.x) + "," + std::to_string(popupPoint.y) + ")";
    return text;
}

Reading ExpectedReading(const PracticeTruth& truth, platform::Point origin) {
    Reading expected;
    const bool ready = truth.state == "ready";
    const bool popup = truth.state == "popup";
    const bool ownEdge = truth.marker == 'a';
    expected.state = ready ? "XXX" : "...";
    expected.state += std::to_string(truth.bet).front();
    expected.state += popup || ownEdge ? 'X' : '.';
    expected.bet = truth.bet;
    expected.tokens = truth.tokens;
    expected.popupPoint = popup ? Offset(origin, kPopupButtonPress)
                                : Offset(origin, ownEdge ? kOwnEdgePress : kPoint4Reset);
    return expected;
}

}  // namespace nebulo::testing
