/*
 * Checks the ride page's track geometry, history row texts and climb table against literal
 * expected values. Tracks come either from records made by positions() or from points set by hand.
 * Where a distance matters it is written as metres / 110540.0, which turns metres into degrees of
 * latitude. The tests share no state, so they can run in any order.
 */
#include "ride/page/RideTrack.h"

#include "ride/page/DeskRideClimbTable.h"
#include "ride/page/RideHistoryTexts.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Fills only the coordinates; the three leading fields of each sample stay 0, so the records
// differ in nothing but place.
std::vector<RideRecord> positions(const std::vector<std::pair<double, double>>& latLon)
{
    std::vector<RideRecord> out;
    for (const auto& [lat, lon] : latLon) {
        RideRecord r;
        r.route = RouteSample {0, 0, 0, lat, lon};
        out.push_back(r);
    }
    return out;
}

TEST(RideTrackTest, BuildsThinsAndFindsPoints)
{
    EXPECT_FALSE(RideTrack::make(positions({{0, 0}, {0, 0}})));
    EXPECT_FALSE(RideTrack::make(positions({{46, 7}, {46 + 20 / 110540.0, 7}}))); // a 20 m box
    // The last position is only 10 m from the first, yet the track is built: the farthest extent
    // of 40 m counts, not the distance between the ends.
    const auto track = RideTrack::make(positions({{46, 7}, {46 + 40 / 110540.0, 7}, {46 + 10 / 110540.0, 7}}));
    ASSERT_TRUE(track);
    EXPECT_EQ(track->drawn.size(), 3u);

    const std::vector<RideTrack::Point> three {{0, 46, 7}, {1, 46 + 1 / 110540.0, 7}, {2, 46 + 10 / 110540.0, 7}};
    // With a spacing of 2 m, the point 1 m from the first is dropped and the one at 10 m stays.
    EXPECT_EQ(RideTrack::thinned(three, 2, 4000).size(), 2u);
    std::vector<RideTrack::Point> many;
    // At 5 m apart every point passes the 2 m spacing, so only the limit of 4000 can thin this
    // list, and it has to keep both ends.
    for (int i = 0; i < 9000; ++i)
        many.push_back({i, 46 + i * 5 / 110540.0, 7});
    const auto limited = RideTrack::thinned(many, 2, 4000);
    ASSERT_EQ(limited.size(), 4000u);
    EXPECT_EQ(limited.front().second, 0);
    EXPECT_EQ(limited.back().second, 8999);

    RideTrack gaps;
    gaps.points = {{10, 46, 7}, {14, 46.001, 7}};
    // Second 12 is equally far from 10 and 14, and the tie goes to the earlier point.
    EXPECT_EQ(gaps.point(12)->second, 10);
    EXPECT_EQ(gaps.point(13)->second, 14);
}

TEST(RideTrackTest, TidiesRangesAndMarksClimbsOnce)
{
    // The gap of 8 against 1200 here and the gap of 72 against 10800 below are both 1/150 of the
    // second argument, and both are closed.
    EXPECT_EQ(RideTrack::tidy({{0, 100}, {108, 200}}, 1200, 40), (std::vector<RideSecondRange> {{0, 200}}));
    // A short range is kept when it is the only one, but dropped in the next case, where a longer
    // one remains.
    EXPECT_EQ(RideTrack::tidy({{0, 3}}, 1200, 40), (std::vector<RideSecondRange> {{0, 3}}));
    EXPECT_EQ(RideTrack::tidy({{0, 3}, {100, 200}}, 1200, 40), (std::vector<RideSecondRange> {{100, 200}}));
    EXPECT_EQ(RideTrack::tidy({{0, 100}, {172, 300}}, 10800, 40), (std::vector<RideSecondRange> {{0, 300}}));
    EXPECT_EQ(RideTrack::tidy({{0, 100}, {200, 235}, {400, 500}}, 10800, 40), (std::vector<RideSecondRange> {{0, 100}, {400, 500}}));

    ClimbEffort e;
    e.climb.index = 3;
    e.seconds = 60;
    std::vector<ClimbEffort> laps;
    // The laps go in out of order, so the single mark must come from lap 0: its top is record
    // 1000, 60 seconds after 940, and the range ends one past the top at 1001.
    for (int lap : {2, 0, 1}) {
        e.lap = lap;
        e.topRecordIndex = static_cast<std::size_t>(1000 * (lap + 1));
        laps.push_back(e);
    }
    const auto marks = RideTrack::climbMarks(laps);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].range, (RideSecondRange {940, 1001}));

    RideTrack loop;
    loop.points = {{0, 46, 7}, {1, 46 + 120 / 110540.0, 7}};
    EXPECT_TRUE(loop.endsMeet());
    loop.points[1].lat = 46 + 200 / 110540.0;
    EXPECT_FALSE(loop.endsMeet());
}

TEST(RideHistoryTextsTest, RowLabelStatsAndBlocks)
{
    RideSummary ride;
    ride.name = "Morning";
    ride.duration = 3600;
    EXPECT_EQ(RideHistoryTexts::rowLabel(ride, "Today 7:05", false), "Morning, Today 7:05, 1h 00m, no power data");
    ride.tss = 47.5;
    ride.isSimulation = true;
    EXPECT_EQ(RideHistoryTexts::rowLabel(ride, "Today", true), "Morning, Today, 1h 00m, no power data, 48 TSS, simulation, needs review");
    EXPECT_EQ(RideHistoryTexts::stats(ride)[1], (std::pair<std::string, std::string> {"48", "TSS"}));
    ride.tss.reset();
    // Without a TSS the stats keep their slot and show a dash, while the row label above leaves
    // the part out.
    EXPECT_EQ(RideHistoryTexts::stats(ride)[1].first, "\u2014");

    const TrainingZoneSet zones {{"1", "2", "3", "4", "5"}, {100, 200, 300, 400}, 250, {}, Date(0)};
    RideMiniTrace trace;
    trace.targets.assign(120, std::nullopt);
    EXPECT_TRUE(std::all_of(RideHistoryTexts::blocks(trace, zones).begin(), RideHistoryTexts::blocks(trace, zones).end(),
                            [](const auto& s) { return !s; }));
    trace.power = {{{0.0, 100}, {0.5, 300}, {1.0, 300}}};
    const auto levels = RideHistoryTexts::blocks(trace, zones);
    EXPECT_EQ(levels[0], std::optional<double>(100));
    // Slot 59 of 120 lies just before the sample at 0.5 and still expects 100, not a blend of 100
    // and 300.
    EXPECT_EQ(levels[59], std::optional<double>(100));
    EXPECT_EQ(levels[119], std::optional<double>(300));
    // One planned target is enough for the targets to be returned as they are, empty slots
    // included, with the recorded power ignored.
    trace.targets[3] = 150.0;
    EXPECT_EQ(RideHistoryTexts::blocks(trace, zones), trace.targets);
}

// A ride's time reads its nearest whole minute, as the clock beside it would: 1:44 is 2m.
TEST(RideHistoryTextsTest, RideTimesRoundToTheNearestMinute)
{
    // Rounding has to come before the split into hours: 3570 s is 59.5 minutes, which becomes 60
    // and reads 1h 00m, not 60m.
    const std::vector<std::pair<double, std::string>> cases {
        {29, "0m"},
        {30, "1m"},
        {89, "1m"},
        {104, "2m"},
        {2699, "45m"},
        {3570, "1h 00m"},
        {5399, "1h 30m"},
    };
    for (const auto& [seconds, text] : cases) {
        RideSummary ride;
        ride.name = "Spin";
        ride.duration = seconds;
        EXPECT_EQ(RideHistoryTexts::stats(ride)[0].first, text) << seconds;
        EXPECT_EQ(RideHistoryTexts::rowLabel(ride, "Today", false), "Spin, Today, " + text + ", no power data") << seconds;
    }
}

TEST(DeskRideClimbTableTest, ColumnsLapsAndMissingValues)
{
    EXPECT_FALSE(DeskRideClimbTable::make({}, 70));
    ClimbEffort e;
    e.climb.startMeters = 1000;
    e.climb.endMeters = 1950;
    e.climb.startElevation = 100;
    e.climb.topElevation = 157;
    // Zero seconds would divide by zero in speed and VAM, so both expect a dash while the time
    // still reads 0:00.
    e.seconds = 0;
    const auto noPower = DeskRideClimbTable::make({e}, 70);
    EXPECT_EQ(noPower->columns, (std::vector<std::string> {"Time", "Avg. power", "Avg. HR", "Avg. speed", "VAM"}));
    EXPECT_EQ(noPower->rows[0].values, (std::vector<std::string> {"0:00", "\u2014", "\u2014", "\u2014", "\u2014"}));
    // The climb gains 57 m over 950 m, which is 6.0 %.
    EXPECT_EQ(noPower->rows[0].details, "950 m \u00B7 6.0 %");
    e.averagePowerWatts = 280;
    e.seconds = 300;
    auto second = e;
    second.lap = 1;
    // Power adds a sixth column ahead of the speed, which moves from index 3 to 4: 950 m in 300 s
    // is 11.4 km/h.
    const auto laps = DeskRideClimbTable::make({e, second}, 0);
    EXPECT_EQ(laps->columns.size(), 6u);
    EXPECT_EQ(laps->rows[0].values[2], "\u2014");
    // Laps count from 0 in the effort and from 1 in the text.
    EXPECT_EQ(laps->rows[1].details, "950 m \u00B7 6.0 % · lap 2");
    EXPECT_EQ(laps->rows[0].values[4], "11.4 km/h");
}

} // namespace
} // namespace tarvik
