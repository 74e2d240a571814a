/*
 * Exercises the zone kinds, default sets, validation, labels, ramp splitting, planned durations
 * and JSON forms. Small helpers build sets and workouts without checking them, so the tests can
 * hand over invalid ones on purpose. Most tests run a table of cases and print the case's name or
 * input on failure, which shows the row at fault.
 */
#include "foundation/Json.h"
#include "training/TrainingZoneSet.h"
#include "training/Workout.h"
#include "training/ZoneError.h"

#include <gtest/gtest.h>

using namespace tarvik;

namespace {

// A whole number of seconds, so the JSON test can expect it written without decimals.
const Date when(700000123.0);

// Without names it supplies one more than there are bounds, the count validate demands, so a case
// can break a single rule and leave the others intact. An empty name list therefore cannot be
// asked for.
TrainingZoneSet setOf(std::vector<int> bounds, std::vector<std::string> names = {})
{
    TrainingZoneSet set;
    set.upperBounds = std::move(bounds);
    set.names = std::move(names);
    if (set.names.empty())
        for (std::size_t i = 0; i <= set.upperBounds.size(); ++i)
            set.names.push_back("Zone " + std::to_string(i + 1));
    set.source = ZoneSource {"Custom"};
    set.updatedAt = when;
    return set;
}

// Turns the outcome of validate into a bool for the case tables. Any exception other than
// ZoneError escapes and fails the test.
bool isValid(const TrainingZoneSet& set)
{
    try {
        set.validate();
        return true;
    } catch (const ZoneError& error) {
        // Records a failure when the set is refused with another kind of error, though the result
        // is still false.
        EXPECT_EQ(error.kind, ZoneError::Kind::invalid);
        return false;
    }
}

Workout workoutOf(std::vector<WorkoutBlock> blocks)
{
    Workout workout;
    workout.name = "Plan";
    workout.blocks = std::move(blocks);
    return workout;
}

} // namespace

TEST(TrainingZoneKindTest, StringsTitlesAndOrder)
{
    ASSERT_EQ(allTrainingZoneKinds.size(), 2u);
    EXPECT_EQ(allTrainingZoneKinds[0], TrainingZoneKind::power);
    EXPECT_EQ(toString(TrainingZoneKind::power), "power");
    EXPECT_EQ(toString(TrainingZoneKind::heartRate), "heartRate");
    EXPECT_EQ(title(TrainingZoneKind::power), "Power");
    EXPECT_EQ(title(TrainingZoneKind::heartRate), "Heart rate");
    // Starts as the other kind, so the check after parsing proves that the value was written.
    TrainingZoneKind kind = TrainingZoneKind::power;
    EXPECT_TRUE(parse("heartRate", &kind));
    EXPECT_EQ(kind, TrainingZoneKind::heartRate);
    // Matching is case-sensitive: the stored form begins with a small letter.
    EXPECT_FALSE(parse("HeartRate", &kind));
}

TEST(TrainingZoneSetTest, DefaultPowerZones)
{
    const TrainingZoneSet at250 = TrainingZoneSet::power(250, when);
    EXPECT_EQ(at250.names, (std::vector<std::string> {"Recovery", "Endurance", "Tempo", "Threshold",
                                                      "VO\u2082 Max", "Anaerobic", "Neuromuscular"}));
    // The products are 137.5, 187.5, 225, 262.5, 300 and 375; rounding to nearest instead of down
    // would give 138, 188 and 263.
    EXPECT_EQ(at250.upperBounds, (std::vector<int> {137, 187, 225, 262, 300, 375}));
    EXPECT_EQ(at250.reference, 250);
    EXPECT_EQ(at250.source.rawValue, "FTP");
    EXPECT_EQ(at250.updatedAt, when);
    EXPECT_TRUE(isValid(at250));

    EXPECT_EQ(TrainingZoneSet::power(200, when).upperBounds, (std::vector<int> {110, 150, 180, 210, 240, 300}));
    // Every bound becomes 0, which breaks the rule that the first is at least 1.
    EXPECT_FALSE(isValid(TrainingZoneSet::power(0, when)));
}

TEST(TrainingZoneSetTest, DefaultHeartRateZonesRoundTheDoubleProduct)
{
    struct Case {
        int maximum;
        std::vector<int> bounds;
    };
    // At 190 the products are 114, 133, 152 and 171, each less 1. At 45, 0.7 gives just under
    // 31.5, which rounds to 31 and leaves 30; an exact half would have left 31. At 1 all four
    // products round to 1, so all four bounds are 0.
    const Case cases[] = {
        {190, {113, 132, 151, 170}},
        // 0.7 x maximum falls just below the half in double precision at these maxima.
        {165, {98, 114, 131, 148}},
        {45, {26, 30, 35, 40}},
        {85, {50, 58, 67, 76}},
        {175, {104, 121, 139, 157}},
        {1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const TrainingZoneSet set = TrainingZoneSet::heartRate(c.maximum, when);
        EXPECT_EQ(set.upperBounds, c.bounds) << c.maximum;
        EXPECT_EQ(set.reference, c.maximum);
    }
    const TrainingZoneSet at190 = TrainingZoneSet::heartRate(190, when);
    EXPECT_EQ(at190.names, (std::vector<std::string> {"Zone 1", "Zone 2", "Zone 3", "Zone 4", "Zone 5"}));
    EXPECT_EQ(at190.source.rawValue, "Max heart rate");
    EXPECT_TRUE(isValid(at190));
    // Its bounds of 0, 0, 0, 0 are returned by the factory without complaint and refused only by
    // validate.
    EXPECT_FALSE(isValid(TrainingZoneSet::heartRate(1, when)));
}

TEST(TrainingZoneSetTest, Validation)
{
    struct Case {
        const char* name;
        TrainingZoneSet set;
        bool valid;
    };
    // These two lists sit on either side of the limit of nine bounds and rise by 1, so only their
    // length can decide the outcome.
    const std::vector<int> nine {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<int> ten {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Each refused row breaks one rule alone, so a check dropped from validate shows up as a
    // failure of its own rows. The line-break name is accepted because only spaces and tabs count
    // as blank.
    const Case cases[] = {
        {"nine bounds, ten names", setOf(nine), true},
        {"ten bounds", setOf(ten), false},
        {"no bounds", setOf({}, {"All"}), false},
        {"as many names as bounds", setOf({10, 20, 30}, {"a", "b", "c"}), false},
        {"one name too many", setOf({10, 20}, {"a", "b", "c", "d"}), false},
        {"name of two spaces", setOf({10}, {"a", "  "}), false},
        {"name of a tab", setOf({10}, {"\t", "b"}), false},
        {"empty name", setOf({10}, {"", "b"}), false},
        {"name of a line break", setOf({10}, {"\n", "b"}), true},
        {"first bound 0", setOf({0, 10}), false},
        {"first bound negative", setOf({-5, 10}), false},
        {"equal bounds", setOf({10, 10}), false},
        {"falling bounds", setOf({10, 5}), false},
        {"bounds 1, 2", setOf({1, 2}), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValid(c.set), c.valid) << c.name;

    // Neither reference, source nor date are examined.
    TrainingZoneSet odd = setOf({1, 2});
    // A negative reference, an empty source and a date far in the past are set together; the set
    // still passes because only names and bounds are checked.
    odd.reference = -4;
    odd.source = ZoneSource {""};
    odd.updatedAt = Date(-1e12);
    EXPECT_TRUE(isValid(odd));
}

TEST(TrainingZoneSetTest, BoundariesKeepAnEqualValueInTheLowerZone)
{
    const TrainingZoneSet set = setOf({137, 187});
    EXPECT_EQ(set.boundaries(), (std::vector<double> {137.5, 187.5}));
    // 137 and 138 are neighbouring whole values, and the boundary of 137.5 falls between them, so
    // neither can ever equal it.
    EXPECT_LT(137.0, set.boundaries()[0]);
    EXPECT_GT(138.0, set.boundaries()[0]);
}

TEST(TrainingZoneSetTest, RangeLabelsAndChips)
{
    const TrainingZoneSet heart = setOf({113, 132, 151, 170});
    EXPECT_EQ(heart.range(0, "bpm"), "0\u2013113 bpm");
    EXPECT_EQ(heart.range(1, "bpm"), "114\u2013132 bpm");
    // Index 4 equals the number of bounds and so names the open zone, which starts one above the
    // last bound.
    EXPECT_EQ(heart.range(4, "bpm"), "171+ bpm");
    const TrainingZoneSet power = TrainingZoneSet::power(250, when);
    EXPECT_EQ(power.range(0, "W"), "0\u2013137 W");
    EXPECT_EQ(power.range(1, "W"), "138\u2013187 W");
    EXPECT_EQ(power.range(6, "W"), "376+ W");
    EXPECT_EQ(setOf({12000}).range(1, "W"), "12001+ W"); // no digit grouping
    // Four bounds make five zones, indexes 0 to 4, so 5 is the first index past the end.
    EXPECT_THROW(heart.range(5, "bpm"), std::out_of_range);
    EXPECT_THROW(heart.range(-1, "bpm"), std::out_of_range);

    EXPECT_EQ(TrainingZoneSet::chip(std::nullopt), "\u2014");
    EXPECT_EQ(TrainingZoneSet::chip(0), "Z1");
    EXPECT_EQ(TrainingZoneSet::chip(6), "Z7");
}

TEST(TrainingZoneSetTest, ZoneFractionsOfARamp)
{
    // The boundaries used below are therefore 137.5 and 187.5.
    const TrainingZoneSet set = setOf({137, 187});
    struct Case {
        double from;
        double to;
        std::vector<double> fractions;
    };
    // From 100 to 300 the crossings are 37.5 / 200 = 0.1875 and 87.5 / 200 = 0.4375. Falling from
    // 300 to 100 they are 112.5 / 200 = 0.5625 and 162.5 / 200 = 0.8125, found in reverse order
    // and then sorted.
    const Case cases[] = {
        {200, 200, {0, 1}},
        {100, 300, {0, 0.1875, 0.4375, 1}},
        {300, 100, {0, 0.5625, 0.8125, 1}},
        {100, 120, {0, 1}},
        // A ramp that ends on a boundary does not cross it.
        {100, 137.5, {0, 1}},
        {137.5, 187.5, {0, 1}},
    };
    // Exact comparison works because these fractions are sums of powers of two, which a double
    // holds without error.
    for (const Case& c : cases)
        EXPECT_EQ(zoneFractions(c.from, c.to, set), c.fractions) << c.from << " to " << c.to;
}

TEST(TrainingZoneSetTest, PlannedDurations)
{
    const TrainingZoneSet defaults = TrainingZoneSet::power(250, when);
    struct Case {
        const char* name;
        TrainingZoneSet zones;
        std::vector<WorkoutBlock> blocks;
        int ftp;
        std::vector<double> seconds;
    };
    // Half of 250 is 125 W, below 137.5. At an FTP of 100, 1.5 gives 150 W, under the boundary of
    // 150.5. The ramp from 200 to 300 W crosses 262.5 at 0.625, giving 375 s below and 225 s
    // above; the falling one crosses at 0.375 and gives the same totals. Three repeats of 60 s at
    // 50 W and 30 s at 200 W make 180 and 90.
    const Case cases[] = {
        {"free ride counts nowhere", defaults, {WorkoutBlock::freeRide(600)}, 250, {0, 0, 0, 0, 0, 0, 0}},
        {"steady at half FTP", defaults, {WorkoutBlock::steady(600, 0.5)}, 250, {600, 0, 0, 0, 0, 0, 0}},
        {"steady exactly on a bound stays low",
         setOf({150, 262}),
         {WorkoutBlock::steady(60, 1.5)},
         100,
         {60, 0, 0}},
        {"ramp across one boundary",
         setOf({150, 262}),
         {WorkoutBlock::ramp(600, 2.0, 3.0, RampKind::ramp)},
         100,
         {0, 375, 225}},
        {"falling ramp",
         setOf({150, 262}),
         {WorkoutBlock::ramp(600, 3.0, 2.0, RampKind::cooldown)},
         100,
         {0, 375, 225}},
        {"repeats and the open top zone",
         setOf({100}),
         {WorkoutBlock::repeated(3, {WorkoutBlock::steady(60, 0.5), WorkoutBlock::steady(30, 2.0)})},
         100,
         {180, 90}},
        {"invalid workout gives zeros", defaults, {WorkoutBlock::steady(-5, 0.5)}, 250, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<double> seconds = c.zones.plannedDurations(workoutOf(c.blocks), c.ftp);
        // Stops the test on a wrong size, since the loop below indexes both vectors by the same i.
        ASSERT_EQ(seconds.size(), c.seconds.size()) << c.name;
        for (std::size_t i = 0; i < seconds.size(); ++i)
            EXPECT_NEAR(seconds[i], c.seconds[i], 1e-9) << c.name << " zone " << i;
    }
}

TEST(TrainingZoneSetTest, EqualityIncludesTheDate)
{
    TrainingZoneSet a = TrainingZoneSet::power(250, when);
    TrainingZoneSet b = a;
    EXPECT_EQ(a, b);
    // One millisecond is enough to make two otherwise equal sets differ, so comparing sets also
    // notices a change of date alone.
    b.updatedAt = when.addingSeconds(0.001);
    EXPECT_NE(a, b);
}

TEST(TrainingZoneSetTest, JsonOfOneSet)
{
    // No reference is set here, and the expected text shows that its key is then left out rather
    // than written as null.
    TrainingZoneSet set = setOf({137, 187}, {"Easy", "Hard", "Max"});
    EXPECT_EQ(json::encode(set.toJson()),
              R"({"names":["Easy","Hard","Max"],"upperBounds":[137,187],"source":"Custom","updatedAt":700000123})");
    set.reference = 250;
    // A quarter second is exact in binary, so the date can be compared for equality after the
    // round trip.
    set.updatedAt = Date(700000000.25);
    const Json written = set.toJson();
    EXPECT_EQ(written["reference"], 250);
    EXPECT_EQ(TrainingZoneSet::fromJson(written), set);

    // In turn: names missing, a fractional bound, a bound as text, source missing, date missing,
    // date as text, and reference as text. The last shows that an optional key must still have the
    // right type when present.
    const char* damaged[] = {
        R"({"upperBounds":[1],"source":"x","updatedAt":0})",
        R"({"names":["a","b"],"upperBounds":[1.5],"source":"x","updatedAt":0})",
        R"({"names":["a","b"],"upperBounds":["1"],"source":"x","updatedAt":0})",
        R"({"names":["a","b"],"upperBounds":[1],"updatedAt":0})",
        R"({"names":["a","b"],"upperBounds":[1],"source":"x"})",
        R"({"names":["a","b"],"upperBounds":[1],"source":"x","updatedAt":"2025-01-01T00:00:00Z"})",
        R"({"names":["a","b"],"upperBounds":[1],"reference":"250","source":"x","updatedAt":0})",
    };
    for (const char* text : damaged)
        EXPECT_THROW(TrainingZoneSet::fromJson(json::decode(text)), JsonError) << text;
}

TEST(TrainingZoneSetTest, JsonOfTheMapAlternatesKindAndSet)
{
    const TrainingZoneSets sets {{TrainingZoneKind::power, TrainingZoneSet::power(250, when)},
                                 {TrainingZoneKind::heartRate, TrainingZoneSet::heartRate(190, when)}};
    const Json written = json::toJson(sets);
    ASSERT_TRUE(written.is_array());
    // Two kinds, each followed by its set.
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(json::fromJson<TrainingZoneSets>(written), sets);

    // Either pair order reads; a kind given twice keeps its later set.
    const Json reversed = Json::array({written[2], written[3], written[0], written[1]});
    EXPECT_EQ(json::fromJson<TrainingZoneSets>(reversed), sets);
    // The power kind comes first with the heart-rate set and then with its own; the second must
    // win.
    const Json twice = Json::array({written[0], written[3], written[0], written[1]});
    EXPECT_EQ(json::fromJson<TrainingZoneSets>(twice).at(TrainingZoneKind::power), sets.at(TrainingZoneKind::power));
    EXPECT_TRUE(json::fromJson<TrainingZoneSets>(Json::array()).empty());

    // In turn: a kind without its set, an unknown kind, a set where the kind belongs, and an
    // object instead of an array.
    const Json damaged[] = {
        Json::array({written[0]}),
        Json::array({"cadence", written[1]}),
        Json::array({written[1], written[0]}),
        Json::object({{"power", written[1]}}),
    };
    for (const Json& j : damaged)
        EXPECT_THROW(json::fromJson<TrainingZoneSets>(j), JsonError) << j.dump();
}
