// Times the terrain build of a course on 1, 2 and 8 workers: the built-in test course (an
// out-and-back with a hairpin), the same course in a far field of 20 km of land at 30 m, and
// every route file named on the command line.
// terrain_build_bench [route.json ...]; a route file holds "loop" and points of "lat", "lon", "ele".
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/base/Look.h"
#include "course/FarField.h"
#include "route/Route.h"
#include "terrain/base/MeshPrimitives.h"
#include "terrain/BuildParts.h"

namespace {

using Clock = std::chrono::steady_clock;

// The points of a route file, read by their keys; the order of keys inside a point is fixed.
bool readRoute(const char *path, vw::route::RouteInput *in) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    in->isLoop = text.find("\"loop\":true") != std::string::npos;
    for (size_t at = text.find("\"lat\":"); at != std::string::npos; at = text.find("\"lat\":", at + 1)) {
        vw::route::RoutePoint p;
        if (std::sscanf(text.c_str() + at, "\"lat\":%lf,\"lon\":%lf,\"ele\":%lf", &p.lat, &p.lon, &p.ele) == 3) in->points.push_back(p);
    }
    return in->points.size() >= 2;
}

vw::route::RouteInput testCourse() {
    // 3 km out with a climb, a hairpin, and back 40 m beside the way out, 12 m higher.
    vw::route::RouteInput in;
    for (int i = 0; i <= 300; ++i)
        in.points.push_back({46 + i * 10 / 111194.9, 14 + 30 * std::sin(i * 0.02) / 77000.0, 300 + i * 0.04});
    for (int i = 300; i >= 0; --i)
        in.points.push_back({46 + i * 10 / 111194.9, 14 + (40 + 30 * std::sin(i * 0.02)) / 77000.0, 312 + (300 - i) * 0.04});
    in.isLoop = false;
    return in;
}

// Rolling land of `cell` metres around the test course's start, a third of it forest, with a
// village of blocks and a few roads.
vw::farfield::FarFieldData farLand(float extent, float cell) {
    vw::farfield::FarFieldData d;
    d.anchor[0] = 46, d.anchor[1] = 14;
    d.cell = cell;
    d.columns = d.rows = uint32_t(extent / cell) + 1;
    d.origin = {-extent / 2, -extent / 2};
    for (uint32_t r = 0; r < d.rows; ++r)
        for (uint32_t c = 0; c < d.columns; ++c) {
            const float x = d.origin[0] + cell * float(c), z = d.origin[1] + cell * float(r);
            d.heights.push_back(300 + 250 * vw::mesh::fbm(4, 5, x * 0.0004f, z * 0.0004f));
        }
    d.coverSplit = 2;
    const uint32_t across = (d.columns - 1) * 2, down = (d.rows - 1) * 2;
    for (uint32_t r = 0; r < down; ++r)
        for (uint32_t c = 0; c < across; ++c) {
            const float x = d.origin[0] + cell / 2 * float(c), z = d.origin[1] + cell / 2 * float(r);
            const float n = vw::mesh::fbm(3, 9, x * 0.001f, z * 0.001f);
            d.cover.push_back(n > 0.6f ? 8 : n > 0.45f ? 3 : 1);
        }
    for (int i = 0; i < 400; ++i) {
        vw::farfield::Block b;
        b.centre = {2500 + 20.0f * float(i % 20), -3000 + 20.0f * float(i / 20)};
        b.halfLength = 6, b.halfWidth = 4, b.height = 6, b.top = 9, b.flag = i % 2 == 0;
        d.blocks.push_back(b);
    }
    for (int i = 0; i < 6; ++i)
        d.roads.push_back({{{-extent / 2, -6000.0f + 2000 * float(i)}, {extent / 2, -5000.0f + 2000 * float(i)}}, 6});
    return d;
}

void time(const char *name, const vw::route::RouteInput &in, const vw::farfield::FarFieldData *farData = nullptr) {
    auto prepared = vw::route::Route::prepareRound(in, {});
    if (auto *e = std::get_if<vw::route::RouteError>(&prepared)) {
        std::printf("%-32s refused: %s\n", name, e->message);
        return;
    }
    const vw::route::Route &route = std::get<vw::route::Route>(prepared);
    vw::terrain::Params params;
    params.look = vw::look::Look::builtIn(false);
    std::optional<vw::farfield::FarField> placed;
    if (farData) placed.emplace(*farData, in.points[0].lat, in.points[0].lon);
    std::printf("%-32s %7.1f km", name, route.length / 1000.0);
    for (unsigned workers : {1u, 2u, 8u}) {
        double best = 1e30;
        size_t stored = 0, ground = 0, far = 0, farChunks = 0;
        for (int run = 0; run < 3; ++run) {
            const auto t0 = Clock::now();
            const vw::terrain::Parts parts = vw::terrain::buildParts(route, params, placed ? &*placed : nullptr, workers);
            best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            stored = parts.grid.vertices.size();
            ground = parts.vertices.size();
            far = parts.farMesh.vertices.size();
            farChunks = parts.farMesh.chunks.size();
        }
        std::printf("  %u: %8.1f ms", workers, best);
        if (workers == 8) std::printf("  (%zu grid, %zu mesh vertices)", stored, ground);
        if (workers == 8 && farData) std::printf(" far mesh %zu triangles in %zu chunks", far / 3, farChunks);
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv) {
    time("test course", testCourse());
    for (float cell : {30.0f, 60.0f}) {
        const vw::farfield::FarFieldData land = farLand(20000, cell);
        const std::string name = "test course, far field " + std::to_string(int(cell)) + " m";
        time(name.c_str(), testCourse(), &land);
    }
    for (int i = 1; i < argc; ++i) {
        vw::route::RouteInput in;
        if (!readRoute(argv[i], &in)) {
            std::fprintf(stderr, "%s: no route\n", argv[i]);
            return 1;
        }
        const char *slash = std::strrchr(argv[i], '/');
        time(slash ? slash + 1 : argv[i], in);
    }
    return 0;
}
