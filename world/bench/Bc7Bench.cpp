// The BC7 encoder's throughput on a leaf-like 512 × 512 RGBA image: one worker, and the encoder's
// bands shared by several. bc7_bench; built, never run by the tests.
#include <benchmark/benchmark.h>

#include "textures/TestImages.h"
#include "textures/TextureCompression.h"

namespace {

void BM_Bc7Encode(benchmark::State &state) {
    const uint32_t n = 512, threads = uint32_t(state.range(0));
    auto image = vw::texcomp::testimages::make(vw::texcomp::testimages::Kind::Foliage, n, n);
    for (auto _ : state) benchmark::DoNotOptimize(vw::texcomp::encodeBc7(image.data(), n, n, threads));
    state.SetBytesProcessed(int64_t(state.iterations()) * n * n * 4);
    state.counters["MB/s per thread"] = benchmark::Counter(double(state.iterations()) * n * n * 4 / 1e6 / threads,
                                                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Bc7Encode)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
