#include "core/base/Switches.h"

#include <algorithm>
#include <cstdlib>

#include "core/base/Env.h"
#include "core/base/Fault.h"

namespace vw::env {
namespace {

constexpr Switch kSwitches[] = {
    {"VW_AIR_BY_VERTEX", "per vertex on a CPU device", "any", "on or off: the surfaces' haze and the sky behind it per vertex or per fragment"},
    {"VW_BAKED_GROUND", "off on a CPU device", "any", "on or off: the ground painted with the baked sun shadows of houses, walls, hedges and trees"},
    {"VW_BENCH_AT", "the loop's start", "bench", "<metres>: the rider's distance before each camera's frames"},
    {"VW_BENCH_BUDGET_MS", "none", "bench", "<ms>: the frame budget handed to the governor in the auto row"},
    {"VW_BENCH_CAMERAS", "all four", "bench", "chase,side,...: only those camera rows"},
    {"VW_BENCH_CONFIGS", "every row", "bench", "full,minimal,...: only those quality rows"},
    {"VW_BENCH_COURSE", "the synthetic loop", "bench", "<route .json>: a shipped course's points, scenery and places"},
    {"VW_BENCH_COURSE_FAR", "unset", "bench", "set: the course's own far field, as the app draws it"},
    {"VW_BENCH_COURSE_FILES", "beside the route", "bench", "<folder>: where the course's scenery and places are"},
    {"VW_BENCH_CPU", "unset", "bench", "set: a column of each frame's CPU time"},
    {"VW_BENCH_DARK", "unset", "bench", "set: every row at dusk"},
    {"VW_BENCH_DRAWN", "unset", "bench", "set: the triangles each group draws from the row's camera"},
    {"VW_BENCH_FAR_CELL", "the device's far grain", "bench", "<metres>: the synthetic far field's cell (0 leaves it out)"},
    {"VW_BENCH_FRAMES", "none", "bench", "<folder>: each row's last frame as <config>-<camera>.ppm"},
    {"VW_BENCH_LEAST", "unset", "bench", "set: a line of each pass's least time over a row's frames"},
    {"VW_BENCH_PACE_MS", "none", "bench", "<ms>: frames paced at this interval, as a host ticks"},
    {"VW_BENCH_SCALE", "each row's own", "bench", "<0.25..1>: every row at that render scale"},
    {"VW_BENCH_SPOTS", "a whole lap", "bench", "<metres,...>: the course lap only at those spots"},
    {"VW_BENCH_TREES", "unset", "bench", "set: the tree instances drawn by level"},
    {"VW_BENCH_WORK", "unset", "bench", "set: the vertices shaded, triangles drawn and set up and fragments shaded a frame"},
    {"VW_BUILD_THREADS", "the processors, at most 16", "any", "<1..16>: the world build's workers"},
    {"VW_COURSE_FILES_DIR", "none", "tests", "<folder>: the shipped courses' files for the course tests"},
    {"VW_COURSE_ROUTES_DIR", "none", "tests", "<folder>: the shipped courses' routes for the course tests"},
    {"VW_CULL_BACKS", "on", "any", "off: the ground and riders draw the triangles facing away too (from the eye, and from the sun in the rider's shadow), to the same picture"},
    {"VW_ENCODED_DRAW", "on on a CPU device by day", "any", "on or off: the world pass and composite encode their own colours through UNORM views"},
    {"VW_FAR_LAND", "on", "any", "off: the land beyond the ground is left out"},
    {"VW_FINE_DETAIL", "plain on a CPU device", "any", "plain or fine: far signs' letters as plain boxes, or drawn"},
    {"VW_FINE_DETAIL_M", "where letters are under two pixels", "any", "<metres>: where the signs' plain level starts"},
    {"VW_FRAME_TRACE", "unset", "any", "set: frames per second, update, GPU and per-pass times on standard error every 5 s"},
    {"VW_GOVERNOR_OVER", "a second of frames", "CPU device", "<1..600>: the readings in a row within a tenth past the frame budget the render scale takes to be lowered, once its first search is over"},
    {"VW_GOVERNOR_ROOM", "0.9", "CPU device", "<fraction>: the share of the frame budget a larger render scale's predicted frame must fit in to be taken"},
    {"VW_GRADUAL_START", "as the host asks", "CPU device", "on or off: the first frames draw the ground and the sky, the other passes joining one a frame; their shaders compile once the first frame is out, and the render scale grows once what only the start drew is let go"},
    {"VW_GROUND_DETAIL_M", "120 at full scale on a CPU device, nearer the smaller the picture, else everywhere", "any", "<metres>: where the ground's far level stands in (0: the full ground everywhere)"},
    {"VW_GROUND_FACES", "on", "any", "off: plain ground laid out without its faceted corners"},
    {"VW_GROUND_RESIDENCE", "on on a CPU device", "CPU device", "off: the ground's near level stays in memory along the whole course, not only within a few hundred metres of the eye (its pages far from it given back, their bytes in a scratch file beside the caches)"},
    {"VW_HEDGE_FAR_CARDS", "on on a CPU device", "any", "on or off: far hedges as cards"},
    {"VW_HEDGE_FAR_M", "by the render scale", "CPU device", "<metres>: where the far hedge cards start"},
    {"VW_HORIZON", "on on a CPU device", "any", "on or off: chunks the land hides from the eye left out"},
    {"VW_HORIZON_STRETCHES", "frame", "CPU device", "frame or all: the horizon looks along the frame's stretches or all of them (read at world creation)"},
    {"VW_LEAF_COVER_NEAREST_MIP", "on on a CPU device", "any", "on or off: the leaf cut reads the atlas's coverage from the nearer mip level alone, and the leaf shading keeps what it cut"},
    {"VW_LEAF_COVER_UNDECODED", "on on a CPU device", "any", "on or off: the leaf cut reads the atlas's coverage through its UNORM view, its colour left undecoded"},
    {"VW_LEAF_DEPTH_FIRST", "on on a CPU device", "any", "on or off: the leaf cards' depth laid down by their cut alone, then only the nearest shaded"},
    {"VW_LIGHT_BY_VERTEX", "on on a CPU device by day", "any", "on or off: the day ground's and road's light per vertex"},
    {"VW_LOAD_MEM", "unset", "any", "set: the memory of each build phase on standard error"},
    {"VW_LOAD_TRACE", "unset", "any", "set: each build phase's end time on standard error"},
    {"VW_MAIZE_FAR_CARDS", "on on a CPU device", "any", "on or off: far maize as cards"},
    {"VW_MAIZE_FAR_M", "by the render scale", "CPU device", "<metres>: where the far maize cards start"},
    {"VW_MEMORY_BUDGET", "as the host asks", "CPU device", "<megabytes>: the resident memory a larger render scale must leave room within (0: none); past it the scale steps down"},
    {"VW_MEMORY_RESERVE", "25", "CPU device", "<megabytes>: what a step up of the render scale leaves free below the memory budget"},
    {"VW_MEMORY_RESERVE_PER_PIXEL", "57", "CPU device", "<bytes>: what a step up leaves free for each pixel of the larger frame, where that is more than VW_MEMORY_RESERVE (0: none)"},
    {"VW_MEMORY_SAMPLE_US", "2000", "CPU device", "<microseconds>: how often a thread of its own reads the resident memory between the governor's readings, which take its peak since the last (0: once a reading)"},
    {"VW_MEMORY_STEP_BELOW", "10", "CPU device", "<megabytes>: how far short of the memory budget the render scale steps down"},
    {"VW_MEMORY_STEP_BELOW_PER_PIXEL", "10", "CPU device", "<bytes>: how far short of the memory budget the render scale steps down for each pixel of the window, where that is more than VW_MEMORY_STEP_BELOW (0: none)"},
    {"VW_MSAA", "off on a CPU device", "any", "on or off: four samples a pixel, or one with the edges smoothed in the composite"},
    {"VW_ONE_LAYOUT", "on on a CPU device", "any", "on or off: the images drawn into keep one layout, and a frame's render passes wait only for what they read or overwrite"},
    {"VW_PASS_BATCH", "a few thousand triangles on a CPU device", "CPU device", "<triangles>: the world pass's batch between flushes (0: one batch)"},
    {"VW_PIPELINES_UP_FRONT", "unset", "any", "set: every pipeline made at once rather than when first drawn"},
    {"VW_REQUIRE_GPU", "unset", "tests", "set: a missing Vulkan 1.3 device fails the GPU tests instead of skipping them"},
    {"VW_RIDER_DESIGN_VARIANTS", "on", "any", "off: one rider pipeline for every kit design"},
    {"VW_RIDER_RELIEF", "off on a CPU device", "any", "on or off: the kit fabric's fine relief"},
    {"VW_RIDER_SELF_SHADOW_SCALED", "on on a CPU device", "any", "on or off: the riders' own shadow simplified below half scale"},
    {"VW_RIDER_SHADOW", "sharp on a CPU device", "any", "soft or sharp: the rider's shadow in four taps or one"},
    {"VW_ROAD_NOISE", "cheap on a CPU device", "any", "fine or cheap: the road's mottle, paint wear and gravel noise"},
    {"VW_SHADOW_MAP_SCALED", "on on a CPU device", "any", "on or off: a 512 shadow map below half scale"},
    {"VW_SKYLINE_BANDS", "nearest on a CPU device", "any", "nearest or all: a skyline field's pixels blend its land bands nearest first, stopping at the first that covers them, or all four far to near"},
    {"VW_SKYLINE_COLUMNS", "on on a CPU device", "any", "on or off: a skyline field's tops worked out once per column of azimuth, not per pixel"},
    {"VW_SKYLINE_FACES", "quarter on a CPU device", "any", "quarter, half or full: a skyline field's lit faces worked out at a quarter or half of the scene's size and blended up, or per pixel"},
    {"VW_SKY_BY_VERTEX", "on on a CPU device by day", "any", "on or off: the day sky per vertex of a grid, drawn first"},
    {"VW_SKY_CELLS", "culled", "CPU device", "culled or all: the sky's cells the land covers left out (read at world creation)"},
    {"VW_SOFTWARE_FRAME_RATE", "30, or 20 on two cores or fewer", "CPU device", "<10..60>: the least frame rate the render scale is lowered to keep"},
    {"VW_SPLIT_AT_WAITS", "on on a CPU device", "any", "on or off: a frame's command buffer ends at each of its waits, and the next begins with the wait"},
    {"VW_START_VARIANTS", "broad", "CPU device", "broad or own: a gradual start's first frames draw the surface in a few broad variants, or in its own by kinds"},
    {"VW_STRETCH_SMOOTH", "on", "CPU device", "off: a reduced scene stretched without smoothing its edges first"},
    {"VW_STRETCH_SMOOTH_MARKED", "on", "CPU device", "off: the reduced scene's smoothing works on every pixel, not only on the edges it marks first"},
    {"VW_SURFACE_NOISE", "cheap on a CPU device", "any", "fine or cheap: the houses' plaster, brick, boards and roofs, the far woods' crowns and the ground's grain from sine-hashed noise or the integer hash"},
    {"VW_SYNC_VALIDATION", "unset", "tests", "set: the validation layer's synchronisation checks"},
    {"VW_TESTDATA_DIR", "the source tree's", "tests", "<folder>: the reference frames"},
    {"VW_TEXTURE_CODEC", "bc, astc or rgba as the device samples", "any", "rgba, astc or bc: the textures' compression"},
    {"VW_TEX_TRACE", "unset", "any", "set: a line per texture build on standard error"},
    {"VW_TREE_ASSET", "the built-in trees", "any", "<folder>: tree records read from there"},
    {"VW_TREE_DUMP", "none", "any", "<folder>: the placed trees written there"},
    {"VW_TREE_FADE", "0.12", "any", "<fraction>: the tree levels' fade band"},
    {"VW_TREE_LOD", "40 × size, nearer on a CPU device", "any", "<metres>: the full tree models' reach"},
    {"VW_TREE_LOD_ROAD", "100 × size, nearer on a CPU device", "any", "<metres>: the full models' reach by the road"},
    {"VW_TREE_MODEL_TRIANGLES", "a budget on a CPU device, else none", "any", "<triangles>: the tree models' budget a frame (0 lifts it)"},
    {"VW_TREE_REACH", "a reach on a CPU device, else none", "any", "<metres>: how far tree models are drawn at all (0 lifts it)"},
    {"VW_TREE_ROADSIDE", "20", "any", "<metres>: trees nearer the road than this keep the road's reach"},
    {"VW_UPDATE_REFERENCES", "unset", "tests", "set outside CI: the reference frames rewritten"},
    {"VW_VALIDATION", "unset", "any", "set: the Vulkan validation layer, errors on standard error"},
};

constexpr bool sorted() {
    for (size_t i = 1; i < std::size(kSwitches); ++i)
        if (!(kSwitches[i - 1].name < kSwitches[i].name)) return false;
    return true;
}
static_assert(sorted(), "the switches are sorted by name, each once");

} // namespace

std::span<const Switch> switches() { return kSwitches; }

const Switch *find(std::string_view name) {
    const auto it = std::lower_bound(std::begin(kSwitches), std::end(kSwitches), name,
                                     [](const Switch &s, std::string_view n) { return s.name < n; });
    return it != std::end(kSwitches) && it->name == name ? &*it : nullptr;
}

const char *declared(const char *name) {
    if (!find(name)) VW_FAULT(std::string("an environment switch missing from the table: ") + name);
    return name;
}

std::string listSwitches() {
    size_t width = 0;
    for (const Switch &s : kSwitches) width = std::max(width, s.name.size());
    std::string out;
    for (const Switch &s : kSwitches) {
        out += s.name;
        out.append(width + 2 - s.name.size(), ' ');
        const std::string name(s.name);
        const char *v = std::getenv(name.c_str());
        out += v ? "= " + std::string(v) : "unset: " + std::string(s.unset);
        out += "  [";
        out += s.device;
        out += "] ";
        out += s.what;
        out += '\n';
    }
    return out;
}

} // namespace vw::env
