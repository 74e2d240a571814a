#include "library/page/DeskRidingSummaryCard.h"

#include "diagnostics/testing/AppLocaleInternals.h"
#include "ride/analysis/RidingSummary.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

Date localNoon(int year, int month, int day)
{
    return Date::fromUnix(static_cast<double>(QDateTime(QDate(year, month, day), QTime(12, 0)).toSecsSinceEpoch()));
}

// A bar's tip names its day with weekday, day and month, or its month, as the display locale
// writes them.
TEST(DeskRidingSummaryCard, ABarsTipNamesItsDayOrMonthInTheDisplayLocale)
{
    RidingSummary week;
    week.period = RidingSummary::Period::week;
    week.buckets = {{localNoon(2027, 1, 3), 0.0, true}};
    RidingSummary year;
    year.period = RidingSummary::Period::year;
    year.buckets = {{localNoon(2027, 1, 1), std::nullopt, true}};
    struct Case {
        const char* locale;
        const char* day;
        const char* month;
    };
    const Case cases[] = {
        {"en_US", "Sun, Jan 3", "January"},
        {"en_GB", "Sun, 3 Jan", "January"},
        {"de_DE", "So., 3. Jan.", "Januar"},
        {"ja_JP", "1月3日(日)", "1月"},
        {"zh_CN", "1月3日周日", "一月"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const AppLocaleInternals::Pin pin(QLocale(QString::fromLatin1(c.locale)));
        const auto dayTip = DeskRidingSummaryCard::of(week).bars.value(0).tip;
        EXPECT_TRUE(dayTip.startsWith(QString::fromUtf8(c.day) + QStringLiteral(" \u00B7 "))) << dayTip.toStdString();
        EXPECT_EQ(DeskRidingSummaryCard::of(year).bars.value(0).tip.toStdString(), c.month);
    }
}

// With the account's rides out of reach the card compares this computer's rides alone, and its
// change says it is partial, on the line and in its tip; with them it reads as always.
TEST(DeskRidingSummaryCard, AChangeFromThisComputersRidesAloneSaysItIsPartial)
{
    RidingSummary riding;
    riding.period = RidingSummary::Period::year;
    riding.totals.rides = 2;
    riding.totals.duration = 3840;
    riding.previous.rides = 0;
    struct Case {
        RidingSummary::Period period;
        bool partial;
        const char* change;
        const char* help;
    };
    const Case cases[] = {
        {RidingSummary::Period::year, false, "+1h 04m vs last year", "Riding time against the same part of last year"},
        {RidingSummary::Period::year, true, "Partial: +1h 04m vs last year",
         "Riding time against the same part of last year, from the rides on this computer only: your tarvik history "
         "couldn't be loaded."},
        {RidingSummary::Period::week, true, "Partial: +1h 04m vs last week",
         "Riding time against the same days of last week, from the rides on this computer only: your tarvik history "
         "couldn't be loaded."},
    };
    for (const Case& c : cases) {
        riding.period = c.period;
        const auto card = DeskRidingSummaryCard::of(riding, c.partial);
        EXPECT_TRUE(card.showsChange);
        EXPECT_EQ(card.change.toStdString(), c.change);
        EXPECT_EQ(card.changeHelp.toStdString(), c.help);
    }
}

} // namespace
} // namespace tarvik
