// Cost of merging one device reading into the sensor merger and of building the sample, with
// the mix a ride produces: a trainer, a power meter, a cadence sensor and a chest strap, each
// reporting about four times a second. Compare with the ANT+ message period of 250 ms.
#include "devices/SensorMerger.h"

#include <benchmark/benchmark.h>

#include <array>
#include <set>

namespace {

using namespace tarvik;

struct Offer {
    SensorReading reading;
    SensorSource source;
};

std::array<Offer, 4> rideMix(int step)
{
    SensorReading trainer;
    trainer.powerWatts = 200 + step % 7;
    trainer.cadenceRPM = 88;
    trainer.speedKPH = 31.5;
    SensorReading meter;
    meter.powerWatts = 205 + step % 5;
    meter.cadenceRPM = 87;
    meter.leftBalanceHalfPercent = 98;
    SensorReading cadence;
    cadence.cadenceRPM = 86 + step % 3;
    SensorReading strap;
    strap.heartRateBPM = 140 + step % 4;
    return {{{trainer, SensorSource::trainer}, {meter, SensorSource::powerMeter}, {cadence, SensorSource::sensor}, {strap, SensorSource::sensor}}};
}

void mergeOneReading(benchmark::State& state)
{
    SensorMerger merger;
    double seconds = 0;
    int step = 0;
    for (auto _ : state) {
        const auto mix = rideMix(step);
        const Offer& offer = mix[step % mix.size()];
        benchmark::DoNotOptimize(merger.merge(offer.reading, offer.source, Date(seconds)));
        seconds += 0.0625; // four devices at 4 Hz
        ++step;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(mergeOneReading);

void mergeAndSample(benchmark::State& state)
{
    SensorMerger merger;
    double seconds = 0;
    int step = 0;
    for (auto _ : state) {
        const auto mix = rideMix(step);
        const Offer& offer = mix[step % mix.size()];
        merger.merge(offer.reading, offer.source, Date(seconds));
        benchmark::DoNotOptimize(merger.sample());
        seconds += 0.0625;
        ++step;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(mergeAndSample);

// The combined service's pass: a sample of each side merged again with its sources vetted.
void mergeVetted(benchmark::State& state)
{
    SensorMerger merger;
    const std::set<SensorField> vetted {SensorField::power, SensorField::cadence, SensorField::heartRate};
    double seconds = 0;
    int step = 0;
    for (auto _ : state) {
        const auto mix = rideMix(step);
        const Offer& offer = mix[step % mix.size()];
        benchmark::DoNotOptimize(merger.merge(offer.reading, offer.source, Date(seconds), vetted));
        seconds += 0.0625;
        ++step;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(mergeVetted);

} // namespace

BENCHMARK_MAIN();
