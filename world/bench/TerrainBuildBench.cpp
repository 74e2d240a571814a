// Times the terrain build of a course on 1, 2 and 8 workers: the built-in test course (an
// out-and-back with a hairpin), the same course in a far field of 20 km of land at 30 and 60 m,
// and every route file named on the command line.
// terrain_build_bench [--courses DIR] [--far] [--workers 1,8] [--runs N] [--scenery-only] [route.json ...];
// a route file holds "loop" and points of "lat", "lon", "ele". With --courses, a route whose
// <id>.scenery (and <id>.places) lies in DIR is timed again with its scenery, with --far also in
// its <id>.farfield as the world builds it; --scenery-only times only the named routes with their scenery.
// Per course it prints the best time of each worker count, the digests of the surface grid, the
// mesh and the cover map (equal digests are the same bytes), and the stages of the best runs.
// Then the result kept in a cache folder of its own and read back: the file's size, the copy the
// build's caller waits for, the digest and write after it, and the read back on the last workers.
// VW_TEX_TRACE=1 adds the cover map's time of every build on standard error.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/base/Look.h"
#include "course/CourseData.h"
#include "course/Scenery.h"
#include "course/FarField.h"
#include "gpu/ScopedCacheDir.h"
#include "route/Route.h"
#include "terrain/base/MeshPrimitives.h"
#include "terrain/BuildParts.h"
#include "terrain/TerrainCache.h"
#include "terrain/base/CoverMap.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<unsigned> gWorkers {1, 2, 8};
int gRuns = 3;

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

// A made-up scenery over the test course: forest west of the road, meadow by it, crops east,
// 2000 trees along its west side and a village of 40 houses halfway.
vw::scenery::SceneryData testScenery(double lat0, double lon0) {
    vw::scenery::SceneryData d;
    d.anchor[0] = lat0, d.anchor[1] = lon0;
    d.origin = {-600, -3600};
    d.cell = 6, d.columns = 200, d.rows = 700, d.tile = 50;
    for (uint32_t tr = 0; tr < 14; ++tr)
        for (uint32_t tc = 0; tc < 4; ++tc) d.tiles[{tc, tr}] = uint64_t(tr * 4 + tc) * 2500;
    d.cover.resize(56 * 2500);
    d.heights.assign(56 * 2500, 0);
    for (uint32_t r = 0; r < d.rows; ++r)
        for (uint32_t c = 0; c < d.columns; ++c) {
            const float x = d.origin[0] + 6.0f * float(c);
            d.cover[*d.slot(c, r)] = x < -60 ? 8 : x < 60 ? 6 : (r / 40) % 2 ? 3 : 13;
        }
    for (int i = 0; i < 2000; ++i) d.trees.push_back({{-25.0f - float(i % 5) * 4, -3.0f * float(i / 5) * 5 / 2}, 18, 4, uint8_t(i % 3 == 0)});
    for (int i = 0; i < 40; ++i) {
        vw::scenery::Building h;
        const float x = 20.0f + 14 * float(i % 4), z = -1300.0f - 16 * float(i / 4);
        h.centre = {x, z};
        h.halfLength = 5, h.halfWidth = 4;
        h.footprint = {{x - 5, z - 4}, {x + 5, z - 4}, {x + 5, z + 4}, {x - 5, z + 4}};
        d.buildings.push_back(h);
    }
    return d;
}

std::vector<uint8_t> readBytes(const std::string &path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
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

// FNV-1a over bytes: the same digest is the same bytes.
struct Digest {
    uint64_t h = 0xcbf29ce484222325ull;
    void eat(const void *p, size_t n) {
        for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<const uint8_t *>(p)[i]) * 0x100000001b3ull;
    }
    template <class T> Digest &of(const std::vector<T> &v) {
        eat(v.data(), v.size() * sizeof(T));
        return *this;
    }
};

// The cover map's page index and texels.
uint64_t digest(const vw::cover::CoverMap &m) { return Digest {}.of(m.cells).of(m.pages).h; }

// Every field of the surface grid's vertices (the proximity, heights, settling and light).
uint64_t gridDigest(const vw::terrain::grid::Grid &g) { return Digest {}.of(g.vertices).h; }

// The near mesh's vertices and the far land's.
uint64_t meshDigest(const vw::terrain::Parts &p) { return Digest {}.of(p.vertices).of(p.farMesh.vertices).h; }

void time(const char *name, const vw::route::RouteInput &in, const vw::scenery::SceneryData *sceneryData = nullptr,
          const vw::farfield::FarFieldData *farData = nullptr) {
    std::optional<vw::scenery::Scenery> placed;
    std::vector<vw::route::Ring> rings;
    if (sceneryData) {
        placed.emplace(*sceneryData, in.points[0].lat, in.points[0].lon);
        for (const auto &ring : placed->rings()) rings.push_back({ring.centre[0], ring.centre[1], ring.radius});
    }
    auto prepared = vw::route::Route::prepareRound(in, rings);
    if (auto *e = std::get_if<vw::route::RouteError>(&prepared)) {
        std::printf("%-32s refused: %s\n", name, e->message);
        return;
    }
    const vw::route::Route &route = std::get<vw::route::Route>(prepared);
    vw::terrain::Params params;
    params.look = vw::look::Look::builtIn(false);
    if (placed) params.scenery = &*placed;
    std::optional<vw::farfield::FarField> placedFar;
    if (farData) placedFar.emplace(*farData, in.points[0].lat, in.points[0].lon);
    std::printf("%-40s %7.1f km", name, route.length / 1000.0);
    std::map<int, size_t> byKind; // mesh vertices by source kind
    // Per worker count, the stages of its best run.
    std::vector<std::pair<unsigned, std::vector<vw::terrain::StageTime>>> stages;
    std::string digests;
    for (unsigned workers : gWorkers) {
        double best = 1e30;
        size_t stored = 0, ground = 0, far = 0, farChunks = 0, cover = 0;
        uint64_t coverDigest = 0;
        std::vector<vw::terrain::StageTime> bestStages;
        for (int run = 0; run < gRuns; ++run) {
            std::vector<vw::terrain::StageTime> laps;
            params.stageTimes = &laps;
            const auto t0 = Clock::now();
            const vw::terrain::Parts parts = vw::terrain::buildParts(route, params, placedFar ? &*placedFar : nullptr, workers);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            if (ms < best) best = ms, bestStages = laps;
            char line[160];
            std::snprintf(line, sizeof line, "\n    %2u workers: grid digest %016llx, mesh digest %016llx", workers,
                          static_cast<unsigned long long>(gridDigest(parts.grid)),
                          static_cast<unsigned long long>(meshDigest(parts)));
            if (run == 0) digests += line;
            stored = parts.grid.vertices.size();
            ground = parts.vertices.size();
            far = parts.farMesh.vertices.size();
            farChunks = parts.farMesh.chunks.size();
            cover = parts.coverMap ? parts.coverMap->pages.size() : 0;
            coverDigest = parts.coverMap ? digest(*parts.coverMap) : 0;
            byKind.clear();
            for (size_t i = 0; i < parts.sources.size(); ++i) {
                const size_t end = i + 1 < parts.sources.size() ? parts.sources[i + 1].firstVertex : parts.vertices.size();
                byKind[parts.sources[i].kind] += end - parts.sources[i].firstVertex;
            }
        }
        std::printf("  %u: %8.1f ms", workers, best);
        if (workers == 8) std::printf("  (%zu grid, %zu mesh vertices)", stored, ground);
        if (workers == 8 && farData) std::printf(" far mesh %zu triangles in %zu chunks", far / 3, farChunks);
        if (cover) std::printf(" cover map %zu texels, digest %016llx", cover, static_cast<unsigned long long>(coverDigest));
        stages.push_back({workers, std::move(bestStages)});
    }
    // The same result kept in a cache folder of its own and read back, as a second start does.
    if (const auto key = vw::terrain::TerrainCache::key(route, params, placedFar ? &*placedFar : nullptr)) {
        params.stageTimes = nullptr;
        const unsigned workers = gWorkers.back();
        vw::gpu::testing::ScopedCacheDir cache;
        const vw::terrain::Parts parts = vw::terrain::buildParts(route, params, placedFar ? &*placedFar : nullptr, workers);
        const auto t0 = Clock::now();
        vw::terrain::TerrainCache::store(*key, parts, workers);
        const auto t1 = Clock::now();
        double load = 1e30;
        bool loaded = true;
        for (int run = 0; run < gRuns; ++run) {
            const auto t = Clock::now();
            loaded = loaded && vw::terrain::TerrainCache::load(*key, route.points.size()).has_value();
            load = std::min(load, std::chrono::duration<double, std::milli>(Clock::now() - t).count());
        }
        std::error_code ec;
        const auto bytes = std::filesystem::file_size(vw::terrain::TerrainCache::fileOf(*key), ec);
        auto ms = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
        std::printf("\n    cache: %.1f MB file, %.1f ms digest and write on the build's path, %.1f ms %s",
                    ec ? 0.0 : double(bytes) / 1e6, ms(t0, t1), load, loaded ? "read back" : "read back FAILED");
    }
    std::printf("%s", digests.c_str());
    std::printf("\n    vertices by source kind:");
    for (const auto &[kind, count] : byKind)
        if (count) std::printf(" %d: %zu", kind, count);
    std::printf("\n    stages of the best run, ms:");
    for (size_t s = 0; !stages.empty() && s < stages[0].second.size(); ++s) {
        std::printf("\n      %-26s", stages[0].second[s].name);
        for (const auto &[workers, laps] : stages)
            if (s < laps.size()) std::printf("  %2u: %7.1f", workers, laps[s].ms);
    }
    std::printf("\n");
}

// The course's scenery with its places (and with `far` its far field) from DIR, when its files
// are there and read.
std::shared_ptr<const vw::course::CourseData> courseOf(const std::string &dir, const std::string &id, bool far) {
    const std::vector<uint8_t> scenery = readBytes(dir + "/" + id + ".scenery");
    if (scenery.empty()) return nullptr;
    const std::vector<uint8_t> places = readBytes(dir + "/" + id + ".places");
    const std::vector<uint8_t> land = far ? readBytes(dir + "/" + id + ".farfield") : std::vector<uint8_t> {};
    auto read = vw::course::read(scenery.data(), scenery.size(), land.empty() ? nullptr : land.data(), land.size(), nullptr,
                                 0, places.data(), places.size());
    if (auto *e = std::get_if<std::string>(&read)) {
        std::fprintf(stderr, "%s: %s\n", id.c_str(), e->c_str());
        return nullptr;
    }
    return std::get<std::shared_ptr<const vw::course::CourseData>>(read);
}

} // namespace

int main(int argc, char **argv) {
    std::string courses;
    std::vector<std::string> routes;
    bool far = false, builtIn = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--courses") == 0 && i + 1 < argc) courses = argv[++i];
        else if (std::strcmp(argv[i], "--far") == 0) far = true;
        else if (std::strcmp(argv[i], "--scenery-only") == 0) builtIn = false;
        else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) gRuns = std::max(std::atoi(argv[++i]), 1);
        else if (std::strcmp(argv[i], "--workers") == 0 && i + 1 < argc) {
            gWorkers.clear();
            for (const char *p = argv[++i]; *p;) {
                const int n = std::atoi(p);
                if (n >= 1 && n <= 16) gWorkers.push_back(unsigned(n));
                while (*p && *p != ',') ++p;
                if (*p) ++p;
            }
            if (gWorkers.empty()) gWorkers = {8};
        } else routes.push_back(argv[i]);
    }
    if (builtIn) time("test course", testCourse());
    if (builtIn) {
        const vw::route::RouteInput test = testCourse();
        const vw::scenery::SceneryData data = testScenery(test.points[0].lat, test.points[0].lon);
        time("test course with scenery", test, &data);
        // The same with its ground painted: streets in the cover map, sun shadows baked.
        vw::scenery::SceneryData painted = data;
        painted.streetMode = 2;
        painted.shadows = 1;
        painted.streets.push_back({{{20, -1280}, {80, -1300}, {200, -1340}}, 5, false, 0});
        time("test course with painted scenery", test, &painted);
    }
    for (float cell : {30.0f, 60.0f}) {
        if (!builtIn) break;
        const vw::farfield::FarFieldData land = farLand(20000, cell);
        const std::string name = "test course, far field " + std::to_string(int(cell)) + " m";
        time(name.c_str(), testCourse(), nullptr, &land);
    }
    if (!courses.empty() && builtIn) routes.insert(routes.begin(), courses + "/vw-test-course.json");
    for (const std::string &path : routes) {
        vw::route::RouteInput in;
        if (!readRoute(path.c_str(), &in)) {
            std::fprintf(stderr, "%s: no route\n", path.c_str());
            return 1;
        }
        const size_t slash = path.rfind('/');
        const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
        if (builtIn || courses.empty()) time(file.c_str(), in);
        if (courses.empty()) continue;
        const std::string id = file.substr(0, file.rfind('.'));
        if (const auto course = courseOf(courses, id, far); course && course->scenery)
            time((file + (course->farField ? " + scenery + far field" : " + scenery")).c_str(), in, &*course->scenery,
                 course->farField ? &*course->farField : nullptr);
    }
    return 0;
}
