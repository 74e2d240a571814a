// The skyline worker's job: one sighting over a shipped course's skyline field (512 directions,
// three bands, a 169 × 169 grid), as the worker computes it for every 10 m the camera moves.
// skyline_bench <file.skyline>; built, never run by the tests.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "course/Sighting.h"
#include "course/Skyline.h"

namespace {

const char *path = nullptr;

void BM_SkylineSighting(benchmark::State &state) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto parsed = vw::skyline::SkylineData::fromBytes(bytes.data(), bytes.size());
    if (!std::holds_alternative<vw::skyline::SkylineData>(parsed)) {
        state.SkipWithError("not a skyline file");
        return;
    }
    const auto &data = std::get<vw::skyline::SkylineData>(parsed);
    if (!data.field) {
        state.SkipWithError("the file has no field");
        return;
    }
    const auto &g = data.field->grids.at(0);
    const vw::skyline::field::Eye eye{g.lat0 + g.dlat * g.rows / 2, g.lon0 + g.dlon * g.columns / 2, 450};
    vw::skyline::Cut cut;
    cut.minimum = 1000;
    for (auto _ : state) benchmark::DoNotOptimize(vw::skyline::field::sight(*data.field, data.samples, eye, cut));
}
BENCHMARK(BM_SkylineSighting)->Unit(benchmark::kMillisecond);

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
