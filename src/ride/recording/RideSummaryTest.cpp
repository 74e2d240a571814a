/*
 * Checks the summary figures and the running totals on made-up rides of constant effort. The rides
 * come from steady(), and single records are then changed where a case needs a gap, a negative
 * power or a course point.
 */
#include "ride/recording/RideSummary.h"
#include "ride/recording/RideTotals.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Makes one record a second, the first stamped 1001 with elapsed 1, so that a ride built from them
// starts at 1000. Heart rate is 150 throughout.
std::vector<RideRecord> steady(int seconds, std::optional<int> power, std::optional<double> speed = std::nullopt)
{
    std::vector<RideRecord> records;
    for (int i = 0; i < seconds; ++i) {
        RideRecord r;
        r.timestamp = Date(1000.0 + i + 1);
        r.elapsed = i + 1;
        r.sample.powerWatts = power;
        r.sample.speedKPH = speed;
        r.sample.heartRateBPM = 150;
        records.push_back(r);
    }
    return records;
}

TEST(RideSummaryTest, NoRecords)
{
    // Without records the start falls back to the date passed in, and a valid FTP is kept although
    // there is no training stress to work out from it.
    auto s = RideSummary::fromRecords("a", "Ride", {}, 250, Date(5));
    EXPECT_EQ(s.startTime, Date(5));
    EXPECT_EQ(s.duration, 0);
    EXPECT_FALSE(s.averagePowerWatts);
    EXPECT_FALSE(s.averageHeartRateBPM);
    EXPECT_EQ(s.distanceKM, 0);
    EXPECT_FALSE(s.tss);
    EXPECT_EQ(s.ftp, 250);
}

TEST(RideSummaryTest, TrainingStressAndFTPBounds)
{
    auto records = steady(3600, 200);
    auto s = RideSummary::fromRecords("a", "Ride", records, 200);
    EXPECT_EQ(s.startTime, Date(1000));
    EXPECT_EQ(s.duration, 3600);
    EXPECT_EQ(s.averagePowerWatts, 200);
    EXPECT_EQ(s.maxPowerWatts, 200);
    EXPECT_EQ(s.averageHeartRateBPM, 150);
    EXPECT_EQ(s.tss, 100.0);

    struct Case {
        int ftp;
        bool kept;
    };
    // Both ends of the 20 to 700 range are valid. One watt outside it, the FTP is dropped and the
    // training stress goes with it.
    for (auto [ftp, kept] : {Case {19, false}, Case {20, true}, Case {700, true}, Case {701, false}}) {
        auto t = RideSummary::fromRecords("a", "Ride", steady(60, 200), ftp);
        EXPECT_EQ(t.tss.has_value(), kept) << ftp;
        EXPECT_EQ(t.ftp.has_value(), kept) << ftp;
    }
    auto noPower = RideSummary::fromRecords("a", "Ride", steady(60, std::nullopt), 250);
    EXPECT_FALSE(noPower.tss);
    EXPECT_FALSE(noPower.averagePowerWatts);
    EXPECT_FALSE(noPower.maxPowerWatts);
}

TEST(RideSummaryTest, DistanceFromCourseElseFromSpeed)
{
    auto records = steady(2, 100, 36.0);
    // Without course points the speed counts: two seconds at 36 km/h are 2 * 0.01 km.
    EXPECT_DOUBLE_EQ(RideSummary::fromRecords("a", "", records, std::nullopt).distanceKM, 0.02);
    records[0].route = RouteSample {0, 0, 0, 0, 0};
    records[1].route = RouteSample {20, 0, 0, 0, 0};
    // The first record stands 10 m past the start (36 km/h for one second before it).
    EXPECT_DOUBLE_EQ(RideSummary::fromRecords("a", "", records, std::nullopt).distanceKM, 0.02);
    records[1].route.reset();
    EXPECT_DOUBLE_EQ(RideSummary::fromRecords("a", "", records, std::nullopt).distanceKM, 0.02);
}

TEST(RideTotalsTest, ConsumesOnlyNewRecordsAndStartsOverOnAShorterList)
{
    auto records = steady(40, 200);
    // A negative power is left out of the average and the minimum but still counts in the joules,
    // which is why the count below is 39 while the sum is 39 * 200 - 20.
    records[3].sample.powerWatts = -20;
    RideTotals totals;
    totals.consume(records);
    auto once = totals;
    totals.consume(records);
    EXPECT_EQ(totals, once);
    EXPECT_EQ(totals.power.count, 39);
    EXPECT_EQ(totals.joules, 39 * 200 - 20);
    EXPECT_EQ(totals.np.terms, 40);
    EXPECT_EQ(totals.power.stats(), (RideMetricStats {200, 200, 200}));

    RideTotals fresh;
    auto longer = records;
    // The list grows to 41 records, so totals reads just the last one and must still match fresh,
    // which reads all of them.
    longer.push_back(longer.back());
    fresh.consume(longer);
    totals.consume(longer);
    EXPECT_EQ(totals, fresh);

    RideTotals shorter;
    std::vector<RideRecord> five(records.begin(), records.begin() + 5);
    shorter.consume(five);
    // Five records are fewer than the 41 already consumed, so the sums start again from zero.
    totals.consume(five);
    EXPECT_EQ(totals, shorter);
    totals.consume({});
    EXPECT_EQ(totals, RideTotals {});
    EXPECT_FALSE(RideTotals {}.heartRate.stats());
}

} // namespace
} // namespace tarvik
