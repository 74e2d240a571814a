// The ride page of a finished 4-hour interval ride: opening it (analysis, plan, focus, context,
// page model and the grid's layout), and what the rider's changes cost afterwards: a new
// smoothing rebuilds only the two smoothed series of the profile, a new selection counts only its
// own seconds in the histogram and its own statistics in the range strip. And the profile chart
// of that ride at 1600 px: one paint of every layer, and one hover (the page's second moves, the
// readout is rebuilt).
#include "DeskRideProfilePlot.h"

#include "foundation/InMemoryKeyValueStore.h"
#include "ride/analysis/RideSeries.h"
#include "ride/analysis/testing/RideTestRides.h"
#include "ride/page/DeskRideProfileData.h"
#include "ride/page/RideHistogram.h"
#include "ride/page/RideRangeStrip.h"
#include "ride/page/qt/RidePageHost.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace tarvik {
namespace {

using namespace test_rides;

// 10 min easy, then blocks of 8 min at 290 W and 4 min at 150 W, with noise.
CompletedRide intervalRide(int hours)
{
    CompletedRide ride;
    ride.summary.id = "bench";
    ride.summary.name = "Four hours";
    const int n = hours * 3600;
    ride.records.reserve(static_cast<std::size_t>(n));
    unsigned state = 12345;
    double hr = 100;
    for (int i = 0; i < n; ++i) {
        state = state * 1103515245u + 12345u;
        const int noise = static_cast<int>((state >> 16) % 21) - 10;
        const int phase = (i - 600) % 720;
        const int target = i < 600 ? 150 : (phase < 480 ? 290 : 150);
        hr += (60 + 0.33 * std::max(0, target + noise) - hr) / 25;
        ride.records.push_back(record(i, {.watts = std::max(0, target + noise), .bpm = static_cast<int>(hr), .cadence = 88.0 + noise / 5.0, .target = target}));
    }
    return ride;
}

RidePageHost::Services services()
{
    RidePageHost::Services s;
    s.settings = std::make_shared<InMemoryKeyValueStore>();
    s.powerZones = TrainingZoneSet::power(280, Date(0));
    s.heartRateZones = TrainingZoneSet::heartRate(190, Date(0));
    s.weightKG = 72.5;
    s.beta = true;
    return s;
}

void BM_OpenPageOfFourHourRide(benchmark::State& state)
{
    const CompletedRide ride = intervalRide(4);
    for (auto _ : state) {
        RidePageHost host(services());
        host.show(ride);
        auto layout = host.layout(1220);
        benchmark::DoNotOptimize(layout);
    }
}
BENCHMARK(BM_OpenPageOfFourHourRide)->Unit(benchmark::kMillisecond);

// A new smoothing: two series smoothed again, heart rate and targets kept.
void BM_ChangeSmoothing(benchmark::State& state)
{
    const CompletedRide ride = intervalRide(4);
    DeskRideProfileMemo memo;
    memo.data(ride.records, std::nullopt, 1, 280);
    int smoothing = 5;
    for (auto _ : state) {
        smoothing = smoothing == 5 ? 30 : 5;
        benchmark::DoNotOptimize(memo.data(ride.records, std::nullopt, smoothing, 280));
    }
    state.counters["seriesPerChange"] = static_cast<double>(memo.seriesBuilt() - 4) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ChangeSmoothing)->Unit(benchmark::kMillisecond);

// The whole profile built from scratch, for comparison with a change of smoothing.
void BM_ProfileFromScratch(benchmark::State& state)
{
    const CompletedRide ride = intervalRide(4);
    for (auto _ : state)
        benchmark::DoNotOptimize(DeskRideProfileData(ride.records, std::nullopt, 5, 280));
}
BENCHMARK(BM_ProfileFromScratch)->Unit(benchmark::kMillisecond);

// A new selection of one 8-minute interval: the histogram counts that interval again and the
// range strip takes its statistics; the whole ride's bins stay.
void BM_ChangeSelection(benchmark::State& state)
{
    RidePageHost host(services());
    host.show(intervalRide(4));
    const DeskRideContext& ctx = *host.ctx();
    RideHistogram histogram(ctx, RideWidgetKind::powerDistribution, RideSeries::power(ctx.ride.records), std::nullopt);
    int start = 600;
    for (auto _ : state) {
        start = start == 600 ? 1320 : 600;
        const RideSecondRange range {start, start + 480};
        histogram.select(range);
        const RideRangeStrip strip(ctx, RidePageSelection {RidePageSelection::Kind::step, range, std::string("Interval"), 290}, true);
        benchmark::DoNotOptimize(strip);
        benchmark::DoNotOptimize(histogram.part);
    }
}
BENCHMARK(BM_ChangeSelection)->Unit(benchmark::kMicrosecond);

// The profile chart of the 4-hour ride, 1600 × 270 with the tools on, the page's selection and
// a hovered second: a repaint (the still layers kept, the cursor and lit ranges drawn), and with
// `cold` every layer drawn anew.
void paintProfileChart(benchmark::State& state, bool cold)
{
    RidePageHost host(services());
    host.show(intervalRide(4));
    host.focus()->setSelection(RidePageSelection {RidePageSelection::Kind::range, {3600, 4200}, std::nullopt, std::nullopt});
    host.focus()->setHoverSecond(5000);
    DeskRideProfilePlot plot;
    plot.setSize({1600, 270});
    plot.setHost(&host);
    plot.setTools(true);
    plot.setSmoothing(5);
    QImage image(1600, 270, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        if (cold)
            plot.forgetLayers();
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        plot.drawAt(painter, 1600, 270);
    }
    state.counters["seriesBuilt"] = plot.seriesBuilt();
}
void BM_PaintProfileChart(benchmark::State& state) { paintProfileChart(state, false); }
void BM_PaintProfileChartCold(benchmark::State& state) { paintProfileChart(state, true); }
BENCHMARK(BM_PaintProfileChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintProfileChartCold)->Unit(benchmark::kMillisecond);

// The pointer moving along the chart: the page's hovered second and the readout card follow.
void BM_HoverProfileChart(benchmark::State& state)
{
    RidePageHost host(services());
    host.show(intervalRide(4));
    DeskRideProfilePlot plot;
    plot.setSize({1600, 270});
    plot.setHost(&host);
    plot.setTools(true);
    double x = 40;
    for (auto _ : state) {
        x = x > 1500 ? 40 : x + 7;
        plot.hoverAt(x, 120);
    }
}
BENCHMARK(BM_HoverProfileChart)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tarvik

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
