/*
 * Compares the date texts with literal strings for several locales, building a QLocale from each
 * row's name and comparing in UTF-8. The second test takes its rows from testing::startTexts, so
 * the texts there have to describe the very moment that test formats.
 */
#include "diagnostics/LocaleDates.h"
#include "diagnostics/testing/LocaleDateTexts.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Style = LocaleDates::Style;

TEST(LocaleDates, EachStyleFollowsTheLocalesOwnOrderAndNames)
{
    const QDate day(2027, 1, 3); // a Sunday
    struct Case {
        const char* locale;
        Style style;
        const char* text;
    };
    const Case cases[] = {
        {"en_US", Style::abbreviated, "Jan 3, 2027"},
        {"en_GB", Style::abbreviated, "3 Jan 2027"},
        {"de_DE", Style::abbreviated, "3. Jan. 2027"},
        {"ja_JP", Style::abbreviated, "2027年1月3日"},
        {"zh_CN", Style::abbreviated, "2027年1月3日"},
        {"en_US", Style::weekdayDayMonth, "Sun, Jan 3"},
        {"en_GB", Style::weekdayDayMonth, "Sun, 3 Jan"},
        {"de_DE", Style::weekdayDayMonth, "So., 3. Jan."},
        {"ja_JP", Style::weekdayDayMonth, "1月3日(日)"},
        {"zh_CN", Style::weekdayDayMonth, "1月3日周日"},
        {"en_US", Style::monthYear, "January 2027"},
        {"en_GB", Style::monthYear, "January 2027"},
        {"de_DE", Style::monthYear, "Januar 2027"},
        {"ja_JP", Style::monthYear, "2027年1月"},
        {"zh_CN", Style::monthYear, "2027年1月"},
        // The C locale reads day first.
        {"C", Style::abbreviated, "3 Jan 2027"},
    };
    for (const auto& c : cases) {
        // The trace gives the locale but not the style; rows of one locale are told apart by the
        // expected text in the failure.
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(LocaleDates::text(day, c.style, QLocale(QString::fromLatin1(c.locale))).toStdString(), c.text);
    }
}

TEST(LocaleDates, ADateWithItsTimeIsJoinedAsTheLocaleJoinsThemAndReadsToTheMinute)
{
    // The seconds are non-zero on purpose: with 19:03:00, a text that wrongly dropped or rounded
    // them could not be told from a right one.
    const QDateTime at(QDate(2027, 1, 3), QTime(19, 3, 42));
    for (const auto& c : testing::startTexts) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(LocaleDates::withTime(at, Style::abbreviated, QLocale(QString::fromLatin1(c.locale))).toStdString(), c.text);
    }
}

} // namespace
} // namespace tarvik
