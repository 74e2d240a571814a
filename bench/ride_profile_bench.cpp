// The live workout profile's redraw, once a second during a ride: the geometry of a 3-hour
// workout with its power and heart-rate traces and the painting into a chart-sized image.

#include "DeskRideProfileCache.h"
#include "DeskRideProfilePainter.h"
#include "RideScreen/testing/DeskRideProfileCacheInternals.h"
#include "ride/hud/DeskRideProfile.h"
#include "ride/hud/testing/DeskRideProfileTracesInternals.h"
#include "training/Workout.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace tarvik;

struct ThreeHours {
    WorkoutSchedule schedule;
    std::vector<RideRecord> records;
    RideState state;

    ThreeHours()
    {
        Workout w;
        w.name = "Long intervals";
        // The blocks last 600 + 40 × (150 + 90) + 600 = 10800 seconds, which is the number of
        // records made below. Change both together.
        w.blocks.push_back(WorkoutBlock::ramp(600, 0.45, 0.75, RampKind::warmup));
        for (int i = 0; i < 40; ++i) {
            w.blocks.push_back(WorkoutBlock::steady(150, 1.05));
            w.blocks.push_back(WorkoutBlock::steady(90, 0.55));
        }
        w.blocks.push_back(WorkoutBlock::ramp(600, 0.7, 0.4, RampKind::cooldown));
        schedule = WorkoutSchedule(w);
        for (int i = 0; i < 10800; ++i) {
            RideRecord r;
            r.timestamp = Date(1000 + i);
            r.elapsed = i;
            // Power jumps by 37 each second and wraps within 150 to 309, for example 298 at second
            // 4 and 175 at second 5. This gives a jagged trace, while heart rate changes only
            // every 7 seconds.
            r.sample.powerWatts = 150 + (i * 37) % 160;
            r.sample.heartRateBPM = 120 + (i / 7) % 45;
            records.push_back(r);
        }
        state.total = schedule.total;
        state.elapsed = 10799;
    }
};

void BM_LiveProfileRedraw(benchmark::State& bench)
{
    // Static, because the library may call this function several times while it looks for an
    // iteration count.
    static ThreeHours ride;
    // The chart is 720 × 112 with a margin of 6 pixels on each side, which the translate() below
    // matches.
    QImage image(720 + 12, 112 + 12, QImage::Format_ARGB32_Premultiplied);
    DeskRideProfile profile {ride.schedule, ride.state, &ride.records, 250, TrainingZoneSet::power(250, Date()),
                             std::nullopt};
    for (auto _ : bench) {
        // Each pass starts from an empty image, otherwise it would be painted over the previous
        // one.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.translate(6, 6);
        // No traces object is passed here, unlike in the cached benchmark, so nothing is carried
        // over between iterations.
        const auto layers = profile.layers(720, 112);
        DeskRideProfilePainter::paintLive(painter, layers, 720, 112, 1);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_LiveProfileRedraw)->Unit(benchmark::kMillisecond);

// What the ride display does once a second: one new record, the traces made again over the newest
// stretch only, and a paint that keeps the plan and the settled traces as images and adds only
// the newest segments.
void BM_LiveProfileCachedRedraw(benchmark::State& bench)
{
    static ThreeHours ride;
    std::vector<RideRecord> records(ride.records.begin(), ride.records.begin() + 9000);
    // Room for the whole ride is reserved at once, so no timed push_back has to move the records.
    // Shrinking to 9000 later keeps that capacity.
    records.reserve(ride.records.size());
    QImage image(720 + 12, 112 + 12, QImage::Format_ARGB32_Premultiplied);
    // The cache and the traces outlive the single paints, while the profile is made anew each
    // time. They carry the work from one second to the next.
    DeskRideProfileCache cache;
    DeskRideProfileTraces traces;
    RideState state = ride.state;
    auto paint = [&] {
        state.elapsed = records.back().elapsed;
        DeskRideProfile profile {ride.schedule, state, &records, 250, TrainingZoneSet::power(250, Date()), std::nullopt};
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.translate(6, 6);
        cache.paint(painter, profile.layers(720, 112, &traces), 720, 112, 1, 1, 6);
    };
    paint();
    for (auto _ : bench) {
        // At 10800 records there is no next one to copy, so the ride goes back to 9000. The paint
        // after it is untimed, which keeps the cost of the jump out of the result.
        if (records.size() == ride.records.size()) {
            bench.PauseTiming();
            records.resize(9000);
            paint();
            bench.ResumeTiming();
        }
        records.push_back(ride.records[records.size()]);
        paint();
        benchmark::DoNotOptimize(image.bits());
    }
    // Both values cover the entire call, including the untimed first paint and the one after each
    // rewind.
    bench.counters["restarts"] = DeskRideProfileCacheInternals::traceRestarts(cache);
    bench.counters["fullPasses"] = DeskRideProfileTracesInternals::fullPasses(traces);
}
BENCHMARK(BM_LiveProfileCachedRedraw)->Unit(benchmark::kMillisecond);

void BM_LiveProfileGeometry(benchmark::State& bench)
{
    static ThreeHours ride;
    // This is the same geometry as in BM_LiveProfileRedraw without the painting, so the difference
    // between the two shows what painting costs.
    DeskRideProfile profile {ride.schedule, ride.state, &ride.records, 250, TrainingZoneSet::power(250, Date()),
                             std::nullopt};
    for (auto _ : bench)
        benchmark::DoNotOptimize(profile.layers(720, 112));
}
BENCHMARK(BM_LiveProfileGeometry)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The platform is chosen when the application object is constructed, so this must come first.
    // Offscreen lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
