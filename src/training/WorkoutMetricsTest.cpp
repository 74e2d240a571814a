/*
 * Checks the numbers WorkoutMetrics derives from small workouts with known results, and the
 * strings of the enums that classify workouts. The fixture catches training log lines in a vector,
 * which lets a test tell a valid workout that measures as zero from a refused one. The table tests
 * build one workout per row and print the row's name or level on failure.
 */
#include "foundation/Json.h"
#include "training/TrainingLog.h"
#include "training/Workout.h"
#include "training/WorkoutDifficulty.h"
#include "training/WorkoutMetrics.h"

#include <gtest/gtest.h>

using namespace tarvik;

namespace {

using Block = WorkoutBlock;

Workout workoutOf(std::vector<WorkoutBlock> blocks)
{
    Workout workout;
    workout.name = "Plan";
    workout.blocks = std::move(blocks);
    return workout;
}

class WorkoutMetricsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TrainingLog::setSink([this](const std::string& line) { logLines.push_back(line); });
    }
    // The sink captures the fixture's this, so it has to be replaced before the fixture is
    // destroyed; a later log line would otherwise write into a dead vector.
    void TearDown() override { TrainingLog::setSink({}); }

    std::vector<std::string> logLines;
};

} // namespace

TEST_F(WorkoutMetricsTest, PlannedIntensityStressTypeAndBand)
{
    struct Case {
        const char* name;
        std::vector<WorkoutBlock> blocks;
        double duration;
        double intensityFactor;
        double tss;
        WorkoutType type;
        DurationBand band;
    };
    // The row of half then full FTP shows the fourth-power mean: (600 * 0.5^4 + 1200 * 1^4) / 1800
    // = 0.6875, whose fourth root is about 0.9106, above the plain time average of 0.8333. Rows of
    // exactly 30, 60 and 90 minutes fall into the longer band, while 1799 and 3599 seconds stay in
    // the shorter one.
    const Case cases[] = {
        {"no blocks", {}, 0, 0, 0, WorkoutType::recovery, DurationBand::short_},
        {"hour at FTP", {Block::steady(3600, 1.0)}, 3600, 1.0, 100, WorkoutType::vo2max, DurationBand::long_},
        {"half hour free ride", {Block::freeRide(1800)}, 1800, 0.5, 12.5, WorkoutType::recovery, DurationBand::medium},
        {"ramp counts with its mean",
         {Block::ramp(600, 0.5, 1.0, RampKind::ramp)},
         600,
         0.75,
         9.375,
         WorkoutType::tempo,
         DurationBand::short_},
        {"half then full FTP",
         {Block::steady(600, 0.5), Block::steady(1200, 1.0)},
         1800,
         0.9105801434,
         41.4578,
         WorkoutType::threshold,
         DurationBand::medium},
        {"zero-length blocks only",
         {Block::steady(0, 1.0), Block::freeRide(0)},
         0,
         0,
         0,
         WorkoutType::recovery,
         DurationBand::short_},
        {"repeats count every leaf",
         {Block::repeated(3, {Block::steady(600, 0.8)})},
         1800,
         0.8,
         32,
         WorkoutType::tempo,
         DurationBand::medium},
        {"sprints", {Block::steady(600, 1.2)}, 600, 1.2, 24, WorkoutType::sprint, DurationBand::short_},
        {"29 min 59 s", {Block::steady(1799, 0.55)}, 1799, 0.55, 15.116, WorkoutType::recovery, DurationBand::short_},
        {"just under an hour at 0.7",
         {Block::steady(3599, 0.7)},
         3599,
         0.7,
         48.9864,
         WorkoutType::endurance,
         DurationBand::medium},
        {"90 minutes at 0.9", {Block::steady(5400, 0.9)}, 5400, 0.9, 121.5, WorkoutType::threshold, DurationBand::epic},
    };
    for (const Case& c : cases) {
        const WorkoutMetrics metrics(workoutOf(c.blocks));
        EXPECT_DOUBLE_EQ(metrics.duration, c.duration) << c.name;
        EXPECT_NEAR(metrics.intensityFactor, c.intensityFactor, 1e-9) << c.name;
        // The tolerance is wider here because some expected values are cut to a few decimals, such
        // as 15.116 for 15.1166.
        EXPECT_NEAR(metrics.tss, c.tss, 1e-3) << c.name;
        EXPECT_EQ(metrics.type, c.type) << c.name;
        EXPECT_EQ(metrics.band, c.band) << c.name;
    }
    // The rows with zero results come from valid workouts, so none of them may have logged a
    // refusal.
    EXPECT_TRUE(logLines.empty());
}

TEST_F(WorkoutMetricsTest, TypeBoundaries)
{
    struct Case {
        double level;
        WorkoutType type;
    };
    // A single steady block has its own level as intensity, apart from rounding in the power and
    // root, so the level goes straight to the type limits. A limit belongs to the higher type:
    // 0.749 is endurance, 0.75 is tempo.
    const Case cases[] = {
        {0.59, WorkoutType::recovery},
        {0.6, WorkoutType::endurance},
        {0.749, WorkoutType::endurance},
        {0.75, WorkoutType::tempo},
        {0.85, WorkoutType::threshold},
        {0.949, WorkoutType::threshold},
        {0.95, WorkoutType::vo2max},
        {1.049, WorkoutType::vo2max},
        {1.05, WorkoutType::sprint},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorkoutMetrics(workoutOf({Block::steady(600, c.level)})).type, c.type) << c.level;
}

TEST_F(WorkoutMetricsTest, InvalidWorkoutMeasuresAsEmptyAndLogsOnce)
{
    // The repeat of 0 is what validation refuses. The valid hour before it must not count either,
    // so the result equals a default object.
    const WorkoutMetrics metrics(workoutOf({Block::steady(3600, 1.0), Block::repeated(0, {})}));
    EXPECT_EQ(metrics, WorkoutMetrics());
    EXPECT_EQ(metrics.type, WorkoutType::recovery);
    EXPECT_EQ(metrics.band, DurationBand::short_);
    EXPECT_EQ(logLines, (std::vector<std::string> {
                            "workout metrics failed: Workout exceeds supported limits or contains invalid values."}));
}

TEST_F(WorkoutMetricsTest, EnumStrings)
{
    // The literals have to follow the order of allWorkoutTypes and match it in number, because its
    // size bounds the loop. The same holds for the two arrays below.
    const char* types[] = {"recovery", "endurance", "tempo", "threshold", "vo2max", "sprint"};
    for (std::size_t i = 0; i < allWorkoutTypes.size(); ++i) {
        EXPECT_EQ(toString(allWorkoutTypes[i]), types[i]);
        EXPECT_EQ(parseWorkoutType(types[i]), allWorkoutTypes[i]);
    }
    const char* bands[] = {"short", "medium", "long", "epic"};
    for (std::size_t i = 0; i < allDurationBands.size(); ++i) {
        EXPECT_EQ(toString(allDurationBands[i]), bands[i]);
        EXPECT_EQ(parseDurationBand(bands[i]), allDurationBands[i]);
    }
    const char* difficulties[] = {"easy", "moderate", "hard", "veryHard"};
    for (std::size_t i = 0; i < allWorkoutDifficulties.size(); ++i) {
        EXPECT_EQ(toString(allWorkoutDifficulties[i]), difficulties[i]);
        EXPECT_EQ(parseWorkoutDifficulty(difficulties[i]), allWorkoutDifficulties[i]);
    }
    // Parsing is case-sensitive and takes the stored text, not the enumerator's name: short_ is
    // stored as short.
    EXPECT_FALSE(parseWorkoutType("VO2max"));
    EXPECT_FALSE(parseDurationBand("short_"));
    EXPECT_FALSE(parseWorkoutDifficulty("very_hard"));
    DurationBand band = DurationBand::epic;
    EXPECT_FALSE(parse("", &band));
    EXPECT_EQ(band, DurationBand::epic);
}

TEST_F(WorkoutMetricsTest, EnumsAreStoredByTheirStrings)
{
    EXPECT_EQ(json::toJson(DurationBand::short_), Json("short"));
    EXPECT_EQ(json::fromJson<WorkoutType>(Json("vo2max")), WorkoutType::vo2max);
    EXPECT_EQ(json::fromJson<WorkoutDifficulty>(Json("veryHard")), WorkoutDifficulty::veryHard);
    // The parse functions report failure in their result, while reading from JSON throws on an
    // unknown string.
    EXPECT_THROW(json::fromJson<WorkoutType>(Json("VO2max")), JsonError);
}
