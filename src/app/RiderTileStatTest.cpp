/*
 * Checks the labels, value texts and JSON form of a tile statistic, mostly through tables of cases
 * run in a loop. Value checks pass a locale explicitly, so the results don't depend on the
 * machine's settings.
 */
#include "app/RiderTileStat.h"

#include "foundation/Json.h"
#include "foundation/JsonError.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvik {
namespace {

using Period = RidingSummary::Period;
using Metric = RiderTileStat::Metric;

TEST(RiderTileStatTest, DefaultsAreThisWeeksTimeThenThisYearsDistance)
{
    // Vector equality compares length and order, so swapped slots fail just as a wrong entry does.
    EXPECT_EQ(RiderTileStat::defaults(),
              (std::vector<RiderTileStat> {{Period::week, Metric::time}, {Period::year, Metric::distance}}));
}

TEST(RiderTileStatTest, NamesAndSuffixes)
{
    const std::tuple<Period, std::string, std::string> periods[] = {
        {Period::week, "This week", "this week"},
        {Period::month, "This month", "this month"},
        {Period::year, "This year", "this year"},
    };
    for (const auto& [period, name, suffix] : periods) {
        // The metric is arbitrary here, since neither period text reads it.
        const RiderTileStat stat {period, Metric::time};
        EXPECT_EQ(stat.periodName(), name);
        EXPECT_EQ(stat.periodSuffix(), suffix);
    }
    const std::pair<Metric, std::string> metrics[] = {
        {Metric::time, "Time"}, {Metric::distance, "Distance"}, {Metric::tss, "TSS"}, {Metric::rides, "Rides"}};
    for (const auto& [metric, name] : metrics)
        EXPECT_EQ((RiderTileStat {Period::week, metric}.metricName()), name);
}

TEST(RiderTileStatTest, ValueTexts)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        Metric metric;
        // Cases name just the field their metric reads; the others keep the defaults of Totals.
        RidingSummary::Totals totals;
        std::string text;
    };
    // The time cases show that seconds are rounded to whole minutes before being split into hours:
    // 59 * 60 + 30 is 59.5 minutes, which becomes 60 and so "1 h 00", not "60 min". Hours don't
    // wrap into days: 101 h 59 min 31 s rounds up to "102 h 00".
    const Case cases[] = {
        {Metric::distance, {.distanceKM = 12.5}, "13 km"},
        {Metric::distance, {.distanceKM = 12.49}, "12 km"},
        {Metric::distance, {.distanceKM = 0.4}, "0 km"},
        {Metric::distance, {.distanceKM = 0}, "0 km"},
        {Metric::distance, {.distanceKM = 1234567.4}, "1,234,567 km"},
        {Metric::distance, {.distanceKM = infinity}, "0 km"},
        {Metric::tss, {.tss = 99.5}, "100 TSS"},
        {Metric::tss, {.tss = 4321}, "4,321 TSS"},
        {Metric::tss, {.tss = nan}, "0 TSS"},
        {Metric::tss, {.tss = -infinity}, "0 TSS"},
        {Metric::rides, {.rides = 0}, "0 rides"},
        {Metric::rides, {.rides = 12}, "12 rides"},
        {Metric::time, {.duration = 0}, "0 min"},
        {Metric::time, {.duration = 29}, "0 min"},
        {Metric::time, {.duration = 30}, "1 min"},
        {Metric::time, {.duration = 59 * 60 + 29}, "59 min"},
        {Metric::time, {.duration = 59 * 60 + 30}, "1 h 00"},
        {Metric::time, {.duration = 2 * 3600 + 5 * 60}, "2 h 05"},
        {Metric::time, {.duration = 101 * 3600 + 59 * 60 + 31}, "102 h 00"},
        {Metric::time, {.duration = nan}, "0 min"},
    };
    for (const auto& c : cases)
        EXPECT_EQ((RiderTileStat {Period::week, c.metric}.value(c.totals, english)), c.text)
            << toString(c.metric) << " " << c.totals.distanceKM << " " << c.totals.tss << " " << c.totals.duration;
}

TEST(RiderTileStatTest, GroupingFollowsTheLocale)
{
    // 12345.6 rounds to 12346 in both checks, so only the grouping differs: German puts a dot
    // between thousands, and QLocale::c() leaves separators out.
    const RiderTileStat distance {Period::year, Metric::distance};
    const RidingSummary::Totals totals {.distanceKM = 12345.6};
    EXPECT_EQ(distance.value(totals, QLocale(QLocale::German, QLocale::Germany)), "12.346 km");
    EXPECT_EQ(distance.value(totals, QLocale::c()), "12346 km");
}

TEST(RiderTileStatTest, JsonUsesTheRawValuesAndRefusesUnknownOnes)
{
    const RiderTileStat stat {Period::month, Metric::tss};
    // Comparing the whole text also fixes the order of the keys, period before metric.
    EXPECT_EQ(json::encode(stat.toJson()), R"({"period":"month","metric":"tss"})");
    // Covers the twelve pairs of three periods and four metrics, so a metric listed in allMetrics
    // but lacking a raw value would show up here.
    for (auto period : {Period::week, Period::month, Period::year})
        for (auto metric : RiderTileStat::allMetrics)
            EXPECT_EQ(RiderTileStat::fromJson(RiderTileStat {period, metric}.toJson()), (RiderTileStat {period, metric}));

    // In turn: an unknown period, an unknown metric, a raw value in the wrong case, each key
    // missing, and a number in place of text. Keep new cases well-formed JSON: decode runs inside
    // the same expectation, so a syntax error could satisfy it before fromJson is reached.
    for (std::string text : {R"({"period":"day","metric":"time"})", R"({"period":"week","metric":"watts"})",
                             R"({"period":"Week","metric":"time"})", R"({"period":"week"})", R"({"metric":"time"})",
                             R"({"period":"week","metric":1})"})
        EXPECT_THROW(RiderTileStat::fromJson(json::decode(text)), JsonError) << text;
}

} // namespace
} // namespace tarvik
