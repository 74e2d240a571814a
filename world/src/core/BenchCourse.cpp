#include "core/BenchCourse.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>
#include "core/PassTimer.h"
#include "core/World.h"
#include "core/base/Env.h"
#include "core/base/Fault.h"
#include "course/CourseData.h"
#include "course/Scenery.h"
#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/Device.h"
#include "gpu/QuerySet.h"
#include "gpu/Texture.h"
#include "terrain/base/MeshPrimitives.h"

namespace vw::bench {

// The course's far field, as the course files carry one: land in 100 m cells reaching 4 km beyond
// the route's box, a third of it forest, with roads and hamlets, where the app draws a course's far
// land (WorldSwitches::farLand), so the bench measures what a ride draws. VW_BENCH_FAR_CELL=<metres>
// stands the course in 20 km of such land in cells of that size on any device (a heavier case);
// VW_BENCH_FAR_CELL=0 leaves the far field out.
std::optional<farfield::FarFieldData> benchFarField(const route::RouteInput &route, bool drawn) {
    const auto v = env::number("VW_BENCH_FAR_CELL");
    float cell = 100;
    bool square = false;
    if (!v && !drawn) return std::nullopt;
    if (v) {
        cell = float(*v);
        if (!(cell >= 10)) return std::nullopt;
        square = true;
    }
    if (route.points.empty()) return std::nullopt;
    farfield::FarFieldData d;
    d.anchor[0] = route.points[0].lat, d.anchor[1] = route.points[0].lon;
    float x0 = -10000, z0 = -10000, x1 = 10000, z1 = 10000;
    if (!square) {
        x0 = z0 = 3.4028235e38f;
        x1 = z1 = -3.4028235e38f;
        for (const auto &p : route.points) {
            const auto m = localMetres(p.lat, p.lon, d.anchor[0], d.anchor[1]);
            const float x = float(m[0]), z = float(m[1]);
            x0 = std::min(x0, x), x1 = std::max(x1, x), z0 = std::min(z0, z), z1 = std::max(z1, z);
        }
        const float reach = 4000;
        x0 = std::floor((x0 - reach) / cell) * cell, z0 = std::floor((z0 - reach) / cell) * cell;
        x1 += reach, z1 += reach;
    }
    d.cell = cell;
    d.columns = uint32_t(std::ceil((x1 - x0) / cell)) + 1;
    d.rows = uint32_t(std::ceil((z1 - z0) / cell)) + 1;
    d.origin = {x0, z0};
    for (uint32_t r = 0; r < d.rows; ++r)
        for (uint32_t c = 0; c < d.columns; ++c) {
            const float x = d.origin[0] + cell * float(c), z = d.origin[1] + cell * float(r);
            d.heights.push_back(350 + 300 * mesh::fbm(4, 5, x * 0.0004f, z * 0.0004f));
        }
    d.coverSplit = 2;
    for (uint32_t r = 0; r < (d.rows - 1) * 2; ++r)
        for (uint32_t c = 0; c < (d.columns - 1) * 2; ++c) {
            const float n = mesh::fbm(3, 9, (d.origin[0] + cell / 2 * float(c)) * 0.001f, (d.origin[1] + cell / 2 * float(r)) * 0.001f);
            d.cover.push_back(n > 0.6f ? 8 : n > 0.45f ? 3
                                                       : 1);
        }
    const float w = x1 - x0, h = z1 - z0;
    for (int i = 0; i < 6; ++i)
        d.roads.push_back({{{x0, z0 + h * (0.2f + 0.12f * float(i))}, {x1, z0 + h * (0.25f + 0.12f * float(i))}}, 6});
    // Hamlets of a dozen houses each.
    for (uint32_t i = 0; i < 24; ++i) {
        const float hx = x0 + w * (0.1f + 0.8f * mesh::hash01(11, int32_t(i), 1)), hz = z0 + h * (0.1f + 0.8f * mesh::hash01(11, int32_t(i), 2));
        for (uint32_t j = 0; j < 12; ++j) {
            farfield::Block b;
            b.centre = {hx + 120 * (mesh::hash01(12, int32_t(i), int32_t(j)) - 0.5f), hz + 120 * (mesh::hash01(13, int32_t(i), int32_t(j)) - 0.5f)};
            b.heading = 6.2831853f * mesh::hash01(14, int32_t(i), int32_t(j));
            b.halfLength = 6, b.halfWidth = 4, b.height = 6, b.top = 9, b.flag = j % 3 != 0;
            d.blocks.push_back(b);
        }
    }
    return d;
}

std::vector<uint8_t> bytesOf(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The number after `key` in a route file's text from `at` on, or none.
std::optional<double> numberAfter(const std::string &text, size_t at, std::string_view key) {
    const size_t k = text.find(key, at);
    if (k == std::string::npos) return std::nullopt;
    double v = 0;
    const char *first = text.data() + k + key.size();
    const auto [ptr, ec] = std::from_chars(first, text.data() + text.size(), v);
    if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// VW_BENCH_COURSE=<route .json>: its points ("lat", "lon", "ele" in that order, "loop") and the
// scenery and places beside it (<id>.scenery, <id>.places) from VW_BENCH_COURSE_FILES, else the
// world's generated course folder of this build (../courses from the bench program).
std::variant<std::monostate, BenchCourse, std::string> benchCourse() {
    namespace fs = std::filesystem;
    const auto path = env::text("VW_BENCH_COURSE");
    if (!path) return std::monostate {};
    const std::vector<uint8_t> bytes = bytesOf(*path);
    const std::string text(bytes.begin(), bytes.end());
    BenchCourse c;
    c.route.isLoop = text.find("\"loop\":true") != std::string::npos;
    for (size_t at = text.find("\"lat\":"); at != std::string::npos; at = text.find("\"lat\":", at + 1)) {
        const auto lat = numberAfter(text, at, "\"lat\":"), lon = numberAfter(text, at, "\"lon\":"), ele = numberAfter(text, at, "\"ele\":");
        if (lat && lon && ele) c.route.points.push_back({*lat, *lon, *ele});
    }
    if (c.route.points.size() < 2) return "course " + *path + ": no route points";
    const std::string id = fs::path(*path).stem().string();
    c.name = id;
    std::error_code ec;
    fs::path files = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "courses";
    if (const auto dir = env::text("VW_BENCH_COURSE_FILES")) files = *dir;
    const std::vector<uint8_t> scenery = bytesOf(files / (id + ".scenery")), places = bytesOf(files / (id + ".places"));
    // VW_BENCH_COURSE_FAR: the course's own far field (<id>.farfield), as the app draws it, in
    // place of the made-up land of the course's shape.
    const std::vector<uint8_t> land =
        env::flag("VW_BENCH_COURSE_FAR") ? bytesOf(files / (id + ".farfield")) : std::vector<uint8_t> {};
    // The course's skyline, as the app draws it over the sky: from the files folder, else the
    // shipped courses' folder beside the routes' (resources/Courses for resources/Routes).
    std::vector<uint8_t> skyline = bytesOf(files / (id + ".skyline"));
    if (skyline.empty()) skyline = bytesOf(fs::path(*path).parent_path().parent_path() / "Courses" / (id + ".skyline"));
    if (scenery.empty()) return c; // a bare course
    auto read = course::read(scenery.data(), scenery.size(), land.empty() ? nullptr : land.data(), land.size(),
                             skyline.empty() ? nullptr : skyline.data(), skyline.size(), places.data(), places.size());
    if (auto *e = std::get_if<std::string>(&read)) return "course " + id + ": " + *e;
    c.data = std::get<std::shared_ptr<const course::CourseData>>(read);
    return c;
}

} // namespace vw::bench
