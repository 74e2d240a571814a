#pragma once

#include "training/FTPTestResult.h"
#include "training/ScheduleSegment.h"
#include "training/WorkoutBlock.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

struct Workout;
struct WorkoutSchedule;

// The ramp test: one-minute steps rising until the rider cannot hold the target. Holds which
// seconds of a ride's schedule are the test effort and where its cool-down starts.
struct RampTest {
    // Kept by the ride engine when it ends a ramp test during the ride.
    struct Ending {
        double cooldownStart = 0.0;
        std::optional<FTPTestResult> result;
        friend bool operator==(const Ending&, const Ending&) = default;
    };

    std::vector<ScheduleSegment> effort;
    std::optional<double> cooldownStart;

    // The built-in test: a 300 s warm-up, 42 steps of 60 s from 50 % to 296 % of FTP and a
    // 300 s cool-down (3120 s in all, steps from 300 s to 2820 s).
    static std::vector<WorkoutBlock> blocks();

    // Whether the workout's name marks it as a ramp test.
    static bool isRampTest(const Workout& workout);

    // The test in a workout's schedule; none when the workout is not a ramp test.
    static std::optional<RampTest> fromWorkout(const Workout& workout, const WorkoutSchedule& schedule);

    // start <= t < end of an effort segment.
    bool isEffort(double t) const;

    // The FTP a workout is ridden at: for a ramp test at least 2 W per kg (to a multiple of 5),
    // so a too-low FTP does not make the first steps trivial; otherwise the given FTP.
    static int rideFTP(const Workout& workout, int ftp, double weightKG);

    // The cue shown right after a ramp test ended, from the ride state's elapsed time, whether the
    // ride is complete and its ramp-test ending; none once the ride is 10 s past the cool-down start.
    static std::optional<std::string> doneCue(double elapsed, bool isComplete,
                                              const std::optional<Ending>& ending, bool isSimulation);

    // The same for a ride state (`elapsed`, `isComplete`, `rampTestEnding`); none without one.
    template<class RideState>
    static std::optional<std::string> doneCue(const RideState* state, bool isSimulation)
    {
        if (!state)
            return std::nullopt;
        return doneCue(state->elapsed, state->isComplete, state->rampTestEnding, isSimulation);
    }

    friend bool operator==(const RampTest&, const RampTest&) = default;
};

} // namespace tarvik
