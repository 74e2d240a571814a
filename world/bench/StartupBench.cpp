// Times a world's start through the C interface, offscreen: create, the first finished frame,
// the gear maps switched on until the painted frame is out, and destroy.
// world_startup_bench [width height [tier [appearance [ready]]]]; XDG_CACHE_HOME decides which caches
// it finds. With "ready" it stops once the first frame is recorded, leaving the frame undrawn.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/World.h"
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
    VwFrameInfo info{};
    for (int i = 0; i < 1000; ++i) {
        VwRideState state{distance, 8, 85, 200, 0};
        vw_world_update(world, &state, 1.0f / 60);
        if (vw_world_render(world) < 0) return 0;
        const int32_t got = vw_world_frame_copy(world, after, pixels.data(), pixels.size(), size_t(width) * 4, &info);
        if (got < 0) return 0;
        if (got == 0) return info.sequence;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    const uint32_t width = argc > 2 ? uint32_t(std::atoi(argv[1])) : 1280, height = argc > 2 ? uint32_t(std::atoi(argv[2])) : 720;
    const uint32_t tier = argc > 3 ? uint32_t(std::atoi(argv[3])) : 0, appearance = argc > 4 ? uint32_t(std::atoi(argv[4])) : 0;
    // The benchmark's loop: about 12 km around, rolling by 160 m.
    std::vector<VwRoutePoint> points;
    for (int i = 0; i < 3000; ++i) {
        const double t = 2 * M_PI * i / 3000.0, r = 1900 + 350 * std::sin(3 * t) + 200 * std::sin(7 * t + 1);
        points.push_back({46 + r * std::sin(t) / 111000, 14 + r * std::cos(t) / 77000, 400 + 120 * std::sin(t) + 40 * std::sin(5 * t)});
    }
    const VwRoute route{points.data(), points.size(), 1, 0};
    const VwWorldStyle style{0x5f1bd6, 0x1c1d22, 0xe9e8e3, 1, 7, appearance, tier};
    const VwLayer layer{VW_LAYER_OFFSCREEN, 0, nullptr, 0};
    std::vector<uint8_t> pixels(size_t(width) * height * 4);

    const auto t0 = Clock::now();
    VwWorld *world = vw_world_create_metal(&layer, width, height, &route, &style);
    if (!world) {
        std::fprintf(stderr, "create failed: %s\n", vw_last_error());
        return 1;
    }
    const double created = msSince(t0);
    // Ready to draw: the first frame recorded and submitted. Drawing it is the device's frame cost.
    VwRideState state{500, 8, 85, 200, 0};
    vw_world_update(world, &state, 1.0f / 60);
    if (vw_world_render(world) < 0) {
        std::fprintf(stderr, "render failed: %s\n", vw_last_error());
        return 1;
    }
    const double ready = msSince(t0);
    // What the first frame needed made: each pipeline keeps its compiled code.
    uint32_t pipelines = 0;
    for (const auto &[label, count] : world->world->device.livePipelines()) pipelines += count;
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
    while (!world->world->renderer->riderPass->painted()) {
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

    const auto d0 = Clock::now();
    vw_world_destroy(world);
    std::printf("destroy %.0f ms\n", msSince(d0));
    return 0;
}
