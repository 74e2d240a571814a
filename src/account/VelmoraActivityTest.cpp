/*
 * Checks how a backend activity reads as a history row and as per-second records. The cases build
 * activities directly, without JSON, and concentrate on the edges: absent fields, halves in
 * rounding, the FTP limits, unreadable start texts and streams of unequal length.
 */
#include "account/VelmoraActivity.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Absent measurements must stay absent, so that a missing average is not shown as 0 W; duration
// and distance do become 0.
TEST(VelmoraActivityTest, AnActivityWithOnlyAnIDReadsAsAnEmptyRide)
{
    VelmoraActivity a;
    a.id = "act-1";
    const auto s = a.summary();
    EXPECT_EQ(s.id, "act-1");
    EXPECT_EQ(s.name, "Ride");
    EXPECT_EQ(s.startTime, VelmoraActivity::distantPast());
    EXPECT_EQ(s.duration, 0);
    EXPECT_EQ(s.distanceKM, 0);
    EXPECT_FALSE(s.averagePowerWatts || s.maxPowerWatts || s.averageHeartRateBPM || s.ftp || s.workoutID || s.plannedBlocks);
    EXPECT_FALSE(s.banded);
    EXPECT_TRUE(a.completedRide().records.empty());
}

TEST(VelmoraActivityTest, SummaryFields)
{
    VelmoraActivity a;
    a.id = "x";
    // Only an absent or empty name becomes "Ride"; a blank one is kept untrimmed.
    a.name = " ";
    a.movingTimeS = 3500;
    a.elapsedTimeS = 3600;
    // Halves round away from zero, so 212.5 gives 213, while 140.49 gives 140.
    a.avgPower = 212.5;
    a.avgHr = 140.49;
    a.distanceM = 30500;
    a.ftpWatts = 700;
    // Without a workout id the event id is used, with a prefix that tells the two kinds apart.
    a.ride = VelmoraActivity::RideMetadata {std::nullopt, "abc", std::nullopt};
    a.streams = VelmoraActivity::Streams {{0, 1}, std::nullopt, std::nullopt, std::nullopt, std::vector<std::optional<double>> {std::nullopt, 310.4, 450.5}};
    a.card = VelmoraActivity::Card {std::vector<RidePlanBlock> {{60, std::nullopt, 250}}};
    auto s = a.summary();
    EXPECT_EQ(s.name, " ");
    EXPECT_EQ(s.duration, 3500);
    EXPECT_EQ(s.averagePowerWatts, 213);
    EXPECT_EQ(s.averageHeartRateBPM, 140);
    EXPECT_EQ(s.maxPowerWatts, 451); // the whole power array, past the end of timeS
    EXPECT_DOUBLE_EQ(s.distanceKM, 30.5);
    EXPECT_EQ(s.ftp, 700);
    EXPECT_EQ(s.workoutID, "event:abc");
    EXPECT_EQ(s.plannedBlocks, a.card->targets);

    // With the moving time gone, the duration falls back to the elapsed time.
    a.movingTimeS.reset();
    a.avgPower = 212.49;
    a.ftpWatts = 701;
    // The event id is still set here, so this shows that the workout id wins.
    a.ride->workoutId = "w1";
    a.ride->banded = true;
    s = a.summary();
    EXPECT_EQ(s.duration, 3600);
    EXPECT_EQ(s.averagePowerWatts, 212);
    EXPECT_FALSE(s.ftp);
    EXPECT_EQ(s.workoutID, "w1");
    EXPECT_TRUE(s.banded);
    // 19 and 701 lie just outside the accepted FTP range, 20 and 700 are its ends.
    a.ftpWatts = 19;
    EXPECT_FALSE(a.summary().ftp);
    a.ftpWatts = 20;
    EXPECT_EQ(a.summary().ftp, 20);
}

TEST(VelmoraActivityTest, StartTexts)
{
    const Date may = Date::fromUnix(1714548600); // 2024-05-01T07:30:00Z
    struct Case {
        const char* text;
        std::optional<Date> date;
    };
    // The offset text names the same instant as the first. A text without a zone, or with a day
    // that does not exist, is unreadable.
    const Case cases[] {
        {"2024-05-01T07:30:00Z", may},
        {"2024-05-01T07:30:00.250Z", may.addingSeconds(0.25)},
        {"2024-05-01T09:30:00+02:00", may},
        {"2024-05-01 07:30", std::nullopt},
        {"2024-05-01T07:30:00", std::nullopt},
        {"2024-02-30T07:30:00Z", std::nullopt},
    };
    for (const auto& c : cases) {
        VelmoraActivity a;
        a.startedAt = c.text;
        // A case without a date expects the distant past, the value that startTime gives for
        // unreadable text.
        EXPECT_EQ(a.startTime(), c.date.value_or(VelmoraActivity::distantPast())) << c.text;
    }

    VelmoraActivity a;
    a.createdAt = "2024-05-01T07:30:00Z";
    EXPECT_EQ(a.startTime(), may);
    a.startedAt = "2024-05-01 07:30"; // present but unreadable: no fall back to createdAt
    EXPECT_EQ(a.startTime(), VelmoraActivity::distantPast());
}

TEST(VelmoraActivityTest, StreamsBecomeRecordsWithSpeedFromDistance)
{
    VelmoraActivity a;
    a.id = "x";
    a.startedAt = "2024-05-01T07:30:00Z";
    // Four times but one heart rate and two powers: timeS sets the number of records, and values
    // past the end of a shorter stream are absent. The repeated time 2 still gets its own record.
    a.streams = VelmoraActivity::Streams {{0, 1, 2, 2}, std::vector<std::optional<double>> {0, 10, std::nullopt, 20}, std::vector<std::optional<double>> {120.4}, std::nullopt, std::vector<std::optional<double>> {200, 201.5}};
    const auto ride = a.completedRide();
    ASSERT_EQ(ride.records.size(), 4u);
    EXPECT_EQ(ride.records[1].timestamp, Date::fromUnix(1714548601));
    EXPECT_EQ(ride.records[1].elapsed, 1);
    EXPECT_FALSE(ride.records[0].sample.speedKPH);
    // 10 m in 1 s, times 3.6.
    EXPECT_DOUBLE_EQ(*ride.records[1].sample.speedKPH, 36);
    EXPECT_FALSE(ride.records[2].sample.speedKPH); // distance missing
    EXPECT_FALSE(ride.records[3].sample.speedKPH); // no time elapsed
    EXPECT_EQ(ride.records[0].sample.heartRateBPM, 120);
    EXPECT_FALSE(ride.records[1].sample.heartRateBPM);
    EXPECT_EQ(ride.records[1].sample.powerWatts, 202);
    EXPECT_FALSE(ride.records[2].sample.powerWatts);
    // The conversion sets neither field, so both keep their empty default.
    EXPECT_FALSE(ride.records[0].targetWatts || ride.records[0].route);
}

} // namespace
} // namespace tarvik
