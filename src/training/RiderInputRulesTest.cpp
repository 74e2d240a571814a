/*
 * Checks the typed-input rules for FTP and birth date with tables of inputs and expected results.
 * Most date checks pass a fixed local time as `now`, so their results do not depend on the day of
 * the run; one test uses the system clock on purpose. Expected times are built in the local zone,
 * as the rules build theirs.
 */
#include "training/RiderInputRules.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace tarvik;
using namespace tarvik::RiderInputRules;

namespace {

// A local wall-clock time as the calendar of the rules sees it.
Date localDate(int year, int month, int day, int hour, int minute = 0)
{
    std::tm fields {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    // Lets mktime decide on daylight saving, as the rules do; a fixed 0 could shift summer times
    // by an hour.
    fields.tm_isdst = -1;
    return Date::fromUnix(static_cast<double>(std::mktime(&fields)));
}

} // namespace

TEST(RiderInputRulesTest, FTP)
{
    // The rejected texts fail at different steps: "-250" is a whole number but below 20, "+-250"
    // has a second sign where a digit is due, and the twenty nines do not fit 64 bits.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"19", std::nullopt},
        {"20", 20},
        {"250", 250},
        {"700", 700},
        {"701", std::nullopt},
        {"+300", 300},
        {"-250", std::nullopt},
        {"", std::nullopt},
        {"250.0", std::nullopt},
        {"two hundred", std::nullopt},
        {" 250", std::nullopt},
        {"250 W", std::nullopt},
        {"+", std::nullopt},
        {"+-250", std::nullopt},
        {"1,000", std::nullopt},
        {"0250", 250},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ftp(text), expected) << '"' << text << '"';
}

TEST(RiderInputRulesTest, FTPMessage)
{
    EXPECT_EQ(ftpMessage(), "Enter 20\u2013700 W.");
    // The same address twice shows that the text is built once and the reference stays valid
    // between calls.
    EXPECT_EQ(&ftpMessage(), &ftpMessage());
}

TEST(RiderInputRulesTest, Birthday)
{
    // Before noon, so a birthday exactly 100 years back (taken at 12:00) is still within range
    // and one exactly 10 years back is not yet.
    const Date now = localDate(2024, 6, 15, 10);
    struct Case {
        const char* day;
        const char* month;
        const char* year;
        std::optional<std::string> stored;
    };
    // "-4" and 9223372036854775807 both parse and are refused by the day's bounds, before any
    // narrowing to a smaller type. " 990" has the required four bytes but fails on its space,
    // while "19900" fails on length alone.
    const Case cases[] = {
        {"4", "7", "1990", "1990-07-04"},
        {"04", "07", "1990", "1990-07-04"},
        {"+4", "+7", "1990", "1990-07-04"},
        {"31", "4", "1990", std::nullopt},
        {"30", "4", "1990", "1990-04-30"},
        {"29", "2", "1991", std::nullopt},
        {"29", "2", "1992", "1992-02-29"},
        {"29", "2", "1900", std::nullopt},
        {"0", "7", "1990", std::nullopt},
        {"4", "13", "1990", std::nullopt},
        {"4", "0", "1990", std::nullopt},
        {"-4", "7", "1990", std::nullopt},
        {"", "7", "1990", std::nullopt},
        {"4", "", "1990", std::nullopt},
        {"4", "7", "90", std::nullopt},
        {"4", "7", "19900", std::nullopt},
        {"4", "7", "199x", std::nullopt},
        {"4", "7", " 990", std::nullopt},
        {" 4", "7", "1990", std::nullopt},
        {"4.0", "7", "1990", std::nullopt},
        {"99999999999999999999", "7", "1990", std::nullopt},
        {"9223372036854775807", "7", "1990", std::nullopt},
        {"15", "6", "2015", std::nullopt}, // 9 years ago
        {"15", "6", "2014", std::nullopt}, // 10 years ago at noon, after the range ends at 10:00
        {"14", "6", "2014", "2014-06-14"}, // 10 years and a day ago
        {"15", "6", "1925", "1925-06-15"}, // 99 years ago
        {"15", "6", "1924", "1924-06-15"}, // 100 years ago, noon after 10:00
        {"14", "6", "1924", std::nullopt}, // 100 years and a day ago
    };
    // The typed boxes are printed as day.month.year, so a failure names its row.
    for (const Case& c : cases)
        EXPECT_EQ(birthday(c.day, c.month, c.year, now), c.stored) << c.day << '.' << c.month << '.' << c.year;
}

TEST(RiderInputRulesTest, BirthRangeUsesCalendarYears)
{
    // The minutes show that the time of day is kept along with the date; one second past the upper
    // end is already outside.
    const DateRange range = birthRange(localDate(2024, 6, 15, 10, 30));
    EXPECT_EQ(range.lowerBound, localDate(1924, 6, 15, 10, 30));
    EXPECT_EQ(range.upperBound, localDate(2014, 6, 15, 10, 30));
    EXPECT_TRUE(range.contains(range.lowerBound));
    EXPECT_TRUE(range.contains(range.upperBound));
    EXPECT_FALSE(range.contains(range.upperBound.addingSeconds(1)));

    // 29 February goes back to the 28th in a common year; 1924 was a leap year.
    const DateRange leap = birthRange(localDate(2024, 2, 29, 9));
    EXPECT_EQ(leap.lowerBound, localDate(1924, 2, 29, 9));
    EXPECT_EQ(leap.upperBound, localDate(2014, 2, 28, 9));
}

TEST(RiderInputRulesTest, BirthdayUsesTheCurrentDateByDefault)
{
    // The 1990 date is in range while the clock stands between July 2000 and July 2090.
    EXPECT_TRUE(birthday("4", "7", "1990"));
    EXPECT_FALSE(birthday("4", "7", "1800"));
}

TEST(RiderInputRulesTest, BirthdayBoxes)
{
    // Empty pieces are dropped, so doubled or trailing hyphens do no harm, and "7" is not padded
    // to "07". One, two or four pieces give empty boxes. The stored text starts with the year, the
    // boxes with the day.
    const std::pair<std::optional<std::string>, BirthdayBoxes> cases[] = {
        {"1990-07-04", {"04", "07", "1990"}},
        {"1990-7-4", {"4", "7", "1990"}},
        {"1990--07-04-", {"04", "07", "1990"}},
        {std::nullopt, {}},
        {"1990-07", {}},
        {"19900704", {}},
        {"1990-07-04-01", {}},
        {"", {}},
    };
    // An absent date prints as "(absent)" to tell it from the empty text in a failure message.
    for (const auto& [stored, boxes] : cases)
        EXPECT_EQ(birthdayBoxes(stored), boxes) << stored.value_or("(absent)");
}
