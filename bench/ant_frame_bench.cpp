// Throughput of ANT frame parsing as the USB read thread feeds it: 64-byte chunks of a stream of
// data messages with extended data, clean and with line noise.
#include "devices/ant/ANTDataMessage.h"
#include "devices/ant/ANTFrameParser.h"
#include "devices/ant/FECBLELink.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using tarvik::ANTDataMessage;
using tarvik::ANTFrameParser;
using tarvik::ANTMessage;
using tarvik::Data;

// Broadcast pages with channel id and RSSI, 21 bytes a frame; every `noiseEvery`-th frame
// damaged (0: none) so the parser has to step over it byte by byte.
Data stream(std::size_t frames, std::size_t noiseEvery)
{
    std::mt19937 random(1);
    Data out;
    for (std::size_t i = 0; i < frames; ++i) {
        ANTMessage message {ANTMessage::broadcastData, {static_cast<std::uint8_t>(i % 8)}};
        for (int k = 0; k < 8; ++k)
            message.payload.push_back(static_cast<std::uint8_t>(random()));
        const Data extended {0xC0, 0x34, 0x12, 0x11, 0x05, 0x20, 0xC4, 0x00};
        message.payload.insert(message.payload.end(), extended.begin(), extended.end());
        Data frame = message.bytes();
        if (noiseEvery && i % noiseEvery == 0)
            frame[5] ^= 0x5A;
        out.insert(out.end(), frame.begin(), frame.end());
    }
    return out;
}

void parseChunks(benchmark::State& state)
{
    const Data bytes = stream(4096, static_cast<std::size_t>(state.range(0)));
    std::size_t messages = 0;
    for (auto _ : state) {
        ANTFrameParser parser;
        for (std::size_t at = 0; at < bytes.size(); at += 64) {
            const std::size_t length = std::min<std::size_t>(64, bytes.size() - at);
            for (const ANTMessage& message : parser.append(std::span(bytes).subspan(at, length))) {
                auto data = ANTDataMessage::from(message);
                benchmark::DoNotOptimize(data);
                ++messages;
            }
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["messages"] = benchmark::Counter(static_cast<double>(messages), benchmark::Counter::kIsRate);
}
BENCHMARK(parseChunks)->Arg(0)->Arg(10)->Arg(2);

void decodeBluetoothNotifications(benchmark::State& state)
{
    // FE-C over Bluetooth: one or two whole frames per notification.
    const Data two = stream(2, 0);
    for (auto _ : state) {
        auto decoded = tarvik::FECBLELink::decode(two);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * two.size()));
}
BENCHMARK(decodeBluetoothNotifications);

} // namespace

BENCHMARK_MAIN();
