// The world of a course with the scenery our course authoring tool draws, rendered on lavapipe with
// validation on: the ground takes the scenery's heights, so the same course looks different with
// and without it, and a village, the roundabout and the hills all render.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/World.h"
#include "core/testing/WorldInternals.h"
#include "course/CourseData.h"
#include "ffi/Handles.h"
#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/Texture.h"
#include "support/GpuTestSupport.h"
#include "velmora_world.h"

namespace vw {
namespace {

using testing::GpuTest;
namespace fs = std::filesystem;

// Where the town view looks from: the route distance and the eye's offset from the rider.
constexpr double kTownAt = 450;
constexpr float kEye[3] = {-20, 45, 35};

std::vector<uint8_t> bytesOf(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

route::RouteInput routeOf(const fs::path &path) {
    const auto bytes = bytesOf(path);
    const std::string text(bytes.begin(), bytes.end());
    route::RouteInput in;
    in.isLoop = text.find("\"loop\":true") != std::string::npos;
    for (size_t at = text.find("\"lat\":"); at != std::string::npos; at = text.find("\"lat\":", at + 1)) {
        route::RoutePoint p;
        if (std::sscanf(text.c_str() + at, "\"lat\":%lf,\"lon\":%lf,\"ele\":%lf", &p.lat, &p.lon, &p.ele) == 3) in.points.push_back(p);
    }
    return in;
}

struct Course {
    route::RouteInput route;
    std::shared_ptr<const course::CourseData> data;
};

Course courseOf(const std::string &id, bool shipped = false) {
    const char *dir = std::getenv("VW_COURSE_FILES_DIR");
    const char *routes = std::getenv("VW_COURSE_ROUTES_DIR");
    const fs::path files = dir ? dir : "";
    const auto scenery = bytesOf(files / (id + ".scenery"));
    const auto places = bytesOf(files / (id + ".places"));
    Course c;
    c.route = routeOf((shipped && routes ? fs::path(routes) : files) / (id + ".json"));
    auto read = course::read(scenery.data(), scenery.size(), nullptr, 0, nullptr, 0, places.data(), places.size());
    if (auto *e = std::get_if<std::string>(&read)) ADD_FAILURE() << id << ": " << *e;
    else c.data = std::get<std::shared_ptr<const course::CourseData>>(read);
    return c;
}

// The world of the course, with its scenery (and the roundabouts it places) or without.
std::unique_ptr<World> worldOf(gpu::Device &device, const Course &c, bool withScenery, bool dark, uint32_t width = 320,
                               uint32_t height = 180) {
    std::vector<route::Ring> rings;
    const scenery::SceneryData *data = withScenery ? &*c.data->scenery : nullptr;
    if (data) {
        const scenery::Scenery placed(*data, c.route.points[0].lat, c.route.points[0].lon);
        for (const auto &ring : placed.rings()) rings.push_back({ring.centre[0], ring.centre[1], ring.radius});
    }
    auto built = World::withFarField(device, VK_FORMAT_R8G8B8A8_SRGB, width, height, c.route, testing::lowestStyle(dark), rings, data);
    if (auto *e = std::get_if<WorldError>(&built)) {
        ADD_FAILURE() << e->display();
        return nullptr;
    }
    return std::move(std::get<std::unique_ptr<World>>(built));
}

// Pixels whose largest channel difference exceeds `beyond` (24 unless said).
size_t changed(const testing::Image &a, const testing::Image &b, int beyond = 24) {
    size_t n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int d = 0;
        for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])));
        n += d > beyond;
    }
    return n;
}

// Drovna with its far field, the route and the roundabouts its scenery places.
struct Drovna {
    std::shared_ptr<const course::CourseData> data;
    Course course;
    std::vector<route::Ring> rings;
};
Drovna drovnaWithItsFarField() {
    const char *dir = std::getenv("VW_COURSE_FILES_DIR");
    const fs::path files = dir ? dir : "";
    const auto scenery = bytesOf(files / "ostrel-crit-drovna.scenery");
    const auto far = bytesOf(files / "ostrel-crit-drovna.farfield");
    const auto places = bytesOf(files / "ostrel-crit-drovna.places");
    Drovna d;
    auto read = course::read(scenery.data(), scenery.size(), far.data(), far.size(), nullptr, 0, places.data(), places.size());
    if (auto *e = std::get_if<std::string>(&read)) {
        ADD_FAILURE() << *e;
        return d;
    }
    d.data = std::get<std::shared_ptr<const course::CourseData>>(read);
    d.course = courseOf("ostrel-crit-drovna", true);
    if (!d.data->scenery || d.course.route.points.empty()) return d;
    const scenery::Scenery placed(*d.data->scenery, d.course.route.points[0].lat, d.course.route.points[0].lon);
    for (const auto &ring : placed.rings()) d.rings.push_back({ring.centre[0], ring.centre[1], ring.radius});
    return d;
}

TEST_F(GpuTest, TheTestCourseRendersWithItsScenery) {
    const Course c = courseOf("vw-test-course");
    ASSERT_TRUE(c.data && c.data->scenery);
    ASSERT_GT(c.route.points.size(), 100u);
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        auto with = worldOf(device(), c, true, dark);
        auto without = worldOf(device(), c, false, dark);
        ASSERT_TRUE(with && without);
        // Into the hairpin's climb, where the scenery's hills stand beside the road.
        const auto a = testing::renderWorld(device(), *with, 2, 1100);
        const auto b = testing::renderWorld(device(), *without, 2, 1100);
        testing::writePng(a, testing::outputDir() + (dark ? "/course-scenery-test-dusk.png" : "/course-scenery-test.png"));
        testing::writePng(b, testing::outputDir() + (dark ? "/course-scenery-none-dusk.png" : "/course-scenery-none.png"));
        EXPECT_GT(changed(a, b), a.rgba.size() / 4 / 20) << "the scenery's ground does not show";
        if (!dark) continue;
        // At dusk the village's lit windows glow among the halos drawn every frame, beside the
        // road's own: more of them than the course without scenery has (its cabins' included).
        ASSERT_TRUE(with->drawing().dusk() && without->drawing().dusk());
        EXPECT_GT(with->drawing().dusk()->glowCount, without->drawing().dusk()->glowCount + 10);
        EXPECT_EQ(with->drawing().glowPass()->count, with->drawing().dusk()->glowCount + WorldInternals::frames(*with).duskLightDistances.size());
    }
}

// A shipped course: the village at the top of the climb, from the chase camera.
TEST_F(GpuTest, AShippedCourseRendersWithItsScenery) {
    const Course c = courseOf("ec-slovenia-2026-mozjanca", true);
    ASSERT_TRUE(c.data && c.data->scenery);
    ASSERT_GT(c.route.points.size(), 1000u);
    auto with = worldOf(device(), c, true, false);
    auto without = worldOf(device(), c, false, false);
    ASSERT_TRUE(with && without);
    const auto a = testing::renderWorld(device(), *with, 2, 10450);
    const auto b = testing::renderWorld(device(), *without, 2, 10450);
    testing::writePng(a, testing::outputDir() + "/course-scenery-mozjanca.png");
    testing::writePng(b, testing::outputDir() + "/course-scenery-mozjanca-none.png");
    EXPECT_GT(changed(a, b), a.rgba.size() / 4 / 20) << "the scenery's ground does not show";
}

// Drovna's open fields before the village, from the chase camera, by day and at dusk: the ground
// beyond the near level's reach is its coarse level, whose tiles meet the near level's along straight edges. No
// line of sight slips through between them to the nothing under the ground (a black dash over the
// fields, 1 to 15 pixels long), and the fields match their reference.
TEST_F(GpuTest, TheFarFieldsShowNoDashesWhereTheGroundsLevelsMeet) {
    const Drovna drovna = drovnaWithItsFarField();
    ASSERT_TRUE(drovna.data && drovna.data->scenery && drovna.data->farField);
    const auto &data = drovna.data;
    const Course &c = drovna.course;
    const std::vector<route::Ring> &rings = drovna.rings;
    // The ride's picture, but for the lens, on the device's own terms: a CPU device's coarse
    // ground from its own distance.
    letTheDeviceChooseTheRidesPicture();
    // By day and at dusk, whose darker land a dash is as black against.
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        WorldStyle style;
        style.quality.lens_blur = false;
        style.dark = dark;
        auto built = World::withFarField(device(), VK_FORMAT_R8G8B8A8_SRGB, 640, 410, c.route, style, rings, &*data->scenery, &*data->farField);
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<World>>(built));
        auto &world = std::get<std::unique_ptr<World>>(built);
        world->setRenderScale(1);
        const testing::Image img = testing::renderWorld(device(), *world, 2, 800);
        const std::string name = dark ? "drovna-fields-dusk" : "drovna-fields";
        testing::writePng(img, testing::outputDir() + "/course-fields-" + name + ".png");
        // The fields' band, under the far hills and over the near ground: every pixel there is
        // land, and no land here is black.
        size_t black = 0;
        for (uint32_t y = img.height * 25 / 100; y < img.height * 40 / 100; ++y)
            for (uint32_t x = 0; x < img.width; ++x) {
                const uint8_t *p = &img.rgba[(size_t(y) * img.width + x) * 4];
                black += std::max({p[0], p[1], p[2]}) < 12;
            }
        EXPECT_EQ(black, 0u);
        if (!testing::requireLlvmpipe()) continue;
        testing::expectMatchesReference(img, "terrain", name);
    }
    if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
}

// Drovna at dusk as a ride draws it: through the C interface with the course's own files (its
// skyline too), at a ride's window size and at half the render scale, where a CPU device's governor
// draws it, the device choosing its own ground detail. Riding past the fields at 820 m, where the
// ground's coarse level meets the far land along the band's edge a few hundred metres off, and into
// the village at 1540 m, where the coarse level meets the full level's tiles beside the road, no line
// of sight slips under the ground to the nothing below it: a black dash over the fields or beside
// the road's bollards for a few frames.
TEST_F(GpuTest, TheRidesGroundShowsNoDashWhereItsCoarseLevelMeetsTheFarLandOrTheFullLevel) {
    const char *dir = std::getenv("VW_COURSE_FILES_DIR");
    const char *routes = std::getenv("VW_COURSE_ROUTES_DIR");
    ASSERT_TRUE(dir && routes);
    const fs::path files = dir;
    const auto scenery = bytesOf(files / "ostrel-crit-drovna.scenery");
    const auto far = bytesOf(files / "ostrel-crit-drovna.farfield");
    const auto places = bytesOf(files / "ostrel-crit-drovna.places");
    const auto skyline = bytesOf(fs::path(routes).parent_path() / "Courses" / "ostrel-crit-drovna.skyline");
    ASSERT_FALSE(skyline.empty());
    letTheDeviceChooseTheRidesPicture();
    VwCourse *course = vw_course_create(scenery.data(), scenery.size(), far.data(), far.size(), skyline.data(), skyline.size(),
                                        places.data(), places.size());
    ASSERT_NE(course, nullptr) << vw_last_error();
    const Course c = courseOf("ostrel-crit-drovna", true);
    std::vector<VwRoutePoint> points;
    for (const auto &p : c.route.points) points.push_back({p.lat, p.lon, p.ele});
    const VwRoute route {points.data(), points.size(), c.route.isLoop ? 1 : 0, 0};
    VwWorldStyle style {};
    style.jersey = 0x5F1BD6, style.accent = 0x1C1D22, style.frame = 0xE9E8E3;
    style.terrain_exaggeration = 1, style.seed = 7, style.appearance = 1, style.tier = 0;
    constexpr uint32_t kWidth = 1440, kHeight = 875;
    const VwLayer layer {VW_LAYER_OFFSCREEN, 0, nullptr, 0};
    VwWorld *w = vw_world_create_metal_course(&layer, kWidth, kHeight, &route, &style, course);
    vw_course_destroy(course);
    ASSERT_NE(w, nullptr) << vw_last_error();
    vw_world_set_render_scale(w, 0.5f);
    // A dash: dark pixels with bright land three rows above and below, under the far hills and over
    // the near ground.
    auto dashPixels = [](const testing::Image &img) {
        auto most = [&](uint32_t x, uint32_t y) { return *std::max_element(img.at(x, y), img.at(x, y) + 3); };
        size_t n = 0;
        for (uint32_t y = img.height * 20 / 100; y < img.height * 45 / 100; ++y)
            for (uint32_t x = 0; x < img.width; ++x) n += most(x, y) < 40 && most(x, y - 3) > 70 && most(x, y + 3) > 70;
        return n;
    };
    struct Stretch {
        double from;
        float speed;
        const char *reference;
    };
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    uint64_t sequence = 0;
    for (const Stretch &stretch : {Stretch {804, 6, "drovna-coarse-fields-dusk"}, Stretch {1502, 12, "drovna-coarse-village-dusk"}}) {
        SCOPED_TRACE(stretch.reference);
        // Riding at 37 frames a second, the camera settled behind the rider first.
        const float dt = 1.0f / 37, speed = stretch.speed;
        VwRideState state {stretch.from, speed, 85, 120, 0};
        for (int i = 0; i < 120; ++i) {
            state.distance_m += speed * dt;
            vw_world_update(w, &state, dt);
        }
        testing::Image shown;
        for (int frame = 0; frame < 12; ++frame) {
            state.distance_m += speed * dt;
            vw_world_update(w, &state, dt);
            ASSERT_EQ(vw_world_render(w), 0) << vw_last_error();
            // The frame finished, as a host would find it a tick later.
            w->device->waitIdle();
            VwFrameInfo info {};
            ASSERT_EQ(vw_world_frame_copy(w, sequence, pixels.data(), pixels.size(), size_t(kWidth) * 4, &info), 0) << "frame " << frame;
            sequence = info.sequence;
            // The scene at half scale, as the host stretches it over the window.
            testing::Image img {info.width, info.height, {}};
            img.rgba.resize(size_t(img.width) * img.height * 4);
            for (uint32_t y = 0; y < img.height; ++y)
                std::memcpy(&img.rgba[size_t(y) * img.width * 4], &pixels[size_t(y) * kWidth * 4], size_t(img.width) * 4);
            EXPECT_EQ(img.width, kWidth / 2);
            EXPECT_EQ(dashPixels(img), 0u) << "frame " << frame << " at " << state.distance_m << " m";
            if (frame == 3) shown = std::move(img);
        }
        testing::writePng(shown, testing::outputDir() + "/course-" + stretch.reference + ".png");
        if (testing::requireLlvmpipe()) testing::expectMatchesReference(shown, "terrain", stretch.reference);
    }
    vw_world_destroy(w);
    if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
}

// Drovna's power line beside the road before the village, from the chase camera, by day and at
// dusk, drawn at half the frame's resolution as a CPU device's governor draws it: each wire stays a
// whole line of at least a drawn pixel across, not a chain of dots, as at the frame's resolution
// (counted by day, where the sky behind is even).
TEST_F(GpuTest, DrovnasPowerLineStaysWholeAtHalfTheRenderScale) {
    const Drovna drovna = drovnaWithItsFarField();
    ASSERT_TRUE(drovna.data && drovna.data->scenery && drovna.data->farField);
    const auto &data = drovna.data;
    const Course &c = drovna.course;
    const std::vector<route::Ring> &rings = drovna.rings;
    letTheDeviceChooseTheRidesPicture();
    // By day, the wires' pixels: dark against the sky in the picture's top band, where only they
    // and the nearest pole stand.
    auto wirePixels = [](const testing::Image &img) {
        size_t n = 0;
        for (uint32_t y = 0; y < img.height * 30 / 100; ++y)
            for (uint32_t x = 0; x < img.width; ++x) n += *std::max_element(img.at(x, y), img.at(x, y) + 3) < 110;
        return n;
    };
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        WorldStyle style;
        style.quality.lens_blur = false;
        style.dark = dark;
        auto built = World::withFarField(device(), VK_FORMAT_R8G8B8A8_SRGB, 640, 360, c.route, style, rings, &*data->scenery, &*data->farField);
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<World>>(built));
        auto &world = std::get<std::unique_ptr<World>>(built);
        // Riding up to the spot, the camera settled behind.
        double d = 870;
        for (int i = 0; i < 60; ++i) world->update({d += 0.5, 8, 90, 200, false}, 1.0f / 16);
        world->setRenderScale(1);
        const size_t whole = wirePixels(testing::renderWorld(device(), *world, 1, d));
        world->setRenderScale(0.5f);
        const testing::Image img = testing::renderWorld(device(), *world, 1, d);
        const std::string name = dark ? "drovna-power-line-dusk" : "drovna-power-line";
        testing::writePng(img, testing::outputDir() + "/course-" + name + ".png");
        const size_t half = wirePixels(img);
        std::printf("wire pixels at full scale %zu, at half %zu\n", whole, half);
        if (!dark) {
            EXPECT_GT(whole, 500u) << "the power line is in view";
            EXPECT_GT(half, whole * 9 / 10) << "the wires broke into dots";
        }
        if (testing::requireLlvmpipe()) testing::expectMatchesReference(img, "terrain", name);
    }
}

// The share of pixels whose largest channel differs by more than 12 % between two frames.
double shareApart(const testing::Image &a, const testing::Image &b) {
    return double(changed(a, b, 30)) / double(std::max<size_t>(a.rgba.size() / 4, 1));
}

// Drovna on a CPU device at the render scale four cores ride at, against the same frames with the
// full ground everywhere: riding towards the village at 900 m, its houses a few hundred metres
// off, the poles down the road and the side streets show as the full ground shows them, and so
// does the whole village from the overview (the sign-in page's live course), where every tile
// draws its coarse level.
TEST_F(GpuTest, DrovnaFarOffLooksAsWithTheFullGround) {
    if (!device().features().software) GTEST_SKIP() << "a real GPU draws the full ground at every distance";
    const Drovna drovna = drovnaWithItsFarField();
    ASSERT_TRUE(drovna.data && drovna.data->scenery && drovna.data->farField);
    letTheDeviceChooseTheRidesPicture();
    const struct {
        CameraMode camera;
        const char *name;
        double most; // the share of pixels apart by more than 12 %
    } views[] = {{CameraMode::Chase, "chase-900m", 0.0025}, {CameraMode::Overview, "overview", 0.011}};
    // [full ground][view]
    testing::Image frames[2][2];
    for (const bool full : {false, true}) {
        WorldSwitches::defaults().groundDetailM = full ? std::optional<float>(0) : std::nullopt;
        WorldStyle style;
        style.quality.lens_blur = false;
        auto built = World::withFarField(device(), VK_FORMAT_R8G8B8A8_SRGB, 480, 300, drovna.course.route, style, drovna.rings,
                                         &*drovna.data->scenery, &*drovna.data->farField);
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<World>>(built));
        auto &world = std::get<std::unique_ptr<World>>(built);
        world->setRenderScale(0.85f);
        for (size_t v = 0; v < 2; ++v) {
            world->setCamera(views[v].camera);
            // Riding up to the spot, the camera settled.
            double d = 900;
            for (int i = 0; i < 120; ++i) world->update({d += 1.0 / 6, 10, 90, 220, false}, 1.0f / 60);
            frames[full][v] = testing::renderWorld(device(), *world, 1, d);
        }
    }
    for (size_t v = 0; v < 2; ++v) {
        SCOPED_TRACE(views[v].name);
        const std::string name = std::string("/course-drovna-") + views[v].name;
        testing::writePng(frames[0][v], testing::outputDir() + name + ".png");
        testing::writePng(frames[1][v], testing::outputDir() + name + "-full-ground.png");
        const double apart = shareApart(frames[0][v], frames[1][v]);
        std::printf("%s: %.3f %% of the pixels apart by more than 12 %%\n", views[v].name, 100 * apart);
        EXPECT_LE(apart, views[v].most);
    }
}

// A shipped course's town from 45 m above the road, by day and at dusk: its ground is painted
// from the cover map with the houses', walls' and trees' sun shadows baked in.
TEST_F(GpuTest, AShippedCoursesGroundCarriesItsBakedShadows) {
    const Course c = courseOf("ostrel-crit-drovna", true);
    ASSERT_TRUE(c.data && c.data->scenery);
    ASSERT_EQ(c.data->scenery->shadows, 1);
    // A CPU device leaves a ground painted only for its shadows out unless asked: the painted
    // ground's texture reads would take most of its frame.
    {
        unsetenv("VW_BAKED_GROUND");
        auto plain = worldOf(device(), c, true, false);
        ASSERT_TRUE(plain);
        ASSERT_TRUE(plain->drawing().cover());
        EXPECT_EQ(plain->drawing().cover()->placed.faces > 0, World::bakesGround(device(), WorldSwitches::read()));
        if (device().features().software) {
            EXPECT_EQ(plain->drawing().cover()->placed.faces, 0u);
        }
    }
    testing::ScopedEnv baked("VW_BAKED_GROUND", "on");
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        auto world = worldOf(device(), c, true, dark);
        ASSERT_TRUE(world);
        ASSERT_TRUE(world->drawing().cover());
        EXPECT_GT(world->drawing().cover()->placed.faces, 1000u);
        gpu::Texture target(device(), "test frame", world->frameWidth(), world->frameHeight(), VK_FORMAT_R8G8B8A8_SRGB, 1,
                            gpu::TextureRenderAttachment | gpu::TextureCopySrc);
        gpu::Buffer readback(device(), "test readback", uint64_t(world->frameWidth()) * world->frameHeight() * 4,
                             gpu::BufferMapRead | gpu::BufferCopyDst, true);
        world->update({kTownAt, 0, 0, 0, false}, 0.05f);
        world->update({kTownAt, 0, 0, 0, false}, 0.05f);
        const Vec3 at = world->cameraRig().target;
        world->aimCamera({at.x + kEye[0], at.y + kEye[1], at.z + kEye[2]}, at);
        world->render(target, [&](gpu::CommandEncoder &enc) { enc.copyTextureToBuffer(target, readback, world->frameWidth() * 4); });
        device().waitIdle();
        testing::Image img {world->frameWidth(), world->frameHeight(), {}};
        img.rgba.resize(size_t(world->frameWidth()) * world->frameHeight() * 4);
        std::memcpy(img.rgba.data(), readback.mapped(), img.rgba.size());
        const std::string name = std::string("town-shadows") + (dark ? "-dusk" : "");
        testing::writePng(img, testing::outputDir() + "/course-" + name + ".png");
        if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
        testing::expectMatchesReference(img, "terrain", name);
    }
}

// The app's course path hands the course's far field to the world where the device draws far land
// (every device unless VW_FAR_LAND=off): its land is drawn with the far-land shading, the skyline
// eye stands on it, and the frame renders.
TEST_F(GpuTest, TheCoursePathDrawsTheCoursesFarLand) {
    const char *dir = std::getenv("VW_COURSE_FILES_DIR");
    const fs::path files = dir ? dir : "";
    const auto scenery = bytesOf(files / "vw-test-course.scenery");
    const auto far = bytesOf(files / "vw-test-course.farfield");
    const Course c = courseOf("vw-test-course");
    ASSERT_FALSE(far.empty());
    std::vector<VwRoutePoint> points;
    for (const auto &p : c.route.points) points.push_back({p.lat, p.lon, p.ele});
    VwRoute route {points.data(), points.size(), c.route.isLoop ? 1 : 0, 0};
    VwLayer layer {VW_LAYER_OFFSCREEN, 0, nullptr, 0};
    VwWorldStyle style {0xffffff, 0, 0x808080, NAN, 7, 0, 2};
    const struct {
        bool withFar;
        const char *farLand; // VW_FAR_LAND, or unset
        bool drawn;
    } cases[] = {{false, "on", false}, {true, "off", false}, {true, nullptr, true}, {true, "on", true}};
    uint64_t triangles[2] = {0, 0};
    for (const auto &k : cases) {
        SCOPED_TRACE(std::string(k.withFar ? "far field" : "none") + ", VW_FAR_LAND=" + (k.farLand ? k.farLand : "unset"));
        std::optional<testing::ScopedEnv> env;
        if (k.farLand) env.emplace("VW_FAR_LAND", k.farLand);
        else unsetenv("VW_FAR_LAND");
        VwCourse *course = vw_course_create(scenery.data(), scenery.size(), k.withFar ? far.data() : nullptr,
                                            k.withFar ? far.size() : 0, nullptr, 0, nullptr, 0);
        ASSERT_NE(course, nullptr) << vw_last_error();
        VwWorld *world = vw_world_create_metal_course(&layer, 64, 36, &route, &style, course);
        vw_course_destroy(course);
        ASSERT_NE(world, nullptr) << vw_last_error();
        World &w = *world->world;
        EXPECT_EQ(w.drawing().setup().farField, k.drawn);
        const auto &lift = WorldInternals::skyline(w).groundCorrection;
        EXPECT_EQ(bool(lift), k.drawn);
        if (k.drawn) {
            EXPECT_GE(lift->cols, 2u);
            EXPECT_EQ(lift->values.size(), lift->cols * lift->rows);
        }
        triangles[k.drawn] = w.drawing().triangleCount();
        VwRideState state {300, 8, 80, 200, 0};
        vw_world_update(world, &state, 0.05f);
        EXPECT_EQ(vw_world_render(world), 0);
        vw_world_destroy(world);
    }
    EXPECT_GT(triangles[1], triangles[0] + 10000) << "no far land";
}

} // namespace
} // namespace vw
