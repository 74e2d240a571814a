// Named apart from RampTest.cpp: the build takes every file ending in "Test.cpp" for a test.
#include "training/RampTest.h"

#include "foundation/TextFormat.h"
#include "training/Workout.h"
#include "training/WorkoutSchedule.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace tarvik {
namespace {

// Changes only ASCII letters, whatever the locale; the bytes of other characters pass through
// untouched.
std::string lowercased(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool contains(const std::string& text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

std::vector<WorkoutBlock> RampTest::blocks()
{
    std::vector<WorkoutBlock> result;
    result.push_back(WorkoutBlock::ramp(300, 0.40, 0.50, RampKind::warmup));
    // The last step is 296 because the next value, 302, is past the bound: (296 - 50) / 6 + 1 = 42
    // steps.
    for (int percent = 50; percent <= 300; percent += 6)
        result.push_back(WorkoutBlock::steady(60, percent / 100.0));
    result.push_back(WorkoutBlock::ramp(300, 0.50, 0.40, RampKind::cooldown));
    return result;
}

bool RampTest::isRampTest(const Workout& workout)
{
    // The two words may stand anywhere in the name and in any case, so "Test: FTP Ramp" matches
    // too.
    const std::string name = lowercased(workout.name);
    return (contains(name, "ramp") && contains(name, "test")) || contains(name, lowercased("Ramp test"));
}

std::optional<RampTest> RampTest::fromWorkout(const Workout& workout, const WorkoutSchedule& schedule)
{
    if (!isRampTest(workout))
        return std::nullopt;
    RampTest test;
    for (const ScheduleSegment& segment : schedule.segments) {
        // A steady segment of exactly 60 s still counts as a step; a longer one stays out of the
        // effort.
        const bool shortStep = segment.kind == ScheduleSegment::Kind::steady && segment.end - segment.start <= 60.0;
        if (shortStep || segment.kind == ScheduleSegment::Kind::ramp)
            test.effort.push_back(segment);
    }
    // Still a ramp test, only with no effort and no cool-down start; back() below needs at least
    // one segment.
    if (test.effort.empty())
        return test;
    const double effortEnd = test.effort.back().end;
    for (const ScheduleSegment& segment : schedule.segments) {
        // A cool-down that starts before the last effort segment ends is passed over; the first
        // one after it wins.
        if (segment.kind == ScheduleSegment::Kind::cooldown && segment.start >= effortEnd) {
            test.cooldownStart = segment.start;
            break;
        }
    }
    return test;
}

bool RampTest::isEffort(double t) const
{
    // The end is exclusive, so a second on the border of two steps belongs to the later one.
    return std::any_of(effort.begin(), effort.end(),
                       [t](const ScheduleSegment& segment) { return segment.start <= t && t < segment.end; });
}

int RampTest::rideFTP(const Workout& workout, int ftp, double weightKG)
{
    if (!isRampTest(workout))
        return ftp;
    // For 72 kg: 144 / 5 = 28.8, rounded to 29, gives 145 W. An FTP of 120 is raised to 145, one
    // of 200 stays.
    const double floor = std::round(2.0 * weightKG / 5.0) * 5.0;
    // A weight that is no number or absurdly large leaves the rider's own FTP.
    if (!(floor > static_cast<double>(ftp)) || floor > static_cast<double>(INT_MAX))
        return ftp;
    return static_cast<int>(floor);
}

std::optional<std::string> RampTest::doneCue(double elapsed, bool isComplete, const std::optional<Ending>& ending,
                                             bool isSimulation)
{
    // The negated comparison also gives no cue when the difference is NaN; at exactly 10 s the cue
    // is already gone.
    if (isComplete || !ending || !(elapsed - ending->cooldownStart < 10.0))
        return std::nullopt;
    // A simulated ride shows no estimate even if the ending carries a result.
    if (isSimulation || !ending->result)
        return "Ramp test done. Spin easy to cool down.";
    return formatText("Estimated FTP: %lld W. Spin easy to cool down.", static_cast<long long>(ending->result->watts));
}

} // namespace tarvik
