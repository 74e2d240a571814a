// The helper's archive check over the largest central directory a plain ZIP can hold: the name
// and tree rules (with their Unicode folding) for 65,534 entries.
#include "updates/install/UpdateArchiveCheck.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::vector<tarvik::UpdateArchiveCheck::Entry> entries(int count)
{
    std::vector<tarvik::UpdateArchiveCheck::Entry> list;
    list.push_back({"tarvik.app/", true, false, 0});
    for (int i = 1; i < count; ++i)
        list.push_back({"tarvik.app/Contents/Resources/folder" + std::to_string(i / 100) + "/caf\xC3\xA9-" + std::to_string(i) + ".png",
                        false, false, 4096});
    return list;
}

void preflightNames(benchmark::State& state)
{
    const auto list = entries(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(tarvik::UpdateArchiveCheck::preflight(list));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(preflightNames)->Arg(1000)->Arg(65534)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
