/*
 * Reads recorded rides from CSV files into one record per second and checks what the analysis
 * makes of them. One test turns a whole RideAnalysis into JSON and compares it with a golden file,
 * so a change in a dumped figure shows up there. The other states the expected steps, blocks and
 * flags by hand, for an interval hour, a ramp test and a free ride. Both take their records from
 * the same CSV reader, which keeps an empty cell apart from a zero.
 */
#include "ride/analysis/RideAnalysis.h"

#include "foundation/Json.h"
#include "ride/analysis/RideBlock.h"
#include "testing/GoldenFile.h"
#include "testing/TestPaths.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tarvik {
namespace {

// Names passed to recorded() are relative to this folder.
const std::filesystem::path rides = std::filesystem::path(tarvik::testing::testDataDir()) / "rides";

// An empty cell is a missing reading and stays absent, while "0" is a reading of zero. The
// analysis treats the two differently, so they must not be merged here. std::from_chars ignores
// the locale, so the decimal point is a dot on every machine.
std::optional<double> cell(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A recorded ride of testdata/rides (made by make_rides.py): one row per second.
std::vector<RideRecord> recorded(const std::string& name)
{
    std::ifstream in(rides / name);
    // EXPECT does not stop the function: a file that cannot be opened fails the test here, and the
    // caller then gets an empty vector.
    EXPECT_TRUE(in) << name;
    std::string line;
    // The first line is read and dropped, so records start with the second line of the file.
    std::getline(in, line);
    std::vector<RideRecord> out;
    while (std::getline(in, line)) {
        std::vector<std::string_view> cells;
        // The cells are views into `line`, valid only until the next getline overwrites it. They
        // are parsed into the record within the same pass.
        std::string_view rest = line;
        for (std::size_t comma; (comma = rest.find(',')) != std::string_view::npos; rest.remove_prefix(comma + 1))
            cells.push_back(rest.substr(0, comma));
        // The loop pushes only what stands before a comma, so the last cell is added here. A row
        // ending in a comma thus still yields its last, empty cell.
        cells.push_back(rest);
        EXPECT_EQ(cells.size(), 8u);
        RideRecord r;
        r.elapsed = cell(cells[0]).value_or(0);
        // A fixed base plus the elapsed seconds, so the timestamps are the same on every run.
        r.timestamp = Date(800000000.0 + r.elapsed);
        // The cast cuts toward zero, so 212.7 becomes 212. An absent cell stays absent.
        const auto whole = [](std::optional<double> v) { return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt; };
        r.targetWatts = whole(cell(cells[1]));
        r.sample.powerWatts = whole(cell(cells[2]));
        r.sample.heartRateBPM = whole(cell(cells[3]));
        r.sample.cadenceRPM = cell(cells[4]);
        r.sample.speedKPH = cell(cells[5]);
        // Only a row with a distance gets a route sample. If its last cell is empty, that value
        // falls back to 0.
        if (const auto distance = cell(cells[6]))
            r.route = RouteSample {*distance, cell(cells[7]).value_or(0), 0, 0, 0};
        out.push_back(r);
    }
    return out;
}

// Decimals to six places, so the golden file does not depend on the last bit of a sum.
Json number(double value) { return std::round(value * 1e6) / 1e6; }

// An absent value becomes JSON null rather than a missing key, so the golden file shows when a
// figure appears or disappears. Floating-point values are rounded by number(), for example
// 0.1234567 to 0.123457; other types are written exactly.
template<class T>
Json optionalNumber(const std::optional<T>& value)
{
    if (!value)
        return nullptr;
    if constexpr (std::is_floating_point_v<T>)
        return number(*value);
    else
        return *value;
}

// Writes the analysis under fixed keys, lists in the order the analysis holds them. A field added
// to RideAnalysis is covered by the golden file only once it is written here too, and a renamed
// key changes the file.
Json analysisJson(const RideAnalysis& a)
{
    Json j;
    Json steps = Json::array();
    for (const auto& s : a.steps) {
        Json step;
        step["kind"] = std::string(toString(s.kind));
        step["number"] = optionalNumber(s.number);
        step["start"] = s.start;
        step["end"] = s.end;
        step["targetFromWatts"] = optionalNumber(s.targetFromWatts);
        step["targetToWatts"] = optionalNumber(s.targetToWatts);
        step["averagePowerWatts"] = optionalNumber(s.averagePowerWatts);
        step["averageHeartRateBPM"] = optionalNumber(s.averageHeartRateBPM);
        step["averageCadenceRPM"] = optionalNumber(s.averageCadenceRPM);
        step["normalizedPowerWatts"] = optionalNumber(s.normalizedPowerWatts);
        step["maxPowerWatts"] = optionalNumber(s.maxPowerWatts);
        step["maxHeartRateBPM"] = optionalNumber(s.maxHeartRateBPM);
        step["decoupling"] = optionalNumber(s.decoupling);
        step["fadeFraction"] = optionalNumber(s.fadeFraction);
        steps.push_back(step);
    }
    j["steps"] = steps;
    Json peaks = Json::array();
    for (const auto& p : a.peakEfforts)
        peaks.push_back({{"seconds", p.seconds}, {"watts", p.watts}, {"start", p.start}});
    j["peakEfforts"] = peaks;
    Json curve = Json::array();
    for (const auto& p : a.powerCurve)
        curve.push_back({{"seconds", p.seconds}, {"watts", number(p.watts)}});
    j["powerCurve"] = curve;
    j["averagePowerWatts"] = optionalNumber(a.averagePowerWatts);
    j["normalizedPowerWatts"] = optionalNumber(a.normalizedPowerWatts);
    j["intensity"] = optionalNumber(a.intensity);
    j["energyKilojoules"] = optionalNumber(a.energyKilojoules);
    j["averageCadenceRPM"] = optionalNumber(a.averageCadenceRPM);
    j["maxCadenceRPM"] = optionalNumber(a.maxCadenceRPM);
    j["coastingSeconds"] = optionalNumber(a.coastingSeconds);
    j["secondsAboveFTP"] = optionalNumber(a.secondsAboveFTP);
    j["averageSpeedKPH"] = optionalNumber(a.averageSpeedKPH);
    j["maxHeartRateBPM"] = optionalNumber(a.maxHeartRateBPM);
    j["ascentMeters"] = optionalNumber(a.ascentMeters);
    j["variabilityIndex"] = optionalNumber(a.variabilityIndex);
    j["efficiencyFactor"] = optionalNumber(a.efficiencyFactor);
    j["decoupling"] = optionalNumber(a.decoupling);
    j["wattsPerKilo"] = optionalNumber(a.wattsPerKilo);
    j["weightKG"] = optionalNumber(a.weightKG);
    j["ftp"] = optionalNumber(a.ftp);
    j["endedInInterval"] = a.endedInInterval;
    Json recoveries = Json::array();
    for (const auto& r : a.recoveries)
        recoveries.push_back({{"number", r.number}, {"end", r.end}, {"peakBPM", r.peakBPM}, {"afterBPM", r.afterBPM}});
    j["recoveries"] = recoveries;
    // This and the plan share are worked out by calls on the analysis, not read from fields, so
    // the golden file covers those methods as well.
    j["intervalsOnTarget"] = a.intervalsOnTarget();
    j["planShare"] = optionalNumber(a.planShare());
    return j;
}

// The whole analysis of the recorded hour against its golden file.
TEST(RideFixtureTest, WholeAnalysisOfARecordedHourMatchesItsGoldenFile)
{
    const auto records = recorded("threshold-5x5.csv");
    // ASSERT stops here if the file is missing or cut short, before a comparison that would differ
    // in nearly every figure.
    ASSERT_EQ(records.size(), 3600u);
    tarvik::testing::expectMatchesGolden(analysisJson(RideAnalysis(records, 280, 72.5)), "rides/threshold-5x5.analysis.json");
}

// The part of a step that the shape tests compare: kind, number and the half-open range of
// seconds. Averages and peaks are left out, so a change in those does not fail these tests.
struct Shape {
    RideStep::Kind kind;
    std::optional<int> number;
    int start;
    int end;
    bool operator==(const Shape&) const = default;
};

// GoogleTest prints a failed comparison with this operator. A step without a number shows as 0.
std::ostream& operator<<(std::ostream& out, const Shape& s)
{
    return out << toString(s.kind) << " " << s.number.value_or(0) << " [" << s.start << ", " << s.end << ")";
}

std::vector<Shape> shapes(const std::vector<RideStep>& steps)
{
    std::vector<Shape> out;
    for (const auto& s : steps)
        out.push_back({s.kind, s.number, s.start, s.end});
    return out;
}

using K = RideStep::Kind;

TEST(RideFixtureTest, StepsOfRecordedShapes)
{
    // The steps cover the hour without gaps, each starting where the one before ends, and only
    // work steps carry a number. The last recovery lasts 216 s, from 2820 to 3036, against 180 s
    // for the others, and the cool-down follows it.
    const auto hour = RideStep::steps(recorded("threshold-5x5.csv"), 280);
    EXPECT_EQ(shapes(hour), (std::vector<Shape> {
                                {K::warmUp, {}, 0, 600},
                                {K::work, 1, 600, 900},
                                {K::recovery, {}, 900, 1080},
                                {K::work, 2, 1080, 1380},
                                {K::recovery, {}, 1380, 1560},
                                {K::work, 3, 1560, 1860},
                                {K::recovery, {}, 1860, 2040},
                                {K::work, 4, 2040, 2340},
                                {K::recovery, {}, 2340, 2520},
                                {K::work, 5, 2520, 2820},
                                {K::recovery, {}, 2820, 3036},
                                {K::coolDown, {}, 3036, 3600},
                            }));
    // Only the last interval faded, to about 90 % of its target.
    for (const auto& s : hour)
        if (s.number == 5)
            EXPECT_NEAR(s.fadeFraction.value_or(0), 0.9, 0.01);
        else
            EXPECT_FALSE(s.fadeFraction) << s.start;

    // A ramp test at FTP 250: the steps below 190 W (76 %) are the warm-up; every one-minute step
    // from 200 W is an interval of its own (the 20 W steps are more than 4 %), and the ride ended
    // inside the tenth, 30 s at 380 W.
    const auto rampRecords = recorded("ramp-test.csv");
    const auto ramp = RideStep::steps(rampRecords, 250);
    // front() and back() below are undefined on an empty vector, so the test must stop here if
    // there are no steps.
    ASSERT_FALSE(ramp.empty());
    EXPECT_EQ(shapes({ramp.front()}), (std::vector<Shape> {{K::warmUp, {}, 0, 540}}));
    // One warm-up and ten work steps, with no recovery between them. Nine full minutes after
    // second 540 end at 1080, where the tenth step starts at 200 + 9 * 20 = 380 W.
    EXPECT_EQ(ramp.size(), 11u);
    EXPECT_EQ(shapes({ramp.back()}), (std::vector<Shape> {{K::work, 10, 1080, 1110}}));
    EXPECT_TRUE(RideAnalysis(rampRecords, 250, {}).endedInInterval);

    // A free ride has no steps, but blocks of one free stretch.
    const auto free = recorded("free-ride.csv");
    EXPECT_TRUE(RideStep::steps(free, 250).empty());
    const auto blocks = RideBlock::blocks(free);
    // ASSERT, because the next line indexes the first block.
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].shape, RideBlock::Shape::free);
    const RideAnalysis freeAnalysis(free, 250, 70.0);
    EXPECT_EQ(freeAnalysis.coastingSeconds, 60);
    EXPECT_FALSE(freeAnalysis.endedInInterval);
    // Surges and a coasting minute make it too uneven for a decoupling.
    EXPECT_FALSE(freeAnalysis.decoupling);
    EXPECT_GT(*freeAnalysis.variabilityIndex, 1.05);
}

} // namespace
} // namespace tarvik
