// Fuzz target: stored course files and positions along them. A course that decodes must give
// finite positions on the course for any distance, and bands for any count.
#include "FuzzInput.h"
#include "foundation/Error.h"
#include "ride/courses/Route.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

double distanceFrom(std::span<const std::uint8_t> bytes)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, bytes.data(), std::min<std::size_t>(bytes.size(), sizeof bits));
    return std::bit_cast<double>(bits);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvik;
    fuzz::FuzzInput input(data, size);
    // The first 16 bytes are two distances to ask for; the rest is the course file.
    const double first = distanceFrom(input.take(8));
    const double second = distanceFrom(input.take(8));
    Route route;
    try {
        route = Route::decode(fuzz::FuzzInput::text(input.rest()));
    } catch (const Error&) {
        // fallback: a refused input is an answer here, not a fault.
        return 0;
    }
    if (!(route.lengthMeters > 0) || route.points.size() < 2)
        fuzz::fail("a decoded course without length or points");
    for (const double distance : {first, second, 0.0, route.lengthMeters, -route.lengthMeters, 1e300, -1e300}) {
        for (const bool negative : {false, true}) {
            const RoutePosition at = route.position(distance, negative);
            if (!std::isfinite(at.lapDistanceMeters) || at.lapDistanceMeters < 0 || at.lapDistanceMeters > route.lengthMeters)
                fuzz::fail("a position off the lap");
            if (!std::isfinite(at.elevationMeters) || !std::isfinite(at.lat) || !std::isfinite(at.grade))
                fuzz::fail("a position that is not finite");
        }
    }
    (void)route.bands(1 + static_cast<int>(size % 64));
    (void)route.deskFacts();
    (void)route.steepestPercent();
    (void)Route::decode(route.encode());
    return 0;
}
