/*
 * Times parsing, encoding and importing of workout files on two large inputs built in memory, so
 * no file on disk is needed. A ZWO text and a FIT byte stream are each built on first use, kept in
 * a function-local static and shared by the benchmarks that read them. Each benchmark fetches its
 * input before its timing loop, so building the input is never part of the measured time.
 */
#include "training/FITWorkoutCodec.h"
#include "training/FitCrc.h"
#include "training/WorkoutFileImport.h"
#include "training/ZWOCodec.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace tarvik;

namespace {

// A ZWO text just under the 5 MiB limit that still validates: 2700 blocks of every kind (4050
// with the children of the intervals), each step with two long cues (6750 cues in all).
const std::string& bigZwo()
{
    static const std::string text = [] {
        Workout workout;
        workout.name = "Five megabytes";
        workout.description = "Generated for the import benchmark";
        // The cue text sets the size: 6750 cues of 690 characters are 4,657,500 bytes, which
        // leaves about 585,000 of the 5,242,880 for markup. Lengthening the message or adding
        // blocks can soon pass the limit.
        const std::string message(690, 'm');
        for (int i = 0; i < 2700; ++i) {
            const std::vector<WorkoutCue> cues {{1.5, message}, {30, message}};
            switch (i % 4) {
            case 0: workout.blocks.push_back(WorkoutBlock::steady(20, 0.75, 90, cues)); break;
            case 1: workout.blocks.push_back(WorkoutBlock::ramp(20, 0.5, 0.95, RampKind::ramp, std::nullopt, cues)); break;
            case 2: workout.blocks.push_back(WorkoutBlock::freeRide(20, cues)); break;
            default:
                workout.blocks.push_back(WorkoutBlock::repeated(
                    2, {WorkoutBlock::steady(5, 1.2, 100, cues), WorkoutBlock::steady(5, 0.5)}));
            }
        }
        std::string zwo = ZWOCodec::encode(workout);
        // Stops the whole run, since a refused or empty text would make the benchmarks time an
        // early rejection instead of a full parse.
        if (zwo.empty() || zwo.size() > ZWOCodec::maximumTextBytes) {
            std::fprintf(stderr, "benchmark workout is %zu bytes\n", zwo.size());
            std::abort();
        }
        return zwo;
    }();
    return text;
}

// Writes the low `size` bytes of `value`, least significant first: 5000 (0x1388) in 4 bytes
// becomes 88 13 00 00. `size` must not exceed 4, the width of `value`.
void append(std::vector<std::uint8_t>& out, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A FIT workout file of 4096 named steps: pairs of timed steps in zones and custom watt ranges,
// each pair repeated twice by the step after it (12 hours in all). Pairs of steady steps stay
// intervals in ZWO; longer repeated runs would be written out and exceed the block limit.
const std::vector<std::uint8_t>& bigFit()
{
    static const std::vector<std::uint8_t> file = [] {
        std::vector<std::uint8_t> records;
        // Adds a FIT definition record. `fields` holds pairs of field number and byte size, so its
        // length must be even; the second zero after the header byte declares little-endian
        // values, matching append.
        const auto define = [&](std::uint8_t local, std::uint16_t global, std::vector<std::uint8_t> fields) {
            records.insert(records.end(), {static_cast<std::uint8_t>(0x40 | local), 0, 0});
            append(records, global, 2);
            records.push_back(static_cast<std::uint8_t>(fields.size() / 2));
            for (std::size_t i = 0; i < fields.size(); i += 2) records.insert(records.end(), {fields[i], fields[i + 1], 0});
        };
        define(0, 0, {0, 1});
        records.insert(records.end(), {0, 5});
        // Data records carry no field tags, so the pushes in the loop below must follow this order
        // and these sizes exactly: 36 bytes of fields after the one-byte record header.
        define(1, 27, {254, 2, 0, 16, 1, 1, 2, 4, 3, 1, 4, 4, 5, 4, 6, 4});
        for (std::uint32_t i = 0; i < 4096; ++i) {
            records.push_back(1);
            append(records, i, 2);
            std::string name = "Step " + std::to_string(i);
            // The name field is fixed at 16 bytes, so shorter names are padded with zeros; a
            // different length would shift every later field.
            name.resize(16, '\0');
            records.insert(records.end(), name.begin(), name.end());
            // Steps 0 and 1 are timed and step 2 goes back to step 0 with a count of 2. The last
            // step, 4095, starts a new group and stays a single timed step.
            if (i % 3 == 2) {
                records.push_back(6);
                append(records, i - 2, 4);
                records.push_back(0xFF);
                append(records, 2, 4);
                append(records, 0xFFFFFFFF, 4);
                append(records, 0xFFFFFFFF, 4);
            } else {
                records.push_back(0);
                // Milliseconds, cycling from 5 to 11 seconds.
                append(records, 5000 + 1000 * (i % 7), 4);
                records.push_back(4);
                // A zone from 1 to 7 on even steps; 0 on odd steps selects the custom range, where
                // watts are stored with 1000 added, so 1180 to 1220 means 180 to 220 W.
                append(records, i % 2 == 0 ? 1 + i % 7 : 0, 4);
                append(records, 1180, 4);
                append(records, 1220, 4);
            }
        }
        std::vector<std::uint8_t> out {14, 0x20, 0xD6, 0x52};
        // The size counts the records alone, without the 14-byte header or the closing CRC.
        append(out, static_cast<std::uint32_t>(records.size()), 4);
        out.insert(out.end(), {'.', 'F', 'I', 'T', 0, 0});
        out.insert(out.end(), records.begin(), records.end());
        // The checksum is computed before append adds to `out`, so it covers the header and all
        // records but not itself.
        append(out, fitCRC(out), 2);
        return out;
    }();
    return file;
}

void parseZwo5MiB(benchmark::State& state)
{
    const std::string& text = bigZwo();
    for (auto _ : state) benchmark::DoNotOptimize(ZWOCodec::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(parseZwo5MiB)->Unit(benchmark::kMillisecond);

void encodeZwo5MiB(benchmark::State& state)
{
    // Parsed once outside the loop, so only the encoding is timed.
    const Workout workout = ZWOCodec::parse(bigZwo());
    for (auto _ : state) benchmark::DoNotOptimize(ZWOCodec::encode(workout));
}
BENCHMARK(encodeZwo5MiB)->Unit(benchmark::kMillisecond);

void importZwo5MiB(benchmark::State& state)
{
    const std::string& text = bigZwo();
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    for (auto _ : state) benchmark::DoNotOptimize(WorkoutFileImport::convert("big.zwo", bytes, 250));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(importZwo5MiB)->Unit(benchmark::kMillisecond);

void parseFit4096Steps(benchmark::State& state)
{
    const auto& file = bigFit();
    for (auto _ : state) benchmark::DoNotOptimize(FITWorkoutCodec::parse(file, "Big", 250));
}
BENCHMARK(parseFit4096Steps)->Unit(benchmark::kMillisecond);

// Reading, validating, writing as ZWO and reading back.
void importFit4096Steps(benchmark::State& state)
{
    const auto& file = bigFit();
    for (auto _ : state) benchmark::DoNotOptimize(WorkoutFileImport::convert("big.fit", file, 250));
}
BENCHMARK(importFit4096Steps)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
