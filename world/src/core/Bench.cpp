/*
 * Measures what drawing the world costs and returns the figures as text. runWith builds one World
 * per chosen configuration, moves it through the chosen cameras with a ride callback, and hands
 * that callback to measure, whose RowTimes the line formatters turn into table rows. A World and
 * its rider's place carry over from camera to camera, so the order of the rows matters. courseLap
 * instead takes a World from a factory, rides the route or a list of spots, and sums up the times
 * through stats. In both, waiting for the device before reading the clock ties the time to its
 * frame.
 */
#include "core/Bench.h"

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

#include "core/BenchCourse.h"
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
namespace {

using Clock = std::chrono::steady_clock;

// A pair given in the wrong order counts as 0 rather than as negative time, so it cannot lower a
// sum. The result is in seconds; callers multiply by 1000 for the table.
float seconds(Clock::time_point a, Clock::time_point b) {
    auto d = b - a;
    return d.count() < 0 ? 0.0f : std::chrono::duration<float>(d).count();
}

// One group of rows. The scale applies unless VW_BENCH_SCALE overrides it, and autoScale hands the
// world a frame budget so that the scale may move during the run.
struct BenchConfig {
    const char *name;
    WorldQuality quality;
    float scale;
    bool autoScale;
};

// The arguments of q stand in the order msaa, shadow, trees, grass, haze, lens, so q(1, 1, 0, 1,
// 1, 1) switches off the trees alone. Fields q does not set keep the defaults of WorldQuality. The
// names are also what VW_BENCH_CONFIGS is matched against and what frame files are called, so
// renaming a row changes both.
std::vector<BenchConfig> configs() {
    auto q = [](bool msaa, bool shadow, bool trees, bool grass, bool haze, bool lens) {
        WorldQuality w;
        w.msaa = msaa;
        w.rider_shadow = shadow;
        w.trees = trees;
        w.grass = grass;
        w.haze = haze;
        w.lens_blur = lens;
        return w;
    };
    WorldQuality mobile = q(true, true, true, true, true, false);
    mobile.rider_detail = 0.6f;
    mobile.scenery_detail = 0.5f;
    return {{"full", q(1, 1, 1, 1, 1, 1), 1, false}, {"no msaa", q(0, 1, 1, 1, 1, 1), 1, false}, {"no shadow", q(1, 0, 1, 1, 1, 1), 1, false}, {"no trees", q(1, 1, 0, 1, 1, 1), 1, false}, {"no haze", q(1, 1, 1, 1, 0, 1), 1, false}, {"no lens", q(1, 1, 1, 1, 1, 0), 1, false}, {"minimal", q(0, 0, 0, 1, 0, 0), 1, false}, {"mobile", mobile, 1, false}, {"scale 0.75", q(1, 1, 1, 1, 1, 1), 0.75f, false}, {"scale 0.5", q(1, 1, 1, 1, 1, 1), 0.5f, false}, {"auto", q(1, 1, 1, 1, 1, 1), 1, true}};
}

// Text beyond 63 characters is cut by snprintf rather than written past the buffer.
std::string fixed(double v, int places) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", places, v);
    return buf;
}

// Sleeps for what is left of the wanted frame time: with 16 set and 10 ms gone since t0, it sleeps
// about 6 ms, and a frame already over 16 ms does not wait. The variable is read at the first call
// and kept for the whole process. Callers take their times before calling this, so the sleep stays
// out of the frame times.
void pace(Clock::time_point t0) {
    static const std::optional<double> p = env::number("VW_BENCH_PACE_MS");
    if (!p) return;
    const double r = *p / 1000 - seconds(t0, Clock::now());
    if (r > 0) std::this_thread::sleep_for(std::chrono::duration<float>(r));
}

// Rounds halves up, so 113.05 gives 113 and 2.5 gives 3. x must not round below zero, as the
// result is unsigned.
size_t roundIndex(double x) { return size_t(std::floor(x + 0.5)); }

// A spot of `VW_BENCH_SPOTS`: a number of metres, signed or not, "inf" and "nan" among them;
// anything else is no spot.
std::optional<float> spotOf(std::string_view piece) {
    // from_chars takes no leading plus, so one is dropped here. The plus stays when another sign
    // follows, which makes "+-5" fail below instead of reading as -5.
    if (piece.size() > 1 && piece[0] == '+' && piece[1] != '-' && piece[1] != '+') piece.remove_prefix(1);
    float s = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), s);
    // The number must use up the whole piece, so "12m" is refused. The bracket test is needed
    // because from_chars also accepts the form "nan(...)".
    if (ec != std::errc() || end != piece.data() + piece.size() || piece.find('(') != std::string_view::npos) return std::nullopt;
    return s;
}

// Whether a comma-separated list names `name` (an underscore standing for a blank).
bool listed(const std::string &list, const std::string &name) {
    // Pieces are compared whole and without trimming: "no_msaa,full" names "no msaa" and "full",
    // but a blank after the comma becomes part of the next piece and stops it matching.
    size_t pos = 0;
    while (pos <= list.size()) {
        size_t end = list.find(',', pos);
        std::string piece = list.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        std::replace(piece.begin(), piece.end(), '_', ' ');
        if (piece == name) return true;
        if (end == std::string::npos) break;
        pos = end + 1;
    }
    return false;
}

// The process's CPU time in milliseconds, every thread counted: on a CPU device the GPU's work
// too, and unlike the wall clock it barely moves when other programs share the processors.
double cpuMs() {
    // The starting value has no use by itself; measure takes the difference of two readings.
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Turns a float's bits into an integer that sorts in number order. Negative floats grow in bits as
// they fall in value, so their lower 31 bits are flipped: -2 then comes before -1, and -0 gets -1,
// just below the 0 of +0. NaNs land at the ends, which keeps the sort's ordering consistent where
// a plain < on floats would not.
int32_t totalKey(float f) {
    int32_t b = std::bit_cast<int32_t>(f);
    return b < 0 ? (b ^ 0x7fffffff) : b;
}

// Renders one more frame and writes it as a binary PPM (the target is BGRA).
void writeFrame(gpu::Device &device, World &world, gpu::Texture &target, const std::string &path) {
    // A scene handed over unstretched is written at its own size, as the host takes it: smoothed
    // where its edges are, not the world pass's own picture.
    gpu::Texture &picture = world.handsOverScene() ? world.picture(target) : target;
    // The sizes come from the picture that is copied, which need not be as large as the target.
    const uint32_t w = picture.width(), h = picture.height();
    gpu::Buffer readback(device, "bench readback", uint64_t(w) * h * 4, gpu::BufferMapRead | gpu::BufferCopyDst, true);
    // The copy is recorded along with the frame it belongs to, and the wait must come before
    // mapped() is read, or the buffer might not hold the picture yet.
    world.render(target, [&](gpu::CommandEncoder &enc) { enc.copyTextureToBuffer(picture, readback, w * 4); });
    device.waitIdle();
    std::ofstream f(path, std::ios::binary);
    f << "P6\n"
      << w << " " << h << "\n255\n";
    const auto *p = static_cast<const uint8_t *>(readback.mapped());
    std::vector<char> row(size_t(w) * 3);
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            // Rows lie w * 4 bytes apart without padding, matching the stride given to the copy.
            // Reading the bytes backwards turns BGRA into RGB: 10, 20, 30, 255 is written as 30,
            // 20, 10, and the alpha is dropped.
            const uint8_t *q = p + (size_t(y) * w + x) * 4;
            row[3 * x] = char(q[2]);
            row[3 * x + 1] = char(q[1]);
            row[3 * x + 2] = char(q[0]);
        }
        f.write(row.data(), std::streamsize(row.size()));
    }
    // A stream stays failed once an operation fails, so this one test also catches a file that
    // could not be opened, for example because the folder does not exist.
    if (!f) VW_FAULT("cannot write the frame " + path);
}

} // namespace

// Counts characters instead of bytes by skipping UTF-8 continuation bytes (binary 10xxxxxx). The
// en dash rowLine prints is 3 bytes but one character, so at width 7 it gets 6 blanks and the
// column stays straight. Text already wide enough is returned uncut.
std::string pad(const std::string &s, size_t width, bool left) {
    size_t chars = 0;
    for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
    if (chars >= width) return s;
    std::string fill(width - chars, ' ');
    return left ? s + fill : fill + s;
}

// A wavy ring of 3000 points. The sines use whole multiples of t, so point 3000 would fall on
// point 0; it is left out, and isLoop marks the route as closed. R stays within 1350 and 2450
// (1900 give or take 350 + 200), and the heights within 240 and 560.
route::RouteInput syntheticRoute() {
    route::RouteInput in;
    in.isLoop = true;
    for (int i = 0; i < 3000; ++i) {
        double t = 2 * M_PI * i / 3000.0;
        double R = 1900 + 350 * std::sin(3 * t) + 200 * std::sin(7 * t + 1);
        in.points.push_back({46 + R * std::sin(t) / 111000, 14 + R * std::cos(t) / 77000,
                             400 + 120 * std::sin(t) + 40 * std::sin(5 * t)});
    }
    return in;
}

namespace {

// What a camera row measures: each part of the frames waited for one by one and their whole
// times, the work counted, the CPU's time a frame, the passes' mean times and the time a frame
// of as many drawn back to back.
struct RowTimes {
    // su, se and sg are sums in seconds for update, encode and GPU wait, which the row line
    // divides by the frame count. totals, cpu and pipelined are already in milliseconds.
    double su = 0, se = 0, sg = 0;
    std::vector<float> totals;
    std::array<uint64_t, gpu::QuerySet::kWorkValues> work {};
    uint32_t workFrames = 0;
    double cpu = 0;
    std::optional<PassTimer::Times> passes;
    double pipelined = 0;
};

// Runs two passes of `frames` frames. The first waits for the device after each frame, to split
// its time into parts; the second waits once at the end, to show the cost when CPU and GPU may
// overlap. ride is taken by reference and keeps moving the rider, so the second pass covers the
// stretch after the first.
template <class Ride>
RowTimes measure(gpu::Device &device, World *world, gpu::Texture &target, uint32_t frames, bool countWork, Ride &ride) {
    // Drops the pass times gathered while the camera settled, which would otherwise enter this
    // row's means.
    if (world->passTimes()) world->passTimes()->restartTotals();
    double su = 0, se = 0, sg = 0;
    std::vector<float> totals;
    world->setWorkCounting(countWork);
    std::array<uint64_t, gpu::QuerySet::kWorkValues> work {};
    uint32_t workFrames = 0;
    const double cpu0 = cpuMs();
    for (uint32_t i = 0; i < frames; ++i) {
        auto a = Clock::now();
        ride();
        auto b = Clock::now();
        world->render(target);
        auto c = Clock::now();
        // sg is the time this wait blocks after render has returned; GPU work done while render
        // was still running falls under se.
        device.waitIdle();
        auto d = Clock::now();
        // Counts may be absent, so the frames that delivered some are tallied apart from `frames`,
        // and workLine divides by that tally.
        if (const auto counts = world->frameWork()) {
            for (size_t k = 0; k < counts->size(); ++k) work[k] += (*counts)[k];
            ++workFrames;
        }
        su += seconds(a, b);
        se += seconds(b, c);
        sg += seconds(c, d);
        totals.push_back(seconds(a, d) * 1000);
        pace(a);
    }
    // Read before the back-to-back pass, so that pass adds nothing to the CPU figure. The max
    // avoids a division by zero.
    const double cpu = (cpuMs() - cpu0) / std::max(frames, 1u);
    // The back-to-back pass runs without counting.
    world->setWorkCounting(false);
    // The last measured frame has finished but was not read by an update yet.
    std::optional<PassTimer::Times> passes;
    // Collected here, ahead of the back-to-back pass, so the means describe the frames that were
    // waited for. passes stays empty if no frame was timed.
    if (world->passTimes()) {
        world->passTimes()->collect();
        if (world->passTimes()->totalFrames() > 0) passes = world->passTimes()->mean();
    }
    auto p0 = Clock::now();
    for (uint32_t i = 0; i < frames; ++i) {
        ride();
        world->render(target);
    }
    device.waitIdle();
    double pipelined = seconds(p0, Clock::now()) * 1000 / frames;
    return {su, se, sg, std::move(totals), work, workFrames, cpu, std::move(passes), pipelined};
}

// The row's line of the table.
std::string rowLine(const char *config, const char *camera, const RowTimes &r, World *world, uint32_t frames, bool cpuColumn) {
    double total = 0;
    for (float t : r.totals) total += t;
    total /= double(frames);
    std::vector<float> sorted = r.totals;
    // Works on a copy, so r keeps its times in frame order.
    std::stable_sort(sorted.begin(), sorted.end(), [](float x, float y) { return totalKey(x) < totalKey(y); });
    // Needs at least one frame. With 120 frames the index is 119 * 0.95 = 113.05, rounded to 113,
    // which leaves 6 slower frames above it.
    float p95 = sorted[roundIndex((frames - 1) * 0.95)];
    std::string ts = world->gpuFrameMs() ? fixed(*world->gpuFrameMs(), 2) : "\xE2\x80\x93";
    // The widths must match those of the header in runWith, including the optional cpu column, or
    // the table falls out of line.
    return pad(config, 10, true) + " " + pad(camera, 9, true) + " " + pad(fixed(1000 * r.su / frames, 2), 7, false) +
           " " + pad(fixed(1000 * r.se / frames, 2), 7, false) + " " + pad(fixed(1000 * r.sg / frames, 2), 7, false) + " " +
           pad(fixed(total, 2), 7, false) + " " + pad(fixed(p95, 2), 7, false) + " " + pad(fixed(r.pipelined, 2), 9, false) +
           " " + pad(ts, 7, false) + " " + pad(fixed(world->drawing().renderScale(), 2), 6, false) +
           (cpuColumn ? " " + pad(fixed(r.cpu, 2), 8, false) : "") + "\n";
}

// The work the device counted, a frame.
std::string workLine(const RowTimes &r) {
    // A whole-number mean rounded to nearest by adding half the divisor: 10 over 4 frames is (10 +
    // 2) / 4 = 3, and 9 is 11 / 4 = 2. The indices 0 to 3 rely on the order in which the query set
    // stores its values.
    auto each = [&](size_t k) { return std::to_string(r.workFrames ? (r.work[k] + r.workFrames / 2) / r.workFrames : 0); };
    return r.workFrames == 0 ? std::string("  work:   not counted by this device\n")
                             : "  work:   " + each(0) + " vertices shaded, " + each(1) + " triangles drawn, " + each(2) +
                                   " set up, " + each(3) + " fragments shaded a frame\n";
}

// The triangles each group draws from the row's camera, the surface's by the kinds of its chunks.
std::string drawnLines(World *world) {
    const World::DrawnTriangles d = world->drawnTriangles();
    std::string out = "  drawn:  surface " + std::to_string(d.surface) + ", maize tops " + std::to_string(d.maizeTops) +
                      ", leaves " + std::to_string(d.leaves) + " (near " + std::to_string(d.nearLeaves) + "), grass " + std::to_string(d.grass) + ", maize cards " +
                      std::to_string(d.maizeCards) + ", runs " + std::to_string(d.runs) + "\n  surface kinds:";
    for (const auto &[kinds, n] : d.surfaceByKinds) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%x", kinds);
        out += std::string(" ") + hex + " " + std::to_string(n);
    }
    // The words in brackets label the numbers by position alone, so they must follow the order of
    // surfaceByDetail.
    out += "\n  surface by detail (any, near, far, beyond, fine, plain, far curtain, pixel tall):";
    for (uint64_t n : d.surfaceByDetail) out += " " + std::to_string(n);
    uint32_t skyCells = 0;
    // Six vertices make a cell on both sides of the "of", so the two numbers compare directly.
    for (const auto &run : world->skyRuns()) skyCells += run.vertexCount / 6;
    out += "\n  sky cells: " + std::to_string(skyCells) + " of " +
           std::to_string(renderer::SkyCells::kVertices / 6) + "\n";
    return out;
}

} // namespace

// Returns the whole report. If the course cannot be loaded or a world cannot be built, it stops
// there and returns the text so far with the error at its end. The given route is ridden only when
// benchCourse supplies no course.
std::string runWith(gpu::Device &device, const route::RouteInput &route, uint32_t width, uint32_t height,
                    uint32_t frames, bool dark) {
    const VkFormat format = VK_FORMAT_B8G8R8A8_SRGB;
    gpu::Texture target(device, "bench target", width, height, format, 1,
                        gpu::TextureRenderAttachment | gpu::TextureCopySrc);
    // VW_BENCH_FRAMES names a folder for each row's last frame (<config>-<camera>.ppm), so a change
    // to what a frame costs can be checked against what it shows.
    auto frameDir = env::text("VW_BENCH_FRAMES");
    // In milliseconds, and used by the "auto" row alone.
    float budget = 12.0f;
    if (const auto v = env::number("VW_BENCH_BUDGET_MS")) budget = float(*v);
    auto filter = env::text("VW_BENCH_CONFIGS");
    // VW_BENCH_SHOW adds figures, each named by its word in the table: cpu, drawn, least, trees, work.
    const uint32_t show = env::list("VW_BENCH_SHOW").value_or(0);
    const bool cpuColumn = show & 1u;
    // VW_BENCH_CAMERAS picks camera rows ("chase,side"); the least figures add each group's least
    // time over the row's frames.
    auto cameras = env::text("VW_BENCH_CAMERAS");
    const bool leastColumn = show & 4u;
    // VW_BENCH_AT=<metres> puts the rider there before each camera's frames (a spot of a course,
    // e.g. a village at dusk); VW_BENCH_SCALE=<0.25..1> renders every row at that scale (0.35 is
    // the governor's floor on a CPU device).
    double at = 500;
    if (const auto v = env::number("VW_BENCH_AT")) at = *v;
    std::optional<float> scaleAll;
    if (const auto v = env::number("VW_BENCH_SCALE")) scaleAll = float(*v);
    std::string out = "velmora-world bench " + std::to_string(width) + "x" + std::to_string(height) + ", " +
                      (dark ? "dark" : "light") + ", " + std::to_string(frames) + " frames per row (ms/frame)\n";
    out += pad("config", 10, true) + " " + pad("camera", 9, true) + " " + pad("update", 7, false) + " " +
           pad("encode", 7, false) + " " + pad("gpu", 7, false) + " " + pad("total", 7, false) + " " +
           pad("p95", 7, false) + " " + pad("pipelined", 9, false) + " " + pad("gpu ts", 7, false) + " " +
           pad("scale", 6, false) + (cpuColumn ? " " + pad("cpu", 8, false) : "") + "\n";
    auto shipped = benchCourse();
    if (auto *e = std::get_if<std::string>(&shipped)) return out + *e + "\n";
    const BenchCourse *course = std::get_if<BenchCourse>(&shipped);
    const route::RouteInput &input = course ? course->route : route;
    // The far field takes the ridden route's shape, as the course files' far fields do.
    const bool farLand = WorldSwitches::read().farLand;
    std::optional<farfield::FarFieldData> far = benchFarField(input, farLand);
    // A course's own far field replaces the one made from the route, unless far land is switched
    // off or VW_BENCH_FAR_CELL asks for a cell size of its own.
    if (course && course->data && course->data->farField && farLand && !env::number("VW_BENCH_FAR_CELL"))
        far = *course->data->farField;
    // The extent counts the gaps between grid points, one fewer than the points: 101 columns in
    // 100 m cells span 10.0 km.
    if (far)
        out += "far field: " + fixed(far->cell * float(far->columns - 1) / 1000, 1) + " × " +
               fixed(far->cell * float(far->rows - 1) / 1000, 1) + " km of land in " + fixed(far->cell, 0) + " m cells\n";
    // Points into `shipped`, which must therefore outlive the worlds built from it in the loop
    // below.
    const scenery::SceneryData *sceneryData = course && course->data && course->data->scenery ? &*course->data->scenery : nullptr;
    // The scenery's roundabouts, placed by the route's first point, shape the route.
    std::vector<route::Ring> rings;
    // The first point anchors the scenery, so a route that comes with scenery must have at least
    // one point.
    if (sceneryData) {
        const scenery::Scenery placed(*sceneryData, input.points[0].lat, input.points[0].lon);
        for (const auto &ring : placed.rings()) rings.push_back({ring.centre[0], ring.centre[1], ring.radius});
    }
    if (course)
        out += "course: " + course->name + (sceneryData ? " with its scenery" : "") +
               (course->data && course->data->skyline ? " and skyline" : "") + "\n";
    for (const auto &cfg : configs()) {
        if (filter && !listed(*filter, cfg.name)) continue;
        auto t0 = Clock::now();
        WorldStyle style;
        style.quality = cfg.quality;
        style.dark = dark;
        // Each configuration gets a newly built world, so no setting leaks from one to the next.
        // `far`, the rings and the scenery are shared by all of them.
        auto built = World::withFarField(device, format, width, height, input, style, rings, sceneryData, far ? &*far : nullptr);
        if (auto *e = std::get_if<WorldError>(&built)) return out + "world: " + e->display() + "\n";
        auto world = std::move(std::get<std::unique_ptr<World>>(built));
        if (course && course->data && course->data->skyline) world->setSkyline(course->data->skyline);
        // Like the app's host, the bench takes a CPU device's reduced scene unstretched.
        world->setSceneHandOver(true);
        // VW_BENCH_SCALE wins over the row's scale, and the result is held within 0.25 and 1, so
        // 0.1 renders at 0.25. For the "auto" row this is where the scale starts.
        world->setRenderScale(std::clamp(scaleAll ? *scaleAll : cfg.scale, 0.25f, 1.0f));
        world->setPassTiming(true);
        if (cfg.autoScale) {
            // Written as a negated test so that a NaN budget skips the row too, along with zero,
            // negative and infinite ones.
            if (!(budget > 0 && std::isfinite(budget)) || !world->timesFrames()) {
                out += std::string(cfg.name) + ": skipped, no GPU timestamps\n";
                continue;
            }
            world->setFrameBudget(budget);
        }
        double built_ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        out += std::string(cfg.name) + ": built in " + fixed(built_ms, 0) + " ms, " +
               std::to_string(world->drawing().triangleCount()) + " triangles + " +
               std::to_string(world->drawing().riderTriangleCount()) + " rider\n";
        // Set once per configuration, not per camera, so later cameras start where the earlier one
        // stopped. With 120 frames a row, a camera takes 120 + 2 * 120 = 360 steps of 1/6 m, so
        // the second row starts 60 m further on, at 560 by default.
        double X = at;
        // Indexed by the camera's enum value, so the order must be that of CameraMode.
        static const char *names[] = {"chase", "side", "diorama", "overview"};
        for (CameraMode cam : {CameraMode::Chase, CameraMode::Side, CameraMode::Diorama, CameraMode::Overview}) {
            if (cameras && !listed(*cameras, names[int(cam)])) continue;
            if (cam != world->cameraRig().mode) world->setCamera(cam);
            auto ride = [&] {
                // 1/6 m in 1/60 s is 10 m/s, the speed handed to update; change one and the other
                // has to follow.
                X += 1.0 / 6;
                world->update({X, 10, 90, 220, false}, 1.0f / 60);
            };
            // Settles the new camera over 2 s and 20 m without drawing. One frame is then drawn
            // and waited for, so the first frame of the new view stays out of the row.
            for (int i = 0; i < 120; ++i) ride();
            world->render(target);
            device.waitIdle();
            // Gives the scale 600 drawn frames, 10 s of riding, to adapt to the budget before
            // measuring. They are paced like the measured ones, so both run under the same load.
            if (cfg.autoScale)
                for (int i = 0; i < 600; ++i) {
                    auto f0 = Clock::now();
                    ride();
                    world->render(target);
                    device.waitIdle();
                    pace(f0);
                }
            // The work figures count the work of the frames that wait for the one before.
            const bool countWork = show & 16u;
            const RowTimes row = measure(device, world.get(), target, frames, countWork, ride);
            // Comes after measure, so the extra frame and its copy are in none of the row's
            // averages. "no msaa" from the side becomes no_msaa-side.ppm.
            if (frameDir) {
                std::string name = std::string(cfg.name) + "-" + names[int(cam)];
                std::replace(name.begin(), name.end(), ' ', '_');
                writeFrame(device, *world, target, *frameDir + "/" + name + ".ppm");
            }
            out += rowLine(cfg.name, names[int(cam)], row, world.get(), frames, cpuColumn);
            if (row.passes) out += "  passes: " + PassTimer::list(*row.passes) + "\n";
            // passes holds a value only if the world has pass times, which makes the pointer valid
            // here.
            if (row.passes && leastColumn) out += "  least:  " + PassTimer::list(world->passTimes()->least()) + "\n";
            if (countWork) out += workLine(row);
            // The drawn figures list the triangles each group draws from the row's camera, the
            // surface's by the kinds of its chunks.
            if (show & 2u) out += drawnLines(world.get());
            if ((show & 8u) && world->drawing().leaves() && world->drawing().leaves()->trees) {
                auto &trees = *world->drawing().leaves()->trees;
                out += "  trees: " + std::to_string(trees.stagedModelTriangles()) + " model triangles, " +
                       std::to_string(trees.stagedRecords()) + " instances\n";
            }
        }
    }
    return out;
}

// Takes its own copy to sort. c is the last index, so for 200 values p95 reads index 189 (199 *
// 0.95 = 189.05) and p99 index 197. An empty list gives 0.00 throughout instead of dividing by
// zero or reading past the end.
std::string stats(std::vector<float> v) {
    std::stable_sort(v.begin(), v.end(), [](float x, float y) { return totalKey(x) < totalKey(y); });
    size_t n = v.size(), c = n ? n - 1 : 0;
    double sum = 0;
    for (float x : v) sum += x;
    auto at = [&](double q) {
        size_t i = roundIndex(double(c) * q);
        return i < n ? double(v[i]) : 0.0;
    };
    return fixed(sum / double(std::max<size_t>(n, 1)), 2) + " avg " + fixed(at(0.5), 2) + " p50 " + fixed(at(0.95), 2) +
           " p95 " + fixed(at(0.99), 2) + " p99 " + fixed(c < n ? v[c] : 0.0, 2) + " max ms";
}

std::string courseLap(gpu::Device &device, uint32_t width, uint32_t height, const WorldFactory &factory) {
    const VkFormat format = VK_FORMAT_B8G8R8A8_SRGB;
    gpu::Texture target(device, "course bench target", width, height, format, 1, gpu::TextureRenderAttachment);
    auto t0 = Clock::now();
    auto built = factory(device, format, width, height);
    if (auto *e = std::get_if<WorldError>(&built)) return "world: " + e->display() + "\n";
    auto world = std::move(std::get<std::unique_ptr<World>>(built));
    uint64_t bytes = 0;
    for (const auto &p : world->drawing().parts()) bytes += p.mesh.byteSize;
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    std::string out = "built in " + fixed(ms, 0) + " ms, " + std::to_string(world->drawing().triangleCount()) + " triangles\n";
    uint64_t leafBytes = 0, textureBytes = 0;
    size_t textureCount = 0;
    if (const auto &leaves = world->drawing().leaves()) {
        for (const auto &p : leaves->parts) leafBytes += p.mesh.byteSize;
        if (leaves->trees)
            leafBytes += leaves->trees->modelVertices->size() + leaves->trees->modelIndices->size() +
                         leaves->trees->data.at.size() * 96 + leaves->trees->lightBuffer->size();
        if (leaves->grass) {
            // Either buffer may be null and is then left out of the sum.
            for (const auto *b : {leaves->grass->cardBuffer.get(), leaves->grass->clumpBuffer.get()})
                if (b) leafBytes += b->size();
        }
        if (leaves->maize)
            for (const auto &p : leaves->maize->parts) leafBytes += p.mesh.byteSize;
    }
    const auto textures = world->drawing().textures();
    for (const auto &r : textures) textureBytes += r.bytes;
    textureCount = textures.size();
    out += "buffers: world " + fixed(double(bytes) / 1048576.0, 1) + " MB, leaves " + fixed(double(leafBytes) / 1048576.0, 1) +
           " MB\n";
    out += "textures: " + fixed(double(textureBytes) / 1048576.0, 1) + " MB in " + std::to_string(textureCount) + "\n";
    if (world->cameraRig().mode != CameraMode::Chase) world->setCamera(CameraMode::Chase);
    // Advances time by 1/30 s however little d changes, so repeating the same d lets the world
    // settle on the spot.
    auto frame = [&](double d) {
        world->update({d, 9, 90, 220, false}, 1.0f / 30);
        world->render(target);
        device.waitIdle();
    };
    for (int i = 0; i < 60; ++i) frame(0);
    std::vector<std::pair<float, float>> stretches;
    if (auto v = env::text("VW_BENCH_SPOTS"))
        for (float s : spots(*v)) stretches.emplace_back(s, s + 90);
    // The variable being set is what counts: if it holds no usable number, no lap is ridden either
    // and the figures come out as zero.
    bool lap = !env::text("VW_BENCH_SPOTS");
    if (lap) stretches.emplace_back(0.0f, world->courseRoute().length);
    std::vector<float> frames, updates, gpus;
    for (auto [a, b] : stretches) {
        // One second of untimed frames after the jump to a spot. A stretch from 0 does without, as
        // the 60 frames above already stood there.
        if (a > 0)
            for (int i = 0; i < 30; ++i) frame(a);
        // An inf or nan spot measures nothing, since d < b is false at once.
        for (double d = a; d < b;) {
            auto f0 = Clock::now();
            // 0.3 m in 1/30 s is the 9 m/s passed to update and named in the report. The 90 m of a
            // spot thus take about 300 frames.
            d += 0.3;
            world->update({d, 9, 90, 220, false}, 1.0f / 30);
            auto f1 = Clock::now();
            world->render(target);
            device.waitIdle();
            auto f2 = Clock::now();
            frames.push_back(seconds(f0, f2) * 1000);
            updates.push_back(seconds(f0, f1) * 1000);
            if (auto g = world->gpuFrameMs()) gpus.push_back(*g);
        }
    }
    std::string desc = lap ? "lap: " + fixed(world->courseRoute().length, 0) + " m"
                           : std::to_string(stretches.size()) + " spots of 300 frames";
    out += desc + ", " + std::to_string(frames.size()) + " frames at 9 m/s, " + std::to_string(width) + "x" +
           std::to_string(height) + "\n";
    out += "  frame         " + stats(frames) + "\n";
    out += "  update (CPU)  " + stats(updates) + "\n";
    // Left out if some frame had no GPU time, so the line covers the same frames as the two above
    // it.
    if (gpus.size() == frames.size()) out += "  gpu           " + stats(gpus) + " (smoothed)\n";
    return out;
}

// Keeps the order and any repeats: " 120, abc ,+40" gives 120 and 40. Blanks around a piece are
// trimmed, and an empty piece is skipped.
std::vector<float> spots(std::string_view text) {
    std::vector<float> out;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find(',', pos);
        std::string_view piece = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        const size_t a = piece.find_first_not_of(" \t\n\r\f\v"), b = piece.find_last_not_of(" \t\n\r\f\v");
        // A piece that is not a number is left out; the other spots still run.
        if (a != std::string_view::npos)
            if (auto s = spotOf(piece.substr(a, b - a + 1))) out.push_back(*s);
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    return out;
}

void traceLoadMemory(const char *stage) {
    // Resident memory and its peak from /proc/self/status (the footprint of the platform's task info).
    long now = 0, peak = 0;
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        // The kernel gives kB, and the shift by 10 makes it MB: "VmRSS: 204800 kB" reads as 200.
        // The offset 6 is the length of the label. If the file cannot be read, both figures stay
        // 0.
        if (line.rfind("VmRSS:", 0) == 0) now = std::atol(line.c_str() + 6) >> 10;
        if (line.rfind("VmHWM:", 0) == 0) peak = std::atol(line.c_str() + 6) >> 10;
    }
    // The allocator's share (a CPU device's GPU memory included): what is in use, what it holds
    // free in its arenas (given back only by a trim), and what it mapped apart for large blocks.
    const struct mallinfo2 m = mallinfo2();
    // mallinfo2 counts bytes, hence the shift by 20. The line goes to stderr, apart from the
    // report text the other functions return.
    std::fprintf(stderr, "load-mem: %-40s now %5ld MB, peak %5ld MB; malloc in use %zu MB, free %zu MB, mapped %zu MB\n", stage, now,
                 peak, (m.uordblks) >> 20, m.fordblks >> 20, m.hblkhd >> 20);
}

} // namespace vw::bench
