// The course step's lap estimate and the devices board's per-role options, as the pages compute
// them on every change.
#include "desktop/courses/DeskCourses.h"
#include "desktop/devices/DevicesViewModel.h"
#include "devices/FakeTrainerService.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "training/QuickRide.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace tarvik;

// Spreads the points evenly so that the last lies exactly at the length: 12,005 m gives n = 1,200
// and steps of a little over 10 m. The length must be at least 10, since a smaller one makes n
// zero and the distance a division by zero.
Route rolling(double length)
{
    Route route;
    route.id = "bench";
    route.loop = true;
    route.lengthMeters = length;
    const int n = static_cast<int>(length / 10);
    for (int i = 0; i <= n; ++i) {
        const double d = length * i / n;
        // The last value is the slope of the altitude before it: 40 * sin(d / 800) changes by 40 /
        // 800 = 0.05 times cos(d / 800) per metre. Change the two together, or grade and altitude
        // disagree.
        route.points.push_back({d, 46 + d * 1e-5, 14, 300 + 40 * std::sin(d / 800), 0.05 * std::cos(d / 800)});
    }
    return route;
}

void LapEstimateOneHour(benchmark::State& state)
{
    ManualScheduler clock;
    DeskCourses::Sources sources;
    DeskCourses courses(clock, sources);
    const Route route = rolling(12000);
    // The 0.8 of the replacement block times 250 is the 200 asked for here, so the shorter ride
    // keeps the same target.
    Workout workout = QuickRide::powerTarget(200, 250).workout;
    // One hour of steady work instead of the quick ride's six.
    workout.blocks = {WorkoutBlock::steady(3600, 0.8)};
    for (auto _ : state)
        benchmark::DoNotOptimize(courses.laps(workout, 250, route));
}
BENCHMARK(LapEstimateOneHour)->Unit(benchmark::kMillisecond);

void DeviceOptionsOfFortyScanResults(benchmark::State& state)
{
    ManualScheduler clock;
    auto store = std::make_shared<InMemoryKeyValueStore>();
    auto repo = std::make_shared<LocalRememberedDevicesRepository>(store);
    auto trainer = std::make_shared<FakeTrainerService>();
    // This id is not among the scan results d0 to d39, so the model holds a remembered device that
    // the scan did not find.
    repo->rememberDetected("trainer", "KICKR", {DeviceType::trainer});
    DevicesViewModel model(repo, trainer, clock);
    model.setDevices(repo->load());
    std::vector<DiscoveredDevice> found;
    // Even devices advertise 1818 and odd ones 180d, twenty of each, so the roles have different
    // candidates to sort out.
    for (int i = 0; i < 40; ++i)
        found.push_back({"d" + std::to_string(i), "Device " + std::to_string(i), {i % 2 ? "180d" : "1818"}, -40 - i});
    trainer->discoveryPublisher.send(found);
    clock.advance(1); // past the 500 ms pacing of scan results
    // Without this check a change in the pacing would leave the loop timing an empty list and
    // reporting a fine result. After the error the loop body does not run.
    if (model.scanResults().size() != found.size())
        state.SkipWithError("the scan results did not arrive");
    // One pass asks for all five roles, so the reported time is that of five calls to slot.
    for (auto _ : state) {
        for (DeviceType type : {DeviceType::trainer, DeviceType::power, DeviceType::cadence, DeviceType::heartRate,
                                DeviceType::controller})
            benchmark::DoNotOptimize(model.slot(type, std::nullopt));
    }
}
BENCHMARK(DeviceOptionsOfFortyScanResults)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
