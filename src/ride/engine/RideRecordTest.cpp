#include "ride/engine/RideRecord.h"
#include "ride/engine/RideState.h"

#include <gtest/gtest.h>

using namespace tarvik;

namespace {

// Records at the given course distances (none: no course sample), the first with a speed when given.
std::vector<RideRecord> ride(std::vector<std::optional<double>> distances, std::optional<double> firstSpeedKPH = std::nullopt)
{
    std::vector<RideRecord> records;
    for (std::size_t i = 0; i < distances.size(); ++i) {
        RideRecord record;
        record.timestamp = Date(1000.0 + i);
        record.elapsed = static_cast<double>(i + 1);
        if (distances[i])
            record.route = RouteSample {*distances[i], 200, 0.01, 46, 14};
        if (i == 0)
            record.sample.speedKPH = firstSpeedKPH;
        records.push_back(record);
    }
    return records;
}

std::vector<std::optional<double>> distancesOf(const std::vector<RideRecord>& records)
{
    std::vector<std::optional<double>> result;
    for (const RideRecord& record : records)
        result.push_back(record.route ? std::optional<double>(record.route->distanceMeters) : std::nullopt);
    return result;
}

using D = std::vector<std::optional<double>>;
constexpr std::nullopt_t none = std::nullopt;

} // namespace

TEST(RideRecordTest, EmptyRide)
{
    EXPECT_EQ(lineIndex({}), 0u);
    EXPECT_FALSE(goIndex({}));
    EXPECT_TRUE(countedFromStart({}).empty());
    EXPECT_FALSE(riddenMeters({}));
}

TEST(RideRecordTest, JumpsLineAndGo)
{
    const struct {
        D distances;
        std::size_t line;
        std::optional<std::size_t> go;
        D counted;
    } cases[] = {
        {{0, 50, 150}, 0, std::nullopt, {0, 50, 150}},          // exactly 100 m is no jump
        {{0, 50, 151}, 2, std::nullopt, {0, 50, 50}},           // more than 100 m is one
        {{500, 510, 0, 0, 3}, 2, 4, {500, 510, 510, 510, 513}}, // any step back is one
        {{10, none, 20, none}, 0, std::nullopt, {10, none, 20, none}},
        {{10, none, 5, 6}, 2, 3, {10, none, 10, 11}}, // a gap does not reset the comparison
        {{0, 300, 310, 0, 10}, 3, 4, {0, 0, 10, 10, 20}},
    };
    for (const auto& c : cases) {
        const std::vector<RideRecord> records = ride(c.distances);
        EXPECT_EQ(lineIndex(records), c.line);
        EXPECT_EQ(goIndex(records), c.go);
        const std::vector<RideRecord> counted = countedFromStart(records);
        EXPECT_EQ(distancesOf(counted), c.counted);
        EXPECT_EQ(riddenMeters(records), c.counted.back());
        // Only the distances change.
        ASSERT_EQ(counted.size(), records.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            RideRecord restored = counted[i];
            if (restored.route)
                restored.route->distanceMeters = records[i].route->distanceMeters;
            EXPECT_EQ(restored, records[i]);
        }
    }
}

TEST(RideRecordTest, GoIndexNeedsACourseSampleAtTheLine)
{
    // Without a later record beyond the line there is no go; records without a sample never qualify.
    EXPECT_FALSE(goIndex(ride({500, 0, 0})));
    EXPECT_EQ(goIndex(ride({500, 0, none, 1})), 3u);
}

TEST(RideRecordTest, StartOffsetIsTheSecondBeforeTheFirstRecord)
{
    const struct {
        double first;
        std::optional<double> speed;
        double counted;
    } cases[] = {
        {100, 36.0, 10}, // 90 m at the start
        {5, 36.0, 5},    // the offset would be -5
        {100, std::nullopt, 100},
    };
    for (const auto& c : cases) {
        const std::vector<RideRecord> records = ride({c.first}, c.speed);
        EXPECT_EQ(countedFromStart(records).front().route->distanceMeters, c.counted);
        EXPECT_EQ(riddenMeters(records), c.counted);
    }
    // A first record without a course sample gives no offset.
    EXPECT_EQ(distancesOf(countedFromStart(ride({none, 100}, 36.0))), (D {none, 100}));
}

TEST(RideRecordTest, RiddenMetersNeedsACourseSampleOnTheLastRecord)
{
    EXPECT_FALSE(riddenMeters(ride({10, 20, none})));
    EXPECT_EQ(riddenMeters(ride({10, 20})), 20.0);
}

TEST(RideStateTest, ShiftingMovesTheGearOrTheBias)
{
    RideState simulation;
    simulation.ergEnabled = false;
    simulation.gear = 24;
    EXPECT_FALSE(simulation.canShiftUp());
    EXPECT_TRUE(simulation.canShiftDown());
    simulation.gear = 23;
    EXPECT_TRUE(simulation.canShiftUp());
    simulation.gear = 1;
    EXPECT_FALSE(simulation.canShiftDown());

    // ERG on without a target shifts the gear too.
    RideState noTarget;
    noTarget.gear = 24;
    EXPECT_FALSE(noTarget.canShiftUp());

    RideState erg;
    erg.targetWatts = 200;
    erg.intensityBias = 2.0;
    erg.gear = 24;
    EXPECT_FALSE(erg.canShiftUp());
    EXPECT_TRUE(erg.canShiftDown());
    erg.intensityBias = 0.5;
    EXPECT_FALSE(erg.canShiftDown());
    EXPECT_TRUE(erg.canShiftUp());

    RideState powerTarget = erg;
    powerTarget.powerTargetBaseWatts = 200;
    powerTarget.intensityBias = 0.25;
    EXPECT_FALSE(powerTarget.canShiftDown());
    powerTarget.intensityBias = 0.3;
    EXPECT_TRUE(powerTarget.canShiftDown());
    powerTarget.intensityBias = 5.0;
    EXPECT_FALSE(powerTarget.canShiftUp());
    powerTarget.powerTargetBaseWatts = 0; // no usable base: the plain bounds
    powerTarget.intensityBias = 1.9;
    EXPECT_TRUE(powerTarget.canShiftUp());
}
