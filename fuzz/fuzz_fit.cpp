// Fuzz target: the FIT workout reader. Each input is also tried with its file CRC put right, so
// changed bytes reach the record reader instead of stopping at the checksum.
#include "FuzzCheck.h"

#include "training/FITWorkoutCodec.h"
#include "training/FitCrc.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

void readOnce(std::span<const std::uint8_t> bytes)
{
    using namespace tarvik;
    try {
        const auto result = FITWorkoutCodec::parse(bytes, "Fuzz", 250);
        fuzz::checkRoundTrip(result.workout, false);
    } catch (const Error&) {
        // fallback: a refusal is a right answer to fuzzed input.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    readOnce(bytes);
    if (size >= 14 && (data[0] == 12 || data[0] == 14)) {
        const std::uint64_t end = data[0] + (static_cast<std::uint64_t>(data[4]) | (data[5] << 8) |
                                             (data[6] << 16) | (static_cast<std::uint64_t>(data[7]) << 24));
        if (end + 2 <= size) {
            std::vector<std::uint8_t> fixed(data, data + size);
            const std::uint16_t crc = tarvik::fitCRC(std::span(fixed).first(end));
            fixed[end] = static_cast<std::uint8_t>(crc);
            fixed[end + 1] = static_cast<std::uint8_t>(crc >> 8);
            readOnce(fixed);
        }
    }
    return 0;
}
