// The course hot paths: GPX import of a 400 km track, climb detection, corner limits and the
// position lookup over a 40 001-point course, and reading a course file of that size.
#include "ride/courses/ClimbDetector.h"
#include "ride/courses/CornerSpeed.h"
#include "ride/courses/GPXRoute.h"
#include "ride/courses/Route.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace tarvik;

namespace {

// Relies on the shortest form of to_chars: it prints the fewest digits that read back as the same
// double, whatever the locale. That form is at most 24 characters, so the 32-byte buffer always
// holds it and the error code needs no check. No terminator is written, hence the append by
// pointer range.
void appendNumber(std::string& out, double value)
{
    char buffer[32];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// A 399.9 km recording, a point every 5 m, winding over rolling hills with a few long climbs.
const std::string& longTrack()
{
    // Built on the first call and kept for the process. Callers fetch it before their timed loop,
    // so writing the XML is not part of the measurement.
    static const std::string text = [] {
        std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"bench\" "
                          "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><name>Long day</name><trkseg>\n";
        constexpr double step = 5;
        // 79,980 steps of 5 m make 399,900 m; the loop includes both ends and so writes 79,981
        // points.
        constexpr int count = 79980;
        double lat = 45.0;
        double lon = 7.0;
        for (int i = 0; i <= count; ++i) {
            const double d = step * i;
            // Radians from north, never beyond 0.9 either way. The cosine therefore stays
            // positive, latitude grows with every point and the track cannot cross itself.
            const double heading = 0.6 * std::sin(d / 9000) + 0.3 * std::sin(d / 1700);
            lat += step * std::cos(heading) / 111195.0;
            // A degree of longitude shrinks with the cosine of the latitude, so the same metres
            // make more degrees further north. It uses the latitude just advanced on the line
            // above.
            lon += step * std::sin(heading) / (111195.0 * std::cos(lat * std::numbers::pi / 180));
            const double ele = 600 + 250 * std::sin(d / 23000) + 40 * std::sin(d / 2100) + 8 * std::sin(d / 310);
            out += "<trkpt lat=\"";
            appendNumber(out, lat);
            out += "\" lon=\"";
            appendNumber(out, lon);
            out += "\"><ele>";
            // Rounded to a tenth of a metre before printing: 612.3456 becomes 6123 and then 612.3,
            // which keeps the text short.
            appendNumber(out, std::round(ele * 10) / 10);
            out += "</ele></trkpt>\n";
        }
        out += "</trkseg></trk></gpx>\n";
        return out;
    }();
    return text;
}

// 40 001 points 10 m apart along the same kind of road: the size of the longest imported course.
const Route& longCourse()
{
    static const Route route = [] {
        std::vector<double> dist, lat, lon, alt;
        double la = 45.0;
        double lo = 7.0;
        for (int k = 0; k <= 40000; ++k) {
            const double d = 10.0 * k;
            const double heading = 0.6 * std::sin(d / 9000) + 0.3 * std::sin(d / 1700);
            // The first point stays at the start coordinates, so distance 0 and 45.0, 7.0 belong
            // together; each later point moves 10 m from the one before.
            if (k > 0) {
                la += 10 * std::cos(heading) / 111195.0;
                lo += 10 * std::sin(heading) / (111195.0 * std::cos(la * std::numbers::pi / 180));
            }
            dist.push_back(d);
            lat.push_back(la);
            lon.push_back(lo);
            alt.push_back(600 + 400 * std::sin(d / 23000) + 60 * std::sin(d / 2100) + 8 * std::sin(d / 310));
        }
        return GPXRoute::build(dist, lat, lon, alt, "gpx-0123456789ab", "Long day", false, 11);
    }();
    return route;
}

void BM_GPXImport400km(benchmark::State& state)
{
    const std::string& text = longTrack();
    for (auto _ : state) {
        // Both halves of the import are timed, reading the fixes out of the XML and making a route
        // of them; the byte rate below covers the two together.
        const auto parsed = GPXRoute::parse(text);
        Route route = GPXRoute::route(parsed.fixes, "gpx-0123456789ab", "Long day");
        benchmark::DoNotOptimize(route);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_GPXImport400km)->Unit(benchmark::kMillisecond);

void BM_ClimbDetection40001(benchmark::State& state)
{
    const Route& route = longCourse();
    for (auto _ : state) {
        auto climbs = ClimbDetector::climbs(route);
        benchmark::DoNotOptimize(climbs);
    }
    // Runs the detection once more after the loop has ended, so counting the climbs adds nothing
    // to the time.
    state.counters["climbs"] = static_cast<double>(ClimbDetector::climbs(route).size());
    state.counters["points"] = static_cast<double>(route.points.size());
}
BENCHMARK(BM_ClimbDetection40001)->Unit(benchmark::kMillisecond);

void BM_CornerSpeed40001(benchmark::State& state)
{
    const Route& route = longCourse();
    for (auto _ : state) {
        // Constructed anew in each pass because the work on the whole route is what is timed;
        // BM_CornerLimitLookup builds its object once and times only the question.
        CornerSpeed corners(route);
        benchmark::DoNotOptimize(corners);
    }
}
BENCHMARK(BM_CornerSpeed40001)->Unit(benchmark::kMillisecond);

// The route advance asks this ten times a second for two riders.
void BM_CornerLimitLookup(benchmark::State& state)
{
    const CornerSpeed corners(longCourse());
    double distance = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(corners.limitMPS(distance));
        // 7.3 m does not divide the 10 m spacing, so the lookups fall at changing places between
        // points. After 54,795 steps the distance is 400,003.5 and starts again from 0.
        distance += 7.3;
        if (distance > 400000)
            distance = 0;
    }
}
BENCHMARK(BM_CornerLimitLookup);

void BM_RoutePosition(benchmark::State& state)
{
    const Route& route = longCourse();
    double distance = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(route.position(distance, true));
        distance += 7.3;
        if (distance > 400000)
            distance = 0;
    }
}
BENCHMARK(BM_RoutePosition);

void BM_CourseFileRead40001(benchmark::State& state)
{
    // Encoded once ahead of the loop, so only decoding is timed, on text the program wrote itself.
    const std::string text = longCourse().encode();
    for (auto _ : state) {
        Route route = Route::decode(text);
        benchmark::DoNotOptimize(route);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CourseFileRead40001)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
