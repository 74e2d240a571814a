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

} // namespace
} // namespace tarvik
