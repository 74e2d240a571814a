// Times a world's start through the C interface, offscreen: create, the first finished frame,
// the gear maps switched on until the painted frame is out, and destroy.
// world_startup_bench [--gradual] [--course ROUTE.json COURSES] [width height [tier [appearance [ready]]]];
// --gradual starts the world gradually (VW_LAYER_GRADUAL_START), as the app's ride does, and
// adds when every pass had joined.
// XDG_CACHE_HOME decides which caches it finds. Without --course it rides the benchmark's loop;
// with it, the route file (its "loop" and points of "lat", "lon", "ele") and the course files
// named after it in COURSES (<id>.scenery, .farfield, .skyline, .places), as the app does.
// With "ready" it stops once the first frame is recorded, leaving the frame undrawn.
// VW_LOAD_TRACE=1 adds the build's phases on standard error.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/Bench.h"
#include "core/World.h"
#include "core/base/Env.h"
#include "ffi/Handles.h"
#include "gpu/Device.h"
#include "render/Renderer.h"
#include "render/RiderPass.h"
#include "velmora_world.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// Renders until a frame newer than `after` is copied out; returns its sequence, 0 on failure.
uint64_t nextFrame(VwWorld *world, uint64_t after, std::vector<uint8_t> &pixels, uint32_t width, double distance) {
    VwFrameInfo info {};
    for (int i = 0; i < 1000; ++i) {
        // A frame finished since the last render is taken before the next, as the app's host does.
        const int32_t ready = vw_world_frame_copy(world, after, pixels.data(), pixels.size(), size_t(width) * 4, &info);
        if (ready < 0) return 0;
        if (ready == 0) return info.sequence;
        VwRideState state {distance, 8, 85, 200, 0};
        vw_world_update(world, &state, 1.0f / 60);
        // And one that finishes while the render waits for the ring, before the next is recorded;
        // a wait that runs out leaves the render to the next round, as the app's host does.
        const int32_t awaited = vw_world_await_frame(world);
        if (awaited < 0) return 0;
        if (awaited == 1) continue;
        if (awaited == 2) {
            const int32_t shown = vw_world_frame_copy(world, after, pixels.data(), pixels.size(), size_t(width) * 4, &info);
            if (shown < 0) return 0;
            if (shown == 0) return info.sequence;
        }
        if (vw_world_render(world) < 0) return 0;
        const int32_t got = vw_world_frame_copy(world, after, pixels.data(), pixels.size(), size_t(width) * 4, &info);
        if (got < 0) return 0;
        if (got == 0) return info.sequence;
    }
    return 0;
}

std::vector<uint8_t> fileBytes(const std::filesystem::path &path) {
    std::ifstream f(path, std::ios::binary);
    return f ? std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {}) : std::vector<uint8_t>();
}

// The points of a route file, read by their keys; the order of keys inside a point is fixed.
bool readRoute(const std::string &text, std::vector<VwRoutePoint> &points, bool &loop) {
    loop = text.find("\"loop\":true") != std::string::npos;
    for (size_t at = text.find("\"lat\":"); at != std::string::npos; at = text.find("\"lat\":", at + 1)) {
        VwRoutePoint p {};
        if (std::sscanf(text.c_str() + at, "\"lat\":%lf,\"lon\":%lf,\"ele\":%lf", &p.lat, &p.lon, &p.ele) == 3)
            points.push_back(p);
    }
    return points.size() >= 2;
}

} // namespace

int main(int argc, char **argv) {
    std::vector<VwRoutePoint> points;
    bool loop = true;
    VwCourse *course = nullptr;
    bool gradual = false;
    if (argc > 1 && std::strcmp(argv[1], "--gradual") == 0) {
        gradual = true;
        --argc;
        ++argv;
    }
    if (argc > 3 && std::strcmp(argv[1], "--course") == 0) {
        const std::filesystem::path routeFile = argv[2], dir = argv[3];
        const auto routeBytes = fileBytes(routeFile);
        if (!readRoute(std::string(routeBytes.begin(), routeBytes.end()), points, loop)) {
            std::fprintf(stderr, "no route in %s\n", argv[2]);
            return 1;
        }
        const std::string id = routeFile.stem().string();
        const auto scenery = fileBytes(dir / (id + ".scenery")), far = fileBytes(dir / (id + ".farfield"));
        const auto skyline = fileBytes(dir / (id + ".skyline")), places = fileBytes(dir / (id + ".places"));
        // Read before the clock starts, as the app reads a course while its page opens.
        course = vw_course_create(scenery.data(), scenery.size(), far.data(), far.size(), skyline.data(), skyline.size(),
                                  places.data(), places.size());
        if (!course) {
            std::fprintf(stderr, "course %s: %s\n", id.c_str(), vw_last_error());
            return 1;
        }
        std::printf("course %s: %zu points, %zu kB of course files\n", id.c_str(), points.size(),
                    (scenery.size() + far.size() + skyline.size() + places.size()) / 1024);
        argc -= 3;
        argv += 3;
    }
    const uint32_t width = argc > 2 ? uint32_t(std::atoi(argv[1])) : 1280, height = argc > 2 ? uint32_t(std::atoi(argv[2])) : 720;
    const uint32_t tier = argc > 3 ? uint32_t(std::atoi(argv[3])) : 0, appearance = argc > 4 ? uint32_t(std::atoi(argv[4])) : 0;
    // The benchmark's loop: about 12 km around, rolling by 160 m.
    for (int i = 0; i < 3000 && !course; ++i) {
        const double t = 2 * M_PI * i / 3000.0, r = 1900 + 350 * std::sin(3 * t) + 200 * std::sin(7 * t + 1);
        points.push_back({46 + r * std::sin(t) / 111000, 14 + r * std::cos(t) / 77000, 400 + 120 * std::sin(t) + 40 * std::sin(5 * t)});
    }
    const VwRoute route {points.data(), points.size(), loop ? 1 : 0, 0};
    const VwWorldStyle style {0x5f1bd6, 0x1c1d22, 0xe9e8e3, 1, 7, appearance, tier};
    const VwLayer layer {VW_LAYER_OFFSCREEN, gradual ? uint32_t(VW_LAYER_GRADUAL_START) : 0u, nullptr, 0};
    std::vector<uint8_t> pixels(size_t(width) * height * 4);

    const auto t0 = Clock::now();
    VwWorld *world = vw_world_create_metal_course(&layer, width, height, &route, &style, course);
    if (!world) {
        std::fprintf(stderr, "create failed: %s\n", vw_last_error());
        return 1;
    }
    const double created = msSince(t0);
    // Ready to draw: the first frame recorded and submitted. Drawing it is the device's frame cost.
    VwRideState state {500, 8, 85, 200, 0};
    vw_world_update(world, &state, 1.0f / 60);
    if (vw_world_render(world) < 0) {
        std::fprintf(stderr, "render failed: %s\n", vw_last_error());
        return 1;
    }
    const double ready = msSince(t0);
    // What the first frame needed made: each pipeline keeps its compiled code.
    uint32_t pipelines = 0;
    for (const auto &[label, count] : world->device->livePipelines()) pipelines += count;
    if (argc > 5 && std::string_view(argv[5]) == "ready") {
        std::printf("create %.0f ms, first frame recorded at %.0f ms, %u pipelines made\n", created, ready, pipelines);
        std::fflush(stdout);
        std::_Exit(0); // the frame in flight would take the device's time, not the start's
    }
    const uint64_t first = nextFrame(world, 0, pixels, width, 500);
    if (!first) {
        std::fprintf(stderr, "no first frame: %s\n", vw_last_error());
        return 1;
    }
    std::printf("create %.0f ms, first frame recorded at %.0f ms, out at %.0f ms, %u pipelines made\n", created, ready,
                msSince(t0), pipelines);
    if (gradual) {
        // Frames until every pass has joined, then the first whole frame out.
        int frames = 0;
        uint64_t last = first;
        while (vw_world_start_passes_left(world) > 0 && frames < 10000) {
            last = nextFrame(world, last, pixels, width, 500);
            if (!last) {
                std::fprintf(stderr, "no frame: %s\n", vw_last_error());
                return 1;
            }
            ++frames;
        }
        last = nextFrame(world, last, pixels, width, 500);
        std::printf("every pass in at %.0f ms, after %d more frames\n", msSince(t0), frames + 1);
    }

    // The render calls' own cost without the maps, to tell it from what the maps add.
    double plainLongest = 0;
    for (int i = 0; i < 16; ++i) {
        const auto f0 = Clock::now();
        vw_world_update(world, &state, 1.0f / 60);
        if (vw_world_render(world) < 0) {
            std::fprintf(stderr, "render failed: %s\n", vw_last_error());
            return 1;
        }
        plainLongest = std::max(plainLongest, msSince(f0));
    }
    const auto g0 = Clock::now();
    if (vw_world_set_gear_textures(world, true) != 0) {
        std::fprintf(stderr, "gear maps: %s\n", vw_last_error());
        return 1;
    }
    const double call = msSince(g0);
    // Frames go on while the maps are built; the longest render call says what the render
    // thread felt.
    double longest = 0;
    int frames = 0;
    while (!world->world->drawing().riderPass()->painted()) {
        const auto f0 = Clock::now();
        vw_world_update(world, &state, 1.0f / 60);
        if (vw_world_render(world) < 0) {
            std::fprintf(stderr, "render failed: %s\n", vw_last_error());
            return 1;
        }
        longest = std::max(longest, msSince(f0));
        if (++frames > 100000) {
            std::fprintf(stderr, "the gear maps never arrived\n");
            return 1;
        }
    }
    std::printf("gear maps: call %.0f ms, in place after %.0f ms and %d frames, longest render meanwhile %.0f ms "
                "(%.0f ms in 16 frames before)\n",
                call, msSince(g0), frames, longest, plainLongest);
    nextFrame(world, 0, pixels, width, 500);
    // What the ride holds once everything is in.
    if (vw::env::flag("VW_LOAD_MEM")) vw::bench::traceLoadMemory("riding, gear maps in");

    const auto d0 = Clock::now();
    vw_world_destroy(world);
    std::printf("destroy %.0f ms\n", msSince(d0));
    vw_course_destroy(course);
    return 0;
}
