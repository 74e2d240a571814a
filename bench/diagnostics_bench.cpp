#include "diagnostics/DiagnosticsExport.h"
#include "diagnostics/DiagnosticsRedactor.h"
#include "diagnostics/SupportLog.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace tarvik;

// About a mebibyte of support log over two days: mostly tick and trainer lines, with the odd line
// that carries something to redact.
std::vector<std::string> supportLog()
{
    std::vector<std::string> lines;
    const double start = 1767225600 - 2 * 86400;
    for (int i = 0; i < 12000; ++i) {
        const std::string stamp = SupportLog::timestamp(Date::fromUnix(start + i * 14.0));
        switch (i % 6) {
        case 0: lines.push_back(stamp + " tick t+2 p=182 c=87 hr=141 v=31.4"); break;
        case 1: lines.push_back(stamp + " trainer ftms target_power ok 45ms"); break;
        case 2: lines.push_back(stamp + " app sync for rider" + std::to_string(i) + "@example.com token=abc" + std::to_string(i)); break;
        case 3: lines.push_back(stamp + " sensor heartRate silent 3.0s while connected"); break;
        case 4: lines.push_back(stamp + " bluetooth trainer wahoo KICKR 4F2A91 connected"); break;
        default: lines.push_back(stamp + " ride start ride devices=[trainer wahoo KICKR connected, heartRate polar H10]"); break;
        }
    }
    return lines;
}

void redactLines(benchmark::State& state)
{
    const auto lines = supportLog();
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const auto& line : lines)
            benchmark::DoNotOptimize(DiagnosticsRedactor::redact(line));
    }
    for (const auto& line : lines)
        bytes += line.size() + 1;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(redactLines)->Unit(benchmark::kMillisecond);

void feedbackAttachment(benchmark::State& state)
{
    const auto lines = supportLog();
    for (auto _ : state)
        benchmark::DoNotOptimize(DiagnosticsExport::attachment(lines, 1767225600));
}
BENCHMARK(feedbackAttachment)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
