#include "devices/FakeTrainerService.h"
#include "testing/ManualScheduler.h"
#include "ride/courses/Route.h"
#include "ride/engine/RideEngine.h"
#include "training/Workout.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace tarvik;

namespace {

// A trainer that accepts every command and keeps nothing, so the tick is measured without I/O.
class SilentTrainer : public FakeTrainerService {
public:
    void setErgTarget(int) override {}
    void setSimulation(double) override {}
    void pauseTraining() override {}
    void resumeTraining() override {}
    void endTraining() override {}
};

// 40 001 points 10 m apart: a 400 km loop drawn as a wobbling circle with rolling hills, so the
// corner limits and grades vary along it.
Route longLoop()
{
    constexpr int segments = 40000;
    constexpr double length = 400000.0;
    constexpr double metresPerDegree = 111194.92664455873;
    Route route;
    route.id = "bench-loop";
    route.name = "Bench loop";
    route.loop = true;
    route.lengthMeters = length;
    route.spacingMeters = length / segments;
    const double radius = length / (2.0 * std::numbers::pi);
    for (int i = 0; i <= segments; ++i) {
        const int k = i % segments;
        const double angle = 2.0 * std::numbers::pi * k / segments;
        const double wobble = 40.0 * std::sin(angle * 900.0);
        const double north = (radius + wobble) * std::sin(angle);
        const double east = (radius + wobble) * std::cos(angle);
        const double elevation = 300.0 + 60.0 * std::sin(angle * 120.0);
        const double grade = 60.0 * 120.0 * std::cos(angle * 120.0) * 2.0 * std::numbers::pi / length;
        route.points.push_back({length * i / segments, 45.0 + north / metresPerDegree,
                                14.0 + east / (metresPerDegree * std::cos(45.0 * std::numbers::pi / 180.0)), elevation,
                                grade});
    }
    return route;
}

Workout longFreeRide()
{
    Workout workout;
    workout.name = "Long ride";
    workout.blocks = {WorkoutBlock::freeRide(86400)};
    return workout;
}

struct Ride {
    ManualScheduler clock {Date(700000000.0)};
    SilentTrainer trainer;
    std::unique_ptr<RideEngine> engine;

    explicit Ride(const Route& route)
    {
        engine = std::make_unique<RideEngine>(
            longFreeRide(), 250, &trainer, 75.0, route, [] { return 1.0; }, [] { return HillFeel(); }, std::nullopt, clock,
            [](const RideRecord&) {});
        engine->start(false);
    }
};

// One ride second with a sample: the shape of the controller's per-second work without the
// ride file. The band follows 50 riders spread around the rider. The counter "budget" is the
// share of the 1 s tick budget one tick takes.
void engineTickOnLongCourseWithBand(benchmark::State& state)
{
    const Route route = longLoop();
    auto ride = std::make_unique<Ride>(route);
    const auto group = [&ride] {
        const double here = ride->engine->physics().distanceMeters;
        std::vector<double> positions;
        positions.reserve(50);
        for (int i = 0; i < 50; ++i)
            positions.push_back(here + (i - 25) * 1.7 + (i % 7) * 3.0);
        return std::optional<std::vector<double>>(std::move(positions));
    };
    ride->engine->setBunch(group);
    int seconds = 0;
    for (auto _ : state) {
        // A ride lasts at most a day; start a fresh one well before.
        if (++seconds == 40000) {
            state.PauseTiming();
            ride = std::make_unique<Ride>(route);
            ride->engine->setBunch(group);
            seconds = 0;
            state.ResumeTiming();
        }
        ride->clock.advance(1.0);
        TrainerSample sample;
        sample.powerWatts = 180 + seconds % 90;
        sample.powerMeasuredAt = ride->clock.now();
        sample.cadenceRPM = 88.0;
        sample.heartRateBPM = 140;
        ride->engine->receive(sample);
        ride->engine->tick(ride->clock.now());
        benchmark::DoNotOptimize(ride->engine->state());
    }
    state.counters["budget"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(engineTickOnLongCourseWithBand)->Unit(benchmark::kMicrosecond);

// A relaunch of a 6-hour ride whose records carry no course position: the position is found by
// riding all 21 600 recorded seconds again.
void restoreReplayOfSixHours(benchmark::State& state)
{
    const Route route = longLoop();
    std::vector<RideRecord> records;
    records.reserve(21600);
    for (int i = 1; i <= 21600; ++i) {
        RideRecord record;
        record.timestamp = Date(690000000.0 + i);
        record.elapsed = i;
        record.sample.powerWatts = 150 + (i * 37) % 200;
        records.push_back(record);
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto ride = std::make_unique<Ride>(route);
        std::vector<RideRecord> copy = records;
        state.ResumeTiming();
        ride->engine->restore(std::move(copy), 21600, 1.0, false, false, std::nullopt, std::nullopt, std::nullopt);
        benchmark::DoNotOptimize(ride->engine->physics().distanceMeters);
        state.PauseTiming();
        ride.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 21600);
}
BENCHMARK(restoreReplayOfSixHours)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
