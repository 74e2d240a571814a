// Fuzz target: the ZWO reader, and the writer on everything it accepts.
#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvik;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Workout workout;
    try {
        workout = ZWOCodec::parse(text);
    } catch (const Error&) {
        // fallback: a refused input is an answer here, not a fault.
        return 0;
    }
    fuzz::checkRoundTrip(workout, true);
    return 0;
}
