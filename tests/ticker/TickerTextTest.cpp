// The ticker file's parser and the choice of due messages per round. Moments are computed with
// the same local-time conversion the code uses, so the machine's time zone does not matter.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ticker/TickerScroll.h"
#include "ticker/TickerText.h"

namespace nebulo {
namespace {

using namespace std::string_literals;

std::string Describe(const std::tm& t) {
    char text[64];
    std::snprintf(text, sizeof(text), "%d-%02d-%02d %02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min);
    return text;
}

// "start|end|rounds|category|message" per entry.
std::vector<std::string> Describe(const std::vector<TickerEntry>& entries) {
    std::vector<std::string> lines;
    for (const TickerEntry& e : entries) {
        lines.push_back(Describe(e.start) + "|" + Describe(e.end) + "|" + std::to_string(e.rounds) + "|" +
                        e.category + "|" + e.message);
    }
    return lines;
}

const std::string kEntry = "1/1/2000 0:00\n12/31/2099 23:59\n5\nPOGO\nHello\n";
const std::string kEntryText = "2000-01-01 00:00|2099-12-31 23:59|5|POGO|Hello";

struct ParseCase {
    const char* name;
    std::string text;
    bool result;
    std::vector<std::string> entries;
};

class ParseTickerTextTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTickerTextTest, GivesTheEntries) {
    const ParseCase& c = GetParam();
    std::vector<TickerEntry> entries(3);  // emptied first
    EXPECT_EQ(ParseTickerText(c.text, entries), c.result);
    EXPECT_EQ(Describe(entries), c.entries);
}

std::string TimeEntry(const std::string& start) { return start + "\n12/31/2099 23:59\n1\nALL\nm"; }
std::string TimeOf(const std::string& start) { return start + "|2099-12-31 23:59|1|ALL|m"; }

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseTickerTextTest,
    ::testing::Values(
        ParseCase{"FiveLines", kEntry, true, {kEntryText}},
        ParseCase{"CrLf", "1/1/2000 0:00\r\n12/31/2099 23:59\r\n5\r\nPOGO\r\nHello\r\n", true, {kEntryText}},
        ParseCase{"CrAlone", "1/1/2000 0:00\r12/31/2099 23:59\r5\rPOGO\rHello", true, {kEntryText}},
        ParseCase{"BlankLinesBetweenAndInside",
                  "\n\r\n" + kEntry + "\r\n\r\n\n1/1/2000 0:00\n\n12/31/2099 23:59\n5\r\n\r\nPOGO\nBye", true,
                  {kEntryText, "2000-01-01 00:00|2099-12-31 23:59|5|POGO|Bye"}},
        ParseCase{"LastLineOfOneCharacterWithoutBreak", "1/1/2000 0:00\n12/31/2099 23:59\n5\nPOGO\nX", true,
                  {"2000-01-01 00:00|2099-12-31 23:59|5|POGO|X"}},
        // A stray line starts a group whose date cannot be read: the parse stops there.
        ParseCase{"StrayLineIgnored", kEntry + "stray\n", false, {kEntryText}},
        ParseCase{"IncompleteGroupIgnored", kEntry + "1/1/2000 0:00\n12/31/2099 23:59\n", true, {kEntryText}},
        ParseCase{"ZeroByteEndsTheText", kEntry + "1/1/2000 0:00\n12/31/2099 23:59\n5\nPOGO\nA\0B"s, true,
                  {kEntryText, "2000-01-01 00:00|2099-12-31 23:59|5|POGO|A"}},
        ParseCase{"ZeroByteCutsAnEntry", "1/1/2000 0:00\n12/31/2099\0 23:59\n5\nPOGO\nHello\n"s, false, {}},
        ParseCase{"LinesKeptUnchanged", "1/1/2000 0:00\n12/31/2099 23:59\n5\n POGO\n  a  b \t\n", true,
                  {"2000-01-01 00:00|2099-12-31 23:59|5| POGO|  a  b \t"}},
        ParseCase{"RoundsAsAtoi", "1/1/2000 0:00\n1/2/2000 0:00\n  -3x\nA\na\n1/1/2000 0:00\n1/2/2000 0:00\nmany\nB\nb\n"
                                  "1/1/2000 0:00\n1/2/2000 0:00\n+99999999999\nC\nc\n",
                  true,
                  {"2000-01-01 00:00|2000-01-02 00:00|-3|A|a", "2000-01-01 00:00|2000-01-02 00:00|0|B|b",
                   "2000-01-01 00:00|2000-01-02 00:00|2147483647|C|c"}},
        ParseCase{"EveningMarker", TimeEntry("3/15/2019 10:30 PM"), true, {TimeOf("2019-03-15 22:30")}},
        ParseCase{"MorningMarker", TimeEntry("3/15/2019 10:30 AM"), true, {TimeOf("2019-03-15 10:30")}},
        ParseCase{"NoMarker", TimeEntry("3/15/2019 10:30"), true, {TimeOf("2019-03-15 10:30")}},
        ParseCase{"NoonIsTwelve", TimeEntry("3/15/2019 12:15 PM"), true, {TimeOf("2019-03-15 12:15")}},
        ParseCase{"MidnightIsZero", TimeEntry("3/15/2019 12:15 AM"), true, {TimeOf("2019-03-15 00:15")}},
        ParseCase{"LowerCaseMarker", TimeEntry("3/15/2019 10:30 pm"), true, {TimeOf("2019-03-15 22:30")}},
        ParseCase{"MarkerWithoutBlank", TimeEntry("3/15/2019 1:05pM"), true, {TimeOf("2019-03-15 13:05")}},
        ParseCase{"DashBeforeTime", TimeEntry("3/15/2019-14:00"), true, {TimeOf("2019-03-15 14:00")}},
        ParseCase{"BlanksAndDashesMixed", TimeEntry("3/15/2019 - -14:00"), true, {TimeOf("2019-03-15 14:00")}},
        ParseCase{"TwoDigitYear", TimeEntry("3/15/19 10:00"), true, {TimeOf("19-03-15 10:00")}},
        ParseCase{"NoBlankNoDashStopsAfterEarlierEntries", kEntry + TimeEntry("3/15/2019"), false, {kEntryText}},
        ParseCase{"MalformedEndLineStops", kEntry + "1/1/2000 0:00\nsoon\n5\nPOGO\nHello\n" + kEntry, false,
                  {kEntryText}},
        ParseCase{"MissingYear", TimeEntry("3/15 10:00"), false, {}},
        ParseCase{"MissingMinute", TimeEntry("3/15/2019 10"), false, {}},
        ParseCase{"YearBeyondInt", TimeEntry("3/15/99999999999 10:00"), false, {}},
        ParseCase{"Empty", "", true, {}},
        ParseCase{"FewerThanFiveLines", "1/1/2000 0:00\n12/31/2099 23:59\n5\nPOGO\n", true, {}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

std::tm LocalTime(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
}

std::time_t Moment(int year, int month, int day, int hour, int minute) {
    return TickerMoment(LocalTime(year, month, day, hour, minute));
}

TickerEntry Entry(std::tm start, std::tm end, int rounds, std::string category, std::string message) {
    return TickerEntry{start, end, rounds, std::move(category), std::move(message)};
}

class BuildTickerTextTest : public ::testing::Test {
protected:
    std::string Build(const std::vector<TickerEntry>& entries, int round, std::time_t now) {
        std::string text;
        BuildTickerText(ticker_, entries, round, now, text);
        return text;
    }
    StatusBarTicker ticker_ = [] {
        StatusBarTicker t;
        t.Init(nullptr, 1010, "https://example.test/tickertext/ticker.txt", {"ALL", "ZEMBRA", "CASINO", "POGO"},
               {255, 255, 255}, {255, 0, 0});
        return t;
    }();
    const std::tm longAgo_ = LocalTime(2000, 1, 1, 0, 0);
    const std::tm farAhead_ = LocalTime(2099, 12, 31, 23, 59);
    const std::time_t now_ = Moment(2019, 3, 15, 12, 0);
};

TEST_F(BuildTickerTextTest, AnEntryIsDueWhileItHasRounds) {
    std::vector<TickerEntry> entries;
    ASSERT_TRUE(ParseTickerText(kEntry, entries));
    for (int round = 0; round <= 4; ++round) EXPECT_EQ(Build(entries, round, now_), "Hello") << round;
    EXPECT_EQ(Build(entries, 5, now_), "");
}

TEST_F(BuildTickerTextTest, OnlyAcceptedCategoriesInTheirExactCase) {
    for (const char* category : {"Pogo", "NEWS", "", "POGO "}) {
        EXPECT_EQ(Build({Entry(longAgo_, farAhead_, 5, category, "m")}, 0, now_), "") << category;
    }
    EXPECT_EQ(Build({Entry(longAgo_, farAhead_, 5, "CASINO", "m")}, 0, now_), "m");
}

TEST_F(BuildTickerTextTest, DueMessagesJoinInFileOrderWithoutGapsForOthers) {
    const std::vector<TickerEntry> entries = {Entry(longAgo_, farAhead_, 5, "ALL", "first"),
                                              Entry(longAgo_, farAhead_, 5, "NEWS", "hidden"),
                                              Entry(longAgo_, farAhead_, 1, "ZEMBRA", "second")};
    EXPECT_EQ(Build(entries, 0, now_), "first ... second");
    EXPECT_EQ(Build(entries, 1, now_), "first");
}

TEST_F(BuildTickerTextTest, TimeWindowIsInclusive) {
    const std::tm noon = LocalTime(2019, 3, 15, 12, 0);
    struct Case {
        const char* name;
        std::tm start;
        std::tm end;
        int rounds;
        bool due;
    };
    for (const Case& c : {Case{"starts now", noon, farAhead_, 1, true},
                          Case{"ends now", longAgo_, noon, 1, true},
                          Case{"ended a minute ago", longAgo_, LocalTime(2019, 3, 15, 11, 59), 1, false},
                          Case{"starts in a minute", LocalTime(2019, 3, 15, 12, 1), farAhead_, 1, false},
                          Case{"hour 24 is the next day", LocalTime(2019, 3, 14, 24, 0), farAhead_, 1, true},
                          Case{"hour 24 ends before", longAgo_, LocalTime(2019, 3, 14, 24, 0), 1, false},
                          Case{"no rounds", longAgo_, farAhead_, 0, false},
                          Case{"negative rounds", longAgo_, farAhead_, -2, false},
                          Case{"start before 1970 has passed", LocalTime(19, 3, 15, 0, 0), farAhead_, 1, true},
                          Case{"end before 1970 never comes", longAgo_, LocalTime(19, 3, 15, 0, 0), 1, false}}) {
        EXPECT_EQ(Build({Entry(c.start, c.end, c.rounds, "ALL", "m")}, 0, now_) == "m", c.due) << c.name;
    }
}

TEST(TickerMomentTest, RollsFieldsOverAndGivesMinusOneBefore1970) {
    EXPECT_EQ(TickerMoment(LocalTime(2019, 3, 14, 24, 0)), TickerMoment(LocalTime(2019, 3, 15, 0, 0)));
    EXPECT_EQ(TickerMoment(LocalTime(2019, 3, 15, 0, 0)) - TickerMoment(LocalTime(2019, 3, 14, 23, 0)), 3600);
    EXPECT_EQ(TickerMoment(LocalTime(19, 3, 15, 10, 0)), -1);
    EXPECT_EQ(TickerMoment(LocalTime(1900, 1, 1, 0, 0)), -1);
}

TEST(ScrollStepTest, MovesByOneAndWrapsWithTheSeparator) {
    const std::string text = "abcdefgh";
    std::size_t offset = 0;
    std::vector<std::string> drawn;
    for (int paint = 0; paint < 10; ++paint) drawn.push_back(ScrollStep(text, 4, offset));
    EXPECT_EQ(drawn, (std::vector<std::string>{"abcdefgh", "bcdefgh", "cdefgh", "defgh", "efgh",
                                               "fgh ... abcdefgh", "gh ... abcdefgh", "h ... abcdefgh",
                                               "abcdefgh", "bcdefgh"}));
}

TEST(ScrollStepTest, FittingTextStandsStillAndShorterNewTextRestarts) {
    std::size_t offset = 0;
    EXPECT_EQ(ScrollStep("abcd", 4, offset), "abcd");
    EXPECT_EQ(offset, 0u);
    offset = 6;
    EXPECT_EQ(ScrollStep("abcdef", 3, offset), "abcdef");  // past the end: from the start again
    EXPECT_EQ(offset, 1u);
    EXPECT_EQ(ScrollStep("", 0, offset), "");
}

}  // namespace
}  // namespace nebulo
