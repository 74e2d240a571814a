// One update of the ride display: the per-second rebuild from a new ride state an hour into a
// ride (3600 records), and the per-frame step (tweens and clocks).

#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "ride/hud/RideStageMotion.h"
#include "ride/hud/live/RideHUDModel.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace tarvik;

std::vector<RideRecord> hourOfRecords()
{
    std::vector<RideRecord> out;
    for (int i = 0; i < 3600; ++i) {
        RideRecord r;
        // Timestamps start at 1000, the same time at which the fixture's scheduler starts, and
        // elapsed runs from 0 to 3599.
        r.timestamp = Date(1000 + i);
        r.elapsed = i;
        r.sample.powerWatts = 200 + i % 40;
        r.sample.heartRateBPM = 140 + i % 10;
        r.sample.cadenceRPM = 88 + i % 5;
        r.targetWatts = 210;
        out.push_back(r);
    }
    return out;
}

// The order of the members matters: the model is constructed from the settings, scheduler and
// actions, so these must be declared before it.
struct Fixture {
    ManualScheduler scheduler {Date(1000)};
    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    RideHUDActions actions {[](int) {}, [] {}, [] {}, [](int) {}, {}, [] {}, [] {}, [] {}, [] {}};
    RideHUDModel hud {settings, scheduler, actions};
    std::vector<RideRecord> records = hourOfRecords();
    RideStageMotion stage;

    RideHUDInputs inputs(int second)
    {
        RideHUDInputs in;
        in.state.elapsed = second;
        in.state.total = 7200;
        in.state.hasStarted = true;
        in.state.targetWatts = 210;
        TrainerSample s;
        s.powerWatts = 200 + second % 40;
        s.heartRateBPM = 150;
        s.cadenceRPM = 90;
        in.state.latest = s;
        // This points to the vector itself, not to its elements, so it stays valid when
        // perSecond() appends and the storage moves.
        in.records = &records;
        in.ftp = 250;
        // The stage must take in the new state first, since the motion read next is derived from
        // it.
        stage.update(in.state, false, scheduler.now());
        in.motion = stage.motion();
        return in;
    }
};

void perSecond(benchmark::State& state)
{
    Fixture f;
    // The first update happens outside the loop, so the timed ones start from a model that already
    // shows an hour of riding.
    f.hud.update(f.inputs(3599));
    int second = 3600;
    for (auto _ : state) {
        // A new second: one more record and a new state.
        RideRecord r = f.records.back();
        r.timestamp = r.timestamp.addingSeconds(1);
        r.elapsed += 1;
        f.records.push_back(r);
        f.hud.update(f.inputs(second++));
        f.scheduler.advance(0); // no timers due; keeps virtual time as the app's would be
        state.PauseTiming();
        // Trimming keeps the load near one hour: the updates see between 3601 and 4001 records,
        // however many iterations run. It is not timed.
        if (f.records.size() > 4000)
            f.records.resize(3600);
        state.ResumeTiming();
    }
}
BENCHMARK(perSecond);

void perFrame(benchmark::State& state)
{
    Fixture f;
    f.hud.update(f.inputs(3599));
    for (auto _ : state) {
        // Time moves one sixtieth of a second per frame while the ride state stays at second 3599,
        // so only the frame step is measured.
        f.scheduler.setNow(f.scheduler.now().addingSeconds(1.0 / 60));
        f.hud.frame();
    }
}
BENCHMARK(perFrame);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
