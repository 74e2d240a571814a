// Fuzz target: the GPX reader and the course built from what it reads. A refused file must be
// refused with a Problem; an accepted one must make a course that keeps its promises.
#include "foundation/Error.h"
#include "ride/courses/ClimbDetector.h"
#include "ride/courses/CornerSpeed.h"
#include "ride/courses/GPXRoute.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void broken(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

void checkCourse(const tarvik::Route& route)
{
    using tarvik::GPXRoute;
    if (route.points.size() < 2)
        broken("a course with fewer than 2 points");
    if (!(route.lengthMeters >= GPXRoute::shortestMeters) || route.lengthMeters > GPXRoute::longestMeters + 0.05)
        broken("a course outside the length limits");
    for (const auto& point : route.points) {
        if (!std::isfinite(point.ele) || std::abs(point.grade) > GPXRoute::gradeLimit)
            broken("a point with an unusable elevation or grade");
    }
    if (route.loop && (route.points.back().lat != route.points.front().lat ||
                       route.points.back().ele != route.points.front().ele))
        broken("a loop that does not close");
    // Whatever the course looks like, its climbs and corner limits are found without failing.
    (void)tarvik::ClimbDetector::climbs(route);
    const tarvik::CornerSpeed corners(route);
    if (corners.limits.size() != route.points.size())
        broken("corner limits that do not match the points");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvik;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    GPXRoute::Parsed parsed;
    try {
        parsed = GPXRoute::parse(bytes);
    } catch (const GPXRoute::Problem&) {
        // fallback: a refused input is an answer here, not a fault.
        return 0;
    }
    try {
        checkCourse(GPXRoute::route(parsed.fixes, "gpx-000000000000", parsed.name.value_or("Fuzz")));
    } catch (const GPXRoute::Problem&) {
        // fallback: a refusal is a right answer to fuzzed input.
    }
    return 0;
}
