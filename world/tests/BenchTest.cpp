#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "core/Bench.h"
#include "core/World.h"
#include "core/testing/WorldInternals.h"
#include "support/GpuTestSupport.h"
#include "velmora_world.h"

namespace vw {
namespace {

using testing::GpuTest;

std::vector<std::string> lines(const std::string &text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// "  passes: shadow 1.20, riders 0.31, ...": every group by name in drawing order, each with a
// number of two decimals that is not negative.
void expectPassesLine(const std::string &line) {
    static const char *names[] = {"shadow", "riders", "surface", "maize tops", "leaves", "trees", "grass",
                                  "maize cards", "sky", "glows", "vignette", "composite"};
    const std::string head = "  passes: ";
    ASSERT_EQ(line.rfind(head, 0), 0u) << line;
    size_t at = head.size();
    for (size_t i = 0; i < std::size(names); ++i) {
        const std::string name = std::string(names[i]) + " ";
        ASSERT_EQ(line.compare(at, name.size(), name), 0) << names[i] << " in " << line;
        at += name.size();
        double ms = -1;
        auto [end, ec] = std::from_chars(line.data() + at, line.data() + line.size(), ms);
        ASSERT_EQ(ec, std::errc()) << names[i] << " in " << line;
        EXPECT_GE(ms, 0.0) << names[i];
        size_t digits = size_t(end - (line.data() + at));
        ASSERT_GE(digits, 4u);
        EXPECT_EQ(line[at + digits - 3], '.') << names[i] << " in " << line;
        at += digits;
        if (i + 1 < std::size(names)) {
            ASSERT_EQ(line.compare(at, 2, ", "), 0) << line;
            at += 2;
        }
    }
    EXPECT_EQ(at, line.size()) << line;
}

std::vector<uint8_t> bytesOf(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The route of a course file's JSON: its points in order.
std::vector<VwRoutePoint> routeOf(const std::filesystem::path &path) {
    const auto bytes = bytesOf(path);
    const std::string text(bytes.begin(), bytes.end());
    std::vector<VwRoutePoint> points;
    for (size_t at = text.find("\"lat\":"); at != std::string::npos; at = text.find("\"lat\":", at + 1)) {
        VwRoutePoint p;
        if (std::sscanf(text.c_str() + at, "\"lat\":%lf,\"lon\":%lf,\"ele\":%lf", &p.lat, &p.lon, &p.ele) == 3)
            points.push_back(p);
    }
    return points;
}

// "built in 812 ms, 123456 triangles": the triangle count.
uint64_t builtTriangles(const std::string &report) {
    const size_t at = report.find(" ms, ");
    if (at == std::string::npos || report.find(" triangles\n", at) == std::string::npos) return 0;
    uint64_t n = 0;
    std::from_chars(report.data() + at + 5, report.data() + report.size(), n);
    return n;
}

} // namespace

TEST_F(GpuTest, BenchmarkPrintsItsReportForTheChosenRows) {
    setenv("VW_BENCH_CONFIGS", "minimal,no_such_row", 1);
    std::vector<char> out(8192);
    ASSERT_EQ(vw_benchmark(64, 36, 0, out.data(), out.size()), 0) << vw_last_error();
    unsetenv("VW_BENCH_CONFIGS");
    std::string report(out.data());
    EXPECT_NE(report.find(" (Vulkan)\nvelmora-world bench 64x36, light, 1 frames per row (ms/frame)\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("minimal: built in "), std::string::npos) << report;
    for (const char *camera : {"chase", "side", "diorama", "overview"})
        EXPECT_NE(report.find(camera), std::string::npos) << camera;
    EXPECT_EQ(report.find("no msaa"), std::string::npos);
    // A buffer of one byte gets only the NUL.
    char one[1] = {'x'};
    setenv("VW_BENCH_CONFIGS", "", 1);
    EXPECT_EQ(vw_benchmark(8, 8, 1, one, 1), 0);
    unsetenv("VW_BENCH_CONFIGS");
    EXPECT_EQ(one[0], '\0');
}

TEST_F(GpuTest, BenchmarkFollowsEachCameraRowWithItsPassTimes) {
    if (!device().features().timestamps) GTEST_SKIP() << "no timestamps on this device";
    setenv("VW_BENCH_CONFIGS", "no_msaa", 1);
    std::vector<char> out(16384);
    ASSERT_EQ(vw_benchmark(64, 36, 2, out.data(), out.size()), 0) << vw_last_error();
    unsetenv("VW_BENCH_CONFIGS");
    const std::vector<std::string> report = lines(out.data());
    size_t rows = 0;
    for (size_t i = 0; i < report.size(); ++i) {
        if (report[i].rfind("no msaa    ", 0) != 0) continue;
        ++rows;
        ASSERT_LT(i + 1, report.size()) << report[i];
        expectPassesLine(report[i + 1]);
    }
    EXPECT_EQ(rows, 4u) << out.data();
    // The passes lines come only after camera rows: the header lines, the far field's (every
    // device draws a course's far land) and the built line stand as they were.
    ASSERT_GE(report.size(), 5u + 2 * rows);
    EXPECT_EQ(report.size(), 5u + 2 * rows) << out.data();
    EXPECT_EQ(report[3].rfind("far field: ", 0), 0u) << report[3];
    EXPECT_EQ(report[4].rfind("no msaa: built in ", 0), 0u) << report[4];
}

// Each row's last frame lands in the named folder as a PPM of the frame's size, with the sky's
// blue above the rider where a blank or garbled read-back would not show it.
TEST_F(GpuTest, BenchmarkWritesEachRowsLastFrameWhereAsked) {
    const std::string dir = testing::outputDir() + "/bench-frames";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    testing::ScopedEnv configs("VW_BENCH_CONFIGS", "minimal"), cameras("VW_BENCH_CAMERAS", "chase"),
        frames("VW_BENCH_FRAMES", dir.c_str());
    std::vector<char> out(8192);
    ASSERT_EQ(vw_benchmark(64, 36, 1, out.data(), out.size()), 0) << vw_last_error();
    std::ifstream f(dir + "/minimal-chase.ppm", std::ios::binary);
    ASSERT_TRUE(f) << out.data();
    std::string magic;
    int w = 0, h = 0, max = 0;
    f >> magic >> w >> h >> max;
    f.get();
    ASSERT_EQ(magic, "P6");
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 36);
    ASSERT_EQ(max, 255);
    std::vector<unsigned char> px(size_t(w) * h * 3);
    f.read(reinterpret_cast<char *>(px.data()), std::streamsize(px.size()));
    ASSERT_EQ(f.gcount(), std::streamsize(px.size()));
    const unsigned char *top = &px[(size_t(1) * w + w / 2) * 3];
    EXPECT_GT(top[2], top[0]) << int(top[0]) << " " << int(top[1]) << " " << int(top[2]);
    EXPECT_FALSE(std::filesystem::exists(dir + "/minimal-side.ppm"));
}

// Below full scale a CPU device hands its smaller picture over with its edges smoothed, and the
// frame written is that picture: it differs from the unsmoothed one, at its edges' pixels alone
// (fewer than a third of a picture this small).
TEST_F(GpuTest, BenchmarkWritesTheSmoothedPictureAReducedSceneHandsOver) {
    if (!device().features().software) GTEST_SKIP() << "a real GPU hands over the stretched frame";
    auto written = [](const char *smooth) {
        const std::string dir = testing::outputDir() + "/bench-frames-" + smooth;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        testing::ScopedEnv configs("VW_BENCH_CONFIGS", "full"), cameras("VW_BENCH_CAMERAS", "chase"),
            frames("VW_BENCH_FRAMES", dir.c_str()), scale("VW_BENCH_SCALE", "0.5");
        testing::ScopedPicture way(&WorldSwitches::Picture::stretchSmooth, smooth, "on");
        std::vector<char> out(8192);
        EXPECT_EQ(vw_benchmark(320, 180, 1, out.data(), out.size()), 0) << vw_last_error();
        std::ifstream f(dir + "/full-chase.ppm", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    const std::string smoothed = written("on"), plain = written("off");
    const std::string head = "P6\n160 90\n255\n";
    ASSERT_EQ(smoothed.size(), head.size() + 160 * 90 * 3);
    ASSERT_EQ(plain.size(), smoothed.size());
    ASSERT_EQ(smoothed.substr(0, head.size()), head);
    size_t apart = 0;
    for (size_t i = head.size(); i < smoothed.size(); i += 3) apart += smoothed.compare(i, 3, plain, i, 3) != 0;
    EXPECT_GT(apart, 0u) << "the smoothed picture, not the world pass's own";
    EXPECT_LT(apart, size_t(160 * 90 / 3)) << "only pixels at edges move";
}

// The counts of a frame's work read in their order: the same view at four times the pixels shades
// the same vertices and triangles and more than twice the fragments, and no fewer fragments than
// the frame has pixels.
TEST_F(GpuTest, BenchmarkCountsAFramesWorkInItsOrder) {
    testing::ScopedEnv configs("VW_BENCH_CONFIGS", "minimal"), cameras("VW_BENCH_CAMERAS", "chase"), work("VW_BENCH_SHOW", "work");
    auto counts = [](uint32_t w, uint32_t h) {
        std::vector<char> out(8192);
        EXPECT_EQ(vw_benchmark(w, h, 2, out.data(), out.size()), 0) << vw_last_error();
        std::vector<uint64_t> n;
        for (const std::string &line : lines(out.data())) {
            if (line.rfind("  work:", 0) != 0) continue;
            const char *at = line.data() + 7, *end = line.data() + line.size();
            while (at < end) {
                while (at < end && (*at < '0' || *at > '9')) ++at;
                uint64_t v = 0;
                auto r = std::from_chars(at, end, v);
                if (r.ec != std::errc()) break;
                n.push_back(v);
                at = r.ptr;
            }
        }
        return n;
    };
    const std::vector<uint64_t> small = counts(64, 36), large = counts(128, 72);
    if (small.empty()) GTEST_SKIP() << "the device counts no work";
    ASSERT_EQ(small.size(), 4u);
    ASSERT_EQ(large.size(), 4u);
    EXPECT_GT(small[0], 0u);
    EXPECT_GT(small[1], 0u);
    EXPECT_EQ(large[0], small[0]);
    EXPECT_EQ(large[1], small[1]);
    EXPECT_EQ(large[2], small[2]);
    EXPECT_GE(small[3], 64u * 36u);
    EXPECT_GT(large[3], 2 * small[3]);
}

// The course benchmark builds the course it is given: its scenery's houses, trees and hills add to
// the world of the route alone, and a lap over one stretch reports its frames.
TEST_F(GpuTest, CourseBenchmarkBuildsTheCoursesScenery) {
    const char *dir = std::getenv("VW_COURSE_FILES_DIR");
    const std::filesystem::path files = dir ? dir : "";
    const auto scenery = bytesOf(files / "vw-test-course.scenery");
    auto points = routeOf(files / "vw-test-course.json");
    ASSERT_FALSE(scenery.empty());
    ASSERT_GT(points.size(), 100u);
    const auto json = bytesOf(files / "vw-test-course.json");
    const bool loop = std::string(json.begin(), json.end()).find("\"loop\":true") != std::string::npos;
    VwRoute route {points.data(), points.size(), loop ? 1 : 0, 0};
    VwWorldStyle style {0xffffff, 0, 0x808080, NAN, 7, 0, 2};
    testing::ScopedEnv spots("VW_BENCH_SPOTS", "300");
    VwCourse *course = vw_course_create(scenery.data(), scenery.size(), nullptr, 0, nullptr, 0, nullptr, 0);
    ASSERT_NE(course, nullptr) << vw_last_error();
    std::vector<char> out(8192);
    ASSERT_EQ(vw_benchmark_course(&route, &style, course, 64, 36, out.data(), out.size()), 0) << vw_last_error();
    const std::string withScenery(out.data());
    vw_course_destroy(course);
    ASSERT_EQ(vw_benchmark_course(&route, &style, nullptr, 64, 36, out.data(), out.size()), 0) << vw_last_error();
    const std::string routeOnly(out.data());
    const auto a = lines(withScenery);
    ASSERT_GE(a.size(), 2u) << withScenery;
    EXPECT_NE(a[0].find("WorldQuality { "), std::string::npos) << a[0];
    EXPECT_EQ(a[1].rfind("built in ", 0), 0u) << withScenery;
    EXPECT_NE(withScenery.find(" avg "), std::string::npos) << withScenery;
    EXPECT_GT(builtTriangles(withScenery), builtTriangles(routeOnly) + 1000) << withScenery << routeOnly;
}

// A course lap names a world it could not build as the world's fault; one it built counts every
// texture the world holds, the riders' own among them; spots that are no numbers are left out, and
// with none left it measures no frame.
TEST_F(GpuTest, CourseLapReportsItsWorldAndEveryTextureItHolds) {
    const bench::WorldFactory refused = [](gpu::Device &, VkFormat, uint32_t, uint32_t)
        -> std::variant<std::unique_ptr<World>, WorldError> { return WorldError {"route is too short"}; };
    EXPECT_EQ(bench::courseLap(device(), 64, 36, refused), "world: invalid route: route is too short\n");

    std::vector<std::string> labels;
    const bench::WorldFactory built = [&](gpu::Device &d, VkFormat format, uint32_t w, uint32_t h)
        -> std::variant<std::unique_ptr<World>, WorldError> {
        auto r = World::withFarField(d, format, w, h, testing::smallLoop(), testing::lowestStyle(false));
        if (auto *world = std::get_if<std::unique_ptr<World>>(&r)) {
            // The kit's maps, taken at once, stand for a rider's own textures.
            EXPECT_TRUE((*world)->setGearTextures(true));
            WorldInternals::frames(**world).renderer.riderPass()->adoptReady(true);
            for (const auto &t : (*world)->drawing().textures()) labels.push_back(t.label);
        }
        return r;
    };
    testing::ScopedEnv spots("VW_BENCH_SPOTS", "x, not a spot");
    const std::string report = bench::courseLap(device(), 64, 36, built);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "rider_diffuse"), labels.end());
    const auto rows = lines(report);
    ASSERT_GE(rows.size(), 4u) << report;
    EXPECT_EQ(rows[2].rfind("textures: ", 0), 0u) << report;
    EXPECT_EQ(rows[2].substr(rows[2].rfind(" in ") + 4), std::to_string(labels.size())) << report;
    EXPECT_EQ(rows[3], "0 spots of 300 frames, 0 frames at 9 m/s, 64x36") << report;
}

} // namespace vw
