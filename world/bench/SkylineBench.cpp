// The skyline worker's job: one sighting over a shipped course's skyline field (512 directions,
// three bands, a 169 × 169 grid), as the worker computes it for every 10 m the camera moves; and
// the dearest frame of the same sighting marched in the frame step instead.
// skyline_bench <file.skyline>; built, never run by the tests.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "course/Sighting.h"
#include "course/Skyline.h"

namespace {

const char *path = nullptr;

// The file's field, or none with the benchmark skipped.
std::optional<vw::skyline::SkylineData> fieldData(benchmark::State &state) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto parsed = vw::skyline::SkylineData::fromBytes(bytes.data(), bytes.size());
    if (!std::holds_alternative<vw::skyline::SkylineData>(parsed)) {
        state.SkipWithError("not a skyline file");
        return std::nullopt;
    }
    auto &data = std::get<vw::skyline::SkylineData>(parsed);
    if (!data.field) {
        state.SkipWithError("the file has no field");
        return std::nullopt;
    }
    return std::move(data);
}

// An eye over the middle of the first grid, and the cut a world without a far field sets.
vw::skyline::field::Eye middle(const vw::skyline::SkylineData &data) {
    const auto &g = data.field->grids.at(0);
    return {g.lat0 + g.dlat * g.rows / 2, g.lon0 + g.dlon * g.columns / 2, 450};
}

vw::skyline::Cut nearCut() {
    vw::skyline::Cut cut;
    cut.minimum = 1000;
    return cut;
}

void BM_SkylineSighting(benchmark::State &state) {
    const auto data = fieldData(state);
    if (!data) return;
    const auto eye = middle(*data);
    const auto cut = nearCut();
    for (auto _ : state) benchmark::DoNotOptimize(vw::skyline::field::sight(*data->field, data->samples, eye, cut));
}
BENCHMARK(BM_SkylineSighting)->Unit(benchmark::kMillisecond);

// The dearest frame of a sighting marched in the frame step: its last quarter of the directions
// and the merge of the views that ends it.
void BM_SkylineMarchLastFrame(benchmark::State &state) {
    const auto data = fieldData(state);
    if (!data) return;
    const auto eye = middle(*data);
    const auto cut = nearCut();
    const uint32_t n = data->samples, first = n - (n + 3) / 4;
    vw::skyline::Sighting s;
    for (auto _ : state) {
        state.PauseTiming();
        s.bands.assign(data->field->limits.size(), vw::skyline::Band(n, vw::skyline::Sample {-1, 0, 0}));
        s.relief.assign(size_t(vw::skyline::kReliefRows) * n, {0, 0, 0, 0});
        state.ResumeTiming();
        vw::skyline::field::march(*data->field, n, eye, cut, first, n, s.bands, s.relief);
        vw::skyline::field::finish(*data->field, n, eye, cut, s.bands);
        benchmark::DoNotOptimize(s.bands.data());
    }
}
BENCHMARK(BM_SkylineMarchLastFrame)->Unit(benchmark::kMillisecond);

void BM_SkylineFileRead(benchmark::State &state) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) benchmark::DoNotOptimize(vw::skyline::SkylineData::fromBytes(bytes.data(), bytes.size()));
}
BENCHMARK(BM_SkylineFileRead)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) return 2;
    path = argv[1];
    --argc;
    ++argv;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
