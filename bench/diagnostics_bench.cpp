/*
 * Times the redaction of support log lines and the building of a feedback attachment from them.
 * The line-by-line and attachment benchmarks share one generated log, while the long-line cases
 * each build a single line of their own. All input is made before the timed loops, so only the
 * redactor and the export are measured.
 */
#include "diagnostics/DiagnosticsExport.h"
#include "diagnostics/DiagnosticsRedactor.h"
#include "diagnostics/SupportLog.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tarvik;

// About a mebibyte of support log over two days: mostly tick and trainer lines, with the odd line
// that carries something to redact.
std::vector<std::string> supportLog()
{
    std::vector<std::string> lines;
    // Two days before the instant feedbackAttachment passes along with the lines. At 14 s a line,
    // the last one comes 167,986 s after the start, about 80 minutes before that instant; change
    // both numbers together.
    const double start = 1767225600 - 2 * 86400;
    for (int i = 0; i < 12000; ++i) {
        const std::string stamp = SupportLog::timestamp(Date::fromUnix(start + i * 14.0));
        // Each of the six shapes gets 2,000 lines. The index goes into the address and token of
        // the third, so no two of those are alike.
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
    // The extra byte stands for the line break each line would have in a file. The sum is taken
    // once, after the loop, and multiplied by the passes below.
    for (const auto& line : lines)
        bytes += line.size() + 1;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(redactLines)->Unit(benchmark::kMillisecond);

// One line of outside text 100,000 characters long, in the shapes that cost a backtracking
// pattern the most: `unit` over and over after `head`, a blank every 8,000 characters (a longer
// line is cut at a blank) and `tail` at its end.
void redactLongLine(benchmark::State& state, std::string_view head, std::string_view unit, std::string_view tail)
{
    std::string line(head);
    // The unit must not be empty, or the line would never grow and the loop never end.
    while (line.size() + tail.size() < 100000) {
        line += unit;
        // True just after the length passes a multiple of 8,000, once for each multiple, because a
        // step adds at least the unit's length. With "a" the blank follows at length 8,000, then
        // at 16,000.
        if (line.size() % 8000 < unit.size())
            line += ' ';
    }
    // The last unit or blank may overshoot, so the line is cut to leave exact room for the tail:
    // 99,996 characters before " ://", 100,000 in total. Every case is thus equally long and their
    // times compare directly.
    line.resize(100000 - tail.size());
    line += tail;
    for (auto _ : state)
        benchmark::DoNotOptimize(DiagnosticsRedactor::redact(line));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * line.size()));
}
BENCHMARK_CAPTURE(redactLongLine, letters_after_an_at, "x@ ", "a", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(redactLongLine, an_encoded_at_over_and_over, "", "%40", "")->Unit(benchmark::kMillisecond);
// The tail begins with a blank, so the dotted run never touches the "://".
BENCHMARK_CAPTURE(redactLongLine, a_dotted_run_before_a_scheme, "", "a.", " ://")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(redactLongLine, a_link_without_a_query, "http://", "a", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(redactLongLine, links_over_and_over, "", "http://", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(redactLongLine, open_single_quotes, "", "='a", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(redactLongLine, words, "", "word ", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(redactLongLine, words_with_an_address_each, "", "anna@example.com ", "")->Unit(benchmark::kMillisecond);

void feedbackAttachment(benchmark::State& state)
{
    const auto lines = supportLog();
    for (auto _ : state)
        benchmark::DoNotOptimize(DiagnosticsExport::attachment(lines, 1767225600));
}
BENCHMARK(feedbackAttachment)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
