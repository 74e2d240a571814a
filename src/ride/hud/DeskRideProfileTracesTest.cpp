#include "ride/hud/DeskRideProfileTraces.h"
#include "ride/hud/testing/DeskRideProfileTracesInternals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvik {
namespace {

// A ride that throws at the traces what rides do: power swings and short dips, a long dip, a
// pause (a gap in time), a heart-rate strap that drops out and comes back, and two records of
// one time.
std::vector<RideRecord> eventfulRide(int seconds)
{
    std::vector<RideRecord> out;
    double t = 0;
    for (int i = 0; i < seconds; ++i) {
        RideRecord r;
        r.elapsed = t;
        r.timestamp = Date(5000 + i);
        int watts = 200 + static_cast<int>(80 * std::sin(i / 17.0));
        if (i % 97 == 5 || i % 97 == 6)
            watts = 20; // a short dip, bridged
        if (i >= 700 && i < 712)
            watts = 10; // a long dip, kept
        if (i != 333)
            r.sample.powerWatts = watts;
        if (i < 400 || i > 520)
            r.sample.heartRateBPM = 120 + (i / 11) % 50;
        out.push_back(r);
        t += i == 600 ? 40 : (i == 810 ? 0 : 1); // a pause, then one time twice
    }
    return out;
}

TEST(DeskRideProfileTraces, GrowingRecordByRecordGivesWhatOnePassOverAllRecordsGives)
{
    const auto ride = eventfulRide(1500);
    for (double bucket : {3.0, 12.0, 45.0}) {
        DeskRideProfileTraces kept;
        std::vector<RideRecord> records;
        for (const auto& r : ride) {
            records.push_back(r);
            kept.update(records, bucket);
            const auto all = DeskRideProfileTraces::of(records, bucket);
            ASSERT_EQ(kept.power(), all.power()) << records.size() << " records, buckets of " << bucket << " s";
            ASSERT_EQ(kept.heartRate(), all.heartRate()) << records.size() << " records, buckets of " << bucket << " s";
            ASSERT_EQ(kept.lowestBPM(), all.lowestBPM());
            ASSERT_EQ(kept.highestBPM(), all.highestBPM());
        }
        // Most seconds only the newest stretch was made again.
        EXPECT_LT(DeskRideProfileTracesInternals::fullPasses(kept), 150) << "buckets of " << bucket << " s";
    }
}

TEST(DeskRideProfileTraces, ANewRideOrBucketStartsOver)
{
    const auto ride = eventfulRide(300);
    DeskRideProfileTraces kept;
    kept.update(ride, 12);
    const int passes = DeskRideProfileTracesInternals::fullPasses(kept);
    auto again = ride;
    again.resize(100);
    kept.update(again, 12); // fewer records: another ride
    EXPECT_EQ(DeskRideProfileTracesInternals::fullPasses(kept), passes + 1);
    EXPECT_EQ(kept.power(), DeskRideProfileTraces::of(again, 12).power());
    kept.update(again, 6);
    EXPECT_EQ(DeskRideProfileTracesInternals::fullPasses(kept), passes + 2);
    EXPECT_EQ(kept.power(), DeskRideProfileTraces::of(again, 6).power());
}

} // namespace
} // namespace tarvik
