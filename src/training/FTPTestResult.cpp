/*
 * Estimates FTP from the recorded seconds of a finished ride and words the result. The workout
 * decides the path: a ramp test is measured by its best unbroken minute, a 20-minute test by the
 * average of its whole free-ride effort. Both paths map the plan's windows to ridden time, gather
 * the records inside, demand continuity and end in the same scaling and range check. Any step that
 * fails ends the evaluation without a result.
 */
#include "training/FTPTestResult.h"

#include "foundation/EnumTable.h"
#include "training/RampTest.h"
#include "training/Workout.h"
#include "training/WorkoutSchedule.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

namespace tarvik {
namespace {

using Record = FTPTestResult::Record;

// Serves both as the segment length to look for and as the number of records a complete effort
// holds, at one record per second.
constexpr double effortSeconds = 1200.0;
constexpr std::size_t minuteRecords = 60;

double factor(FTPTestResult::Method method)
{
    // A best minute of 300 W gives 225 W; a 20-minute average of 260 W gives 247 W.
    return method == FTPTestResult::Method::ramp ? 0.75 : 0.95;
}

// The mean power of a run of seconds recorded back to back: none when the run is empty, a power
// reading is missing or negative, or the ride time or the wall clock jumps between two records.
std::optional<double> continuousAverage(std::span<const Record> run)
{
    if (run.empty())
        return std::nullopt;
    double sum = 0.0;
    for (std::size_t i = 0; i < run.size(); ++i) {
        const Record& record = run[i];
        if (!record.powerWatts || *record.powerWatts < 0)
            return std::nullopt;
        if (i > 0) {
            const Record& previous = run[i - 1];
            const double wall = record.timestamp.secondsSince(previous.timestamp);
            // Ride time must advance by one second within 0.01, while the wall clock may take up
            // to two, which leaves room for uneven timing but not for a pause. The conditions are
            // negated so that a NaN also breaks the run.
            if (!(std::abs(record.elapsed - previous.elapsed - 1.0) < 0.01) || !(wall > 0.0 && wall <= 2.0))
                return std::nullopt;
        }
        sum += *record.powerWatts;
    }
    return sum / static_cast<double>(run.size());
}

std::optional<double> bestMinute(const std::vector<Record>& records)
{
    if (records.size() < minuteRecords)
        return std::nullopt;
    std::optional<double> best;
    // The window moves on by one record, so 61 records give two candidates. A window with a gap or
    // a missing reading is passed over and the search continues.
    for (std::size_t start = 0; start + minuteRecords <= records.size(); ++start) {
        const std::optional<double> average = continuousAverage(std::span(records).subspan(start, minuteRecords));
        if (average && (!best || *average > *best))
            best = average;
    }
    return best;
}

std::optional<FTPTestResult> estimate(FTPTestResult::Method method, double effort)
{
    // std::round goes half away from zero.
    const double watts = std::round(effort * factor(method));
    // The range applies to the rounded value: a ramp effort of 26 W gives 19.5, which rounds to 20
    // and passes. Checking before the cast keeps NaN and values too large for an int away from it.
    if (!(watts >= 20.0 && watts <= 700.0))
        return std::nullopt;
    return FTPTestResult {method, effort, static_cast<int>(watts)};
}

std::string lowercased(std::string text)
{
    // Only ASCII letters change; the bytes of other characters stay as they are, whatever the
    // locale.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string decimal(long long value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// printf's "%+.1f": always signed, one decimal.
std::string signedOneDecimal(double value)
{
    // The largest double has 309 digits before the point in fixed form, so the buffer holds any
    // value. No terminator is written, hence the explicit end.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    std::string text(buffer, result.ptr);
    if (text.front() != '-')
        text.insert(text.begin(), '+');
    return text;
}

} // namespace

std::optional<FTPTestResult> FTPTestResult::evaluate(const RampTest& test, const std::vector<Record>& records,
                                                     const std::vector<PlanSkip>& skips)
{
    // A record is stamped at the end of its second, so the second ending at a segment's start
    // belongs to the segment before.
    std::vector<Record> effort;
    for (const Record& record : records) {
        const bool inside = std::any_of(test.effort.begin(), test.effort.end(), [&](const ScheduleSegment& segment) {
            // Bounds that map to 60 and 120 take the records from 61 to 120. A segment whose
            // bounds map to the same time takes none.
            return riddenAt(segment.start, skips) < record.elapsed && record.elapsed <= riddenAt(segment.end, skips);
        });
        if (inside)
            effort.push_back(record);
    }
    // The gathered records may come from separate segments; the jump in time between them keeps a
    // minute from spanning the gap.
    const std::optional<double> best = bestMinute(effort);
    if (!best)
        return std::nullopt;
    return estimate(Method::ramp, *best);
}

std::optional<FTPTestResult> FTPTestResult::evaluate(const Workout& workout, const std::vector<Record>& records,
                                                     bool isSimulation, const std::vector<PlanSkip>& skips)
{
    if (isSimulation)
        return std::nullopt;
    const WorkoutSchedule schedule(workout);
    // The ramp check comes before the name check, so a ramp test needs no particular name. Its
    // answer is final: without an estimate, the 20-minute path is not tried.
    if (const std::optional<RampTest> ramp = RampTest::fromWorkout(workout, schedule))
        return evaluate(*ramp, records, skips);

    const std::string name = lowercased(workout.name);
    // Both words may stand anywhere and in either order, also inside a longer word, as in "FTP
    // retest".
    if (name.find("ftp") == std::string::npos || name.find("test") == std::string::npos)
        return std::nullopt;
    const auto segment = std::find_if(schedule.segments.begin(), schedule.segments.end(), [](const ScheduleSegment& s) {
        return s.kind == ScheduleSegment::Kind::freeRide && s.end - s.start == effortSeconds;
    });
    if (segment == schedule.segments.end())
        return std::nullopt;

    // A skip inside the effort shortens it on the records' clock, which then holds too few seconds.
    const double start = riddenAt(segment->start, skips);
    const double end = riddenAt(segment->end, skips);
    std::vector<Record> effort;
    for (const Record& record : records)
        if (start < record.elapsed && record.elapsed <= end)
            effort.push_back(record);
    // The size is compared first, so front and back are never called on an empty list. With a
    // start of 600 the first record must lie at 601 and the last at 1800.
    if (effort.size() != static_cast<std::size_t>(effortSeconds) || !(std::abs(effort.front().elapsed - (start + 1.0)) < 0.01) || !(std::abs(effort.back().elapsed - end) < 0.01))
        return std::nullopt;
    // A count and ends that fit could still hide a doubled second and a missing one; the
    // continuity check catches that.
    const std::optional<double> average = continuousAverage(effort);
    if (!average)
        return std::nullopt;
    return estimate(Method::twentyMinute, *average);
}

std::string FTPTestResult::explanation() const
{
    // Rounded for display only, since the estimate came from the exact effort. A ramp effort of
    // 200.5 W shows as 201 with an estimate of 150, though 75% of 201 would round to 151.
    const std::string effort = decimal(static_cast<long long>(std::round(effortWatts)));
    const std::string estimate = decimal(watts);
    switch (method) {
    case Method::twentyMinute:
        return "Your complete 20-minute test effort averaged " + effort + " W. Taking 95% of that measured power gives an estimated FTP of " + estimate + " W.";
    case Method::ramp:
        return "Your best continuous minute during the ramp averaged " + effort + " W. Taking 75% of that measured power gives an estimated FTP of " + estimate + " W.";
    }
    return {};
}

std::string FTPTestResult::change(int current) const
{
    if (watts == current)
        return "Matches your current FTP";
    // Widened before subtracting, so that a far negative current value cannot overflow an int.
    const long long diff = static_cast<long long>(watts) - current;
    const double percent = static_cast<double>(diff) / static_cast<double>(std::max(current, 1)) * 100.0;
    // A negative number brings its own sign and zero has returned above, so only the plus is
    // added: 238 against 250 gives "-12 W (-4.8%)".
    return (diff >= 1 ? "+" : "") + decimal(diff) + " W (" + signedOneDecimal(percent) + "%)";
}

namespace {

// Writing and parsing share this table, so a changed text no longer matches records stored with
// the old one.
constexpr EnumTable<FTPTestResult::Method, 2> rawValues {{{
    {FTPTestResult::Method::ramp, "Ramp test"},
    {FTPTestResult::Method::twentyMinute, "20-minute test"},
}}};

} // namespace

std::string_view toString(FTPTestResult::Method method)
{
    return rawValues.toString(method);
}

bool parse(std::string_view text, FTPTestResult::Method* out)
{
    return rawValues.parse(text, out);
}

std::string_view resultTitle(FTPTestResult::Method method)
{
    // A method added without a case here would get an empty title.
    switch (method) {
    case FTPTestResult::Method::ramp: return "Ramp test result";
    case FTPTestResult::Method::twentyMinute: return "20-minute test result";
    }
    return {};
}

} // namespace tarvik
