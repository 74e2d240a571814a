#include "training/Workout.h"
#include "training/WorkoutSchedule.h"

#include <benchmark/benchmark.h>

using namespace tarvik;

namespace {

// Three hours of intervals: warm-up, 40 × (3 min hard, 1 min easy) plus cues, a long steady
// block and a cool-down; about 90 segments, as a long structured ride has.
Workout threeHourWorkout()
{
    Workout workout;
    workout.name = "Three hours";
    workout.blocks.push_back(WorkoutBlock::ramp(600, 0.4, 0.75, RampKind::warmup));
    workout.blocks.push_back(WorkoutBlock::repeated(
        40, {WorkoutBlock::steady(180, 1.05, 95, {{0, "Go"}, {120, "One minute left"}}),
             WorkoutBlock::steady(60, 0.55)}));
    workout.blocks.push_back(WorkoutBlock::steady(300, 0.7));
    workout.blocks.push_back(WorkoutBlock::ramp(300, 0.7, 0.4, RampKind::cooldown));
    return workout;
}

// The ride engine asks for the target of every second of the ride.
void scheduleTargetPerSecond(benchmark::State& state)
{
    const WorkoutSchedule schedule(threeHourWorkout());
    const int seconds = static_cast<int>(schedule.total);
    for (auto _ : state) {
        double sum = 0.0;
        for (int t = 0; t < seconds; ++t)
            if (const ScheduleSegment* segment = schedule.segment(t))
                sum += segment->powerFTP(t).value_or(0.0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * seconds);
}
BENCHMARK(scheduleTargetPerSecond);

void buildScheduleOfThreeHours(benchmark::State& state)
{
    const Workout workout = threeHourWorkout();
    for (auto _ : state)
        benchmark::DoNotOptimize(WorkoutSchedule(workout));
}
BENCHMARK(buildScheduleOfThreeHours);

} // namespace

BENCHMARK_MAIN();
