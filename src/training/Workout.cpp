/*
 * Sums, flattens, classifies and validates a workout, which is a tree of blocks where repeats hold
 * further lists. Validation walks the tree once and carries totals upward, throwing
 * WorkoutValidationError at the first broken limit. The single-block test for a fixed power target
 * also decides whether a workout is open-ended and which target limit validation applies.
 */
#include "training/Workout.h"

#include "training/WorkoutValidationError.h"

#include <cmath>
#include <cstdint>

namespace tarvik {

double Workout::totalDuration() const
{
    double total = 0.0;
    for (const WorkoutBlock& block : blocks)
        total += block.totalDuration();
    return total;
}

std::vector<WorkoutLeaf> Workout::leaves() const
{
    // The qualified name is needed: inside this method a plain leaves would find the member, which
    // takes no argument.
    return tarvik::leaves(blocks);
}

namespace {

// True when riding the list yields at least one leaf with a target.
bool hasTargetLeaf(const std::vector<WorkoutBlock>& blocks)
{
    for (const WorkoutBlock& block : blocks) {
        if (block.as<WorkoutBlock::Steady>() || block.as<WorkoutBlock::Ramp>())
            return true;
        // A repeat with a count of 0 or less is never ridden, so targets inside it do not count.
        if (const auto* repeat = block.as<WorkoutBlock::Repeated>())
            if (repeat->count > 0 && hasTargetLeaf(repeat->blocks))
                return true;
    }
    return false;
}

constexpr int maxDepth = 16;
constexpr std::size_t maxBlocks = Workout::maximumBlocks;
constexpr std::int64_t maxSteps = 10000;
constexpr std::int64_t maxCues = 10000;
constexpr double maxDuration = 86400.0;
constexpr int maxCount = 1000;
constexpr int maxCadence = 250;
constexpr std::size_t maxMessageBytes = 4096;

// Sums for one list of blocks, with repeats already multiplied in.
struct Totals {
    std::int64_t steps = 0;
    std::int64_t cues = 0;
    double duration = 0.0;
};

// Holds the target limit and the number of blocks visited so far. That number is not reset between
// walks, so each validation needs a new object.
class Validator {
public:
    explicit Validator(double maxTarget) : maxTarget(maxTarget) {}

    // Every total is checked as soon as it grows, so a repeat multiplies already bounded child
    // totals (at most 10000 × 1000) and nothing is ever expanded.
    Totals walk(const std::vector<WorkoutBlock>& blocks, int depth)
    {
        // The top list has depth 0, so lists down to depth 16 are accepted and a repeat at that
        // depth fails, even if its own list is empty.
        if (depth > maxDepth || blocks.size() > maxBlocks)
            fail();
        Totals totals;
        for (const WorkoutBlock& block : blocks) {
            // Counts blocks as written over all nested lists, while the size test above sees one
            // list only. A repeat and its children count once, whatever the repeat count.
            if (++visited > maxBlocks)
                fail();
            if (const auto* repeat = block.as<WorkoutBlock::Repeated>()) {
                if (repeat->count < 1 || repeat->count > maxCount)
                    fail();
                const Totals child = walk(repeat->blocks, depth + 1);
                // A child of 20 steps repeated 500 times gives 10000 and passes; 501 times gives
                // 10020 and fails below.
                totals.steps += child.steps * repeat->count;
                totals.cues += child.cues * repeat->count;
                if (totals.steps > maxSteps || totals.cues > maxCues)
                    fail();
                totals.duration += child.duration * repeat->count;
                if (totals.duration > maxDuration)
                    fail();
            } else if (const auto* steady = block.as<WorkoutBlock::Steady>()) {
                checkStep(totals, steady->duration, steady->cadence, steady->cues);
                checkTarget(steady->powerFTP);
            } else if (const auto* ramp = block.as<WorkoutBlock::Ramp>()) {
                checkStep(totals, ramp->duration, ramp->cadence, ramp->cues);
                checkTarget(ramp->powerLowFTP);
                checkTarget(ramp->powerHighFTP);
            } else if (const auto* free = block.as<WorkoutBlock::FreeRide>()) {
                checkStep(totals, free->duration, std::nullopt, free->cues);
            }
        }
        return totals;
    }

private:
    [[noreturn]] static void fail() { throw WorkoutValidationError(); }

    // The comparisons are written so that NaN fails them.
    static bool within(double value, double low, double high) { return value >= low && value <= high; }

    void checkTarget(double target) const
    {
        if (!within(target, 0.0, maxTarget))
            fail();
    }

    // Checks one step's own values, then adds it to the running totals and checks those.
    static void checkStep(Totals& totals, double duration, std::optional<int> cadence,
                          const std::vector<WorkoutCue>& cues)
    {
        if (!within(duration, 0.0, maxDuration))
            fail();
        if (cadence && (*cadence < 0 || *cadence > maxCadence))
            fail();
        // Tested before the loop so that an oversized list is refused without reading its cues.
        if (cues.size() > static_cast<std::size_t>(maxCues))
            fail();
        for (const WorkoutCue& cue : cues)
            if (!within(cue.offset, 0.0, maxDuration) || cue.message.size() > maxMessageBytes)
                fail();
        totals.cues += static_cast<std::int64_t>(cues.size());
        totals.steps += 1;
        if (totals.steps > maxSteps || totals.cues > maxCues)
            fail();
        totals.duration += duration;
        if (totals.duration > maxDuration)
            fail();
    }

    double maxTarget;
    std::size_t visited = 0;
};

} // namespace

std::string Workout::analyticsMode() const
{
    return hasTargetLeaf(blocks) ? "workout" : "free_ride";
}

// Gives the target only for a workout that is exactly one steady block of duration 21600 without
// cadence or cues. A cadence or a single cue makes it an ordinary workout.
std::optional<double> Workout::powerTargetFTP() const
{
    if (blocks.size() != 1)
        return std::nullopt;
    const auto* steady = blocks.front().as<WorkoutBlock::Steady>();
    if (!steady || steady->duration != 21600.0 || steady->cadence || !steady->cues.empty())
        return std::nullopt;
    return steady->powerFTP;
}

bool Workout::isOpenEnded() const
{
    // Tests that a target is present, not its value, so a target of 0.0 is open-ended too.
    if (powerTargetFTP())
        return true;
    if (blocks.size() != 1)
        return false;
    const auto* free = blocks.front().as<WorkoutBlock::FreeRide>();
    return free && free->duration == 21600.0 && free->cues.empty();
}

void Workout::validate() const
{
    // A lone fixed-target block may go up to 50.0, other workouts up to 5.0. A steady block at 6.0
    // with duration 21600 passes, but fails once a cue is added.
    Validator validator(powerTargetFTP() ? 50.0 : 5.0);
    validator.walk(blocks, 0);
}

} // namespace tarvik
