#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/World.h"
#include "core/testing/WorldInternals.h"
#include "ffi/Handles.h"
#include "gpu/CommandEncoder.h"
#include "gpu/Texture.h"
#include "render/Renderer.h"
#include "render/SkylinePass.h"
#include "support/GpuTestSupport.h"
#include "velmora_world.h"

namespace vw {
namespace {

// The size a skyline's lit faces are worked out at, by its word: per pixel ("full"), a half or a
// quarter of the scene's; any other word, or none, leaves it to the device.
std::optional<uint32_t> faceStep(const char *faces) {
    const std::string_view f = faces ? faces : "";
    if (f == "full") return 0u;
    if (f == "half") return 2u;
    if (f == "quarter") return 4u;
    return std::nullopt;
}

using testing::GpuTest;

std::unique_ptr<World> build(gpu::Device &device, bool dark, uint32_t w = 320, uint32_t h = 180) {
    // Without trees: their leaves move in the wind between the frames compared here.
    WorldStyle style = testing::lowestStyle(dark);
    style.quality.trees = false;
    return testing::buildWorld(device, testing::straightRoad(), w, h, style);
}

// One fixed sighting: a near wooded range all round and, to the north, a far high massif.
skyline::SkylineData fixedBands() {
    skyline::SkylineData d;
    d.samples = 256;
    d.lat = 46;
    d.lon = 14;
    d.altitude = 450;
    skyline::Band nearBand(d.samples), farBand(d.samples);
    for (uint32_t i = 0; i < d.samples; ++i) {
        float a = float(i) / float(d.samples) * 6.2831853f;
        float hills = 0.018f + 0.012f * std::sin(5 * a) + 0.006f * std::sin(13 * a + 1);
        nearBand[i] = {hills, 12, 0.7f};
        float north = std::cos(a);
        farBand[i] = north > 0.2f ? skyline::Sample {0.02f + 0.06f * north * (0.7f + 0.3f * std::sin(21 * a)), 45, 2.1f}
                                  : skyline::Sample {};
    }
    d.bands = {nearBand, farBand};
    return d;
}

// A terrain field of a 60 km square grid about the route's start: flat at 300 m with a range of
// peaks 15 to 25 km to the north and the east.
skyline::SkylineData fieldAround() {
    auto f = std::make_shared<skyline::field::Field>();
    f->limits = {{0, 8}, {8, 20}, {20, 40}};
    skyline::field::Grid g;
    g.columns = g.rows = 121;
    g.dlat = 500 * 8.99320363724538e-6;
    g.dlon = g.dlat / std::cos(46 * M_PI / 180);
    g.lat0 = 46 - 60 * g.dlat;
    g.lon0 = 14 - 60 * g.dlon;
    g.heights.assign(size_t(121) * 121, 300);
    for (uint32_t r = 0; r < 121; ++r)
        for (uint32_t c = 0; c < 121; ++c) {
            double x = (double(c) - 60) * 0.5, z = (double(r) - 60) * 0.5; // km east, km north
            double dist = std::hypot(x, z);
            double ring = std::exp(-std::pow((dist - 18) / 4, 2)) * (x + z > 0 ? 1 : 0.25);
            double peaks = 0.6 + 0.4 * std::sin(x * 0.9) * std::cos(z * 0.7);
            g.heights[size_t(r) * 121 + c] = float(300 + 1900 * ring * peaks);
        }
    f->grids.push_back(std::move(g));
    skyline::SkylineData d;
    d.samples = 128;
    d.field = f;
    return d;
}

// Frames after a step at the road's start, looking north along it.
testing::Image frame(World &world, const char *name) {
    auto img = testing::renderWorld(WorldInternals::frames(world).device, world, 2, 40);
    testing::writePng(img, testing::outputDir() + "/" + name + ".png");
    return img;
}

int changed(const testing::Image &a, const testing::Image &b, uint32_t y0, uint32_t y1) {
    int n = 0;
    for (uint32_t y = y0; y < y1; ++y)
        for (uint32_t x = 0; x < a.width; ++x)
            if (std::abs(int(a.at(x, y)[1]) - int(b.at(x, y)[1])) > 6) ++n;
    return n;
}

// A world in each look, drawn without and then with the skyline; the land rises over the sky
// above the horizon and the top of the sky stays the sky. Checks the pass and returns the world.
struct Shown {
    std::unique_ptr<World> world;
    testing::Image plain, drawn;
};
Shown withSkyline(gpu::Device &device, bool dark, const skyline::SkylineData &data, uint32_t width, const std::string &name) {
    Shown s;
    s.world = build(device, dark);
    if (!s.world) return s;
    const std::string look = dark ? "-dusk" : "-light";
    s.plain = frame(*s.world, (name + "-none" + look).c_str());
    s.world->setSkyline(data);
    EXPECT_TRUE(s.world->drawing().skylinePass());
    if (!s.world->drawing().skylinePass()) return s;
    EXPECT_EQ(s.world->drawing().skylinePass()->width, width);
    s.drawn = frame(*s.world, (name + look).c_str());
    EXPECT_GT(changed(s.plain, s.drawn, 0, 90), 200);
    EXPECT_EQ(changed(s.plain, s.drawn, 0, 8), 0);
    return s;
}

TEST_F(GpuTest, FixedBandsStandOnTheHorizonInBothLooksAndGoAgainWhenRemoved) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "light");
        Shown s = withSkyline(device(), dark, fixedBands(), 256, "skyline-bands");
        ASSERT_TRUE(s.world && s.world->drawing().skylinePass());
        EXPECT_EQ(s.world->drawing().skylinePass()->exchange.fade(), (std::array<float, 4> {0, 1, 0, 0}));
        s.world->setSkyline(std::nullopt);
        EXPECT_FALSE(s.world->drawing().skylinePass());
        auto again = frame(*s.world, dark ? "skyline-removed-dusk" : "skyline-removed-light");
        // Above the rider, who pedals on between the frames; the dusk's stars twinkle.
        EXPECT_LE(changed(s.plain, again, 0, 80), dark ? 20 : 0);
    }
}

TEST_F(GpuTest, AFieldSightingFollowsTheEyeAndDrawsItsLand) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "light");
        Shown s = withSkyline(device(), dark, fieldAround(), 128, "field");
        ASSERT_TRUE(s.world);
        // The first step's sighting was made at once for the camera where it stands; later ones
        // come from the worker, not from the frame.
        EXPECT_TRUE(WorldInternals::skyline(*s.world).shown.hasEye);
        EXPECT_FALSE(WorldInternals::skyline(*s.world).shown.pending);
        EXPECT_FALSE(WorldInternals::skyline(*s.world).shown.marchOnThread);
    }
}

// On a CPU device the skyline's triangle keeps to the sky's cells the ground leaves open.
TEST_F(GpuTest, OnACpuDeviceTheSkylineLeavesOutTheCellsUnderTheLand) {
    ASSERT_TRUE(device().features().software);
    uint32_t drawn = 0;
    auto world = build(device(), false);
    ASSERT_TRUE(world);
    world->setSkyline(fixedBands());
    ASSERT_TRUE(world->drawing().skylinePass());
    (void)testing::renderWorld(WorldInternals::frames(*world).device, *world, 2, 40);
    for (const auto &run : world->skyRuns()) drawn += run.vertexCount;
    EXPECT_LT(drawn, renderer::SkyCells::kVertices * 3 / 4);
}

// On a CPU device the field's tops come from its column pass, and the rows above the land's
// ceiling are drawn by the plain sky: the frame matches the field worked out per pixel to within
// its anti-aliased edges, and the plain sky changes no pixel of it.
TEST_F(GpuTest, OnACpuDeviceTheFieldDrawnByColumnsLooksAsDrawnPerPixel) {
    ASSERT_TRUE(device().features().software);
    testing::Image frames[3];
    for (int way = 0; way < 3; ++way) {
        testing::ScopedPicture env(&WorldSwitches::Picture::skylineColumns, way == 0 ? "off" : "on", "on");
        // The faces as the per-pixel field works them out: only the columns differ.
        testing::ScopedPicture faces(&WorldSwitches::Picture::skylineFaceStep, 0u);
        auto world = build(device(), false);
        ASSERT_TRUE(world);
        world->setSkyline(fieldAround());
        ASSERT_TRUE(world->drawing().skylinePass());
        renderer::SkylinePass &sky = *WorldInternals::renderer(*world).skylinePass();
        EXPECT_EQ(sky.columnsPipeline != nullptr, way > 0);
        EXPECT_EQ(sky.above != nullptr, way > 0);
        if (way == 2) sky.above.reset(); // the skyline over all of the open sky
        frames[way] = testing::renderWorld(WorldInternals::frames(*world).device, *world, 2, 40);
    }
    testing::writePng(frames[1], testing::outputDir() + "/field-columns-light.png");
    EXPECT_EQ(testing::differingBytes(frames[1], frames[2]), 0u);
    // Columns and pixels differ only along the ridges' edges, by little.
    EXPECT_LT(changed(frames[0], frames[1], 0, 180), 60);
}

// Which device works out a field's lit faces at what size, and blends its bands in what order:
// a CPU device a quarter of the scene's size and nearest first, a GPU per pixel and far to near,
// unless the switches say otherwise.
TEST(SkylineChoices, FollowTheDeviceUnlessTheSwitchesSayOtherwise) {
    struct Case {
        bool software;
        const char *faces; // the faces' size, or the device's
        bool withFaces;
        uint32_t step;
    } cases[] = {{true, nullptr, true, 4}, {false, nullptr, false, 2}, {true, "half", true, 2}, {false, "half", true, 2}, {false, "quarter", true, 4}, {true, "full", false, 4}};
    for (const Case &c : cases) {
        testing::ScopedPicture env(&WorldSwitches::Picture::skylineFaceStep, faceStep(c.faces));
        gpu::DeviceFeatures features;
        features.software = c.software;
        const std::string what = std::to_string(c.software) + " " + (c.faces ? c.faces : "(unset)");
        EXPECT_EQ(renderer::Renderer::skylineFaces(features, WorldSwitches::defaults().picture), c.withFaces) << what;
        if (c.withFaces) {
            EXPECT_EQ(renderer::Renderer::skylineFaceStep(features, WorldSwitches::defaults().picture), c.step) << what;
        }
    }
    struct Bands {
        bool software;
        const char *env;
        bool nearest;
    } bands[] = {{true, nullptr, true}, {false, nullptr, false}, {false, "nearest", true}, {true, "all", false}, {true, "auto", true}};
    for (const Bands &b : bands) {
        testing::ScopedPicture env(&WorldSwitches::Picture::skylineNearestFirst, b.env, "nearest");
        gpu::DeviceFeatures features;
        features.software = b.software;
        EXPECT_EQ(renderer::Renderer::skylineNearestFirst(features, WorldSwitches::defaults().picture), b.nearest) << b.software << " " << (b.env ? b.env : "(unset)");
    }
}

// The largest channel difference of each pixel: how many pass `delta`, the worst, and the mean
// over all of them.
struct Departure {
    int over = 0, worst = 0;
    double mean = 0;
};
Departure departure(const testing::Image &a, const testing::Image &b, int delta) {
    Departure d;
    for (uint32_t y = 0; y < a.height; ++y)
        for (uint32_t x = 0; x < a.width; ++x) {
            int most = 0;
            for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(int(a.at(x, y)[c]) - int(b.at(x, y)[c])));
            d.over += most > delta;
            d.worst = std::max(d.worst, most);
            d.mean += most;
        }
    d.mean /= double(a.width) * a.height;
    return d;
}

// On a CPU device the field's lit faces are worked out at a fraction of the scene's size and
// blended up by the sky's pixels: at half or a quarter of it the frame stays within a few steps of
// the faces worked out per pixel (the ridges' lines, which the columns draw, not moving at all),
// the face target follows the scene's size, and the dusk skyline, which has no faces, has no pass.
TEST_F(GpuTest, OnACpuDeviceTheFieldsFacesWorkedOutAtAFractionOfTheSizeLookAsWorkedOutPerPixel) {
    ASSERT_TRUE(device().features().software);
    struct Case {
        const char *faces;
        uint32_t width, rows, reducedWidth, reducedRows; // the face target at 320 × 180, then at 224 × 126
        double mean;                                     // the most mean departure from per pixel,
        int worst, over;                                 // the worst, and the tenths of the range's pixels more than 8 off
    } cases[] = {{"full", 0, 0, 0, 0, 0, 0, 0}, {"half", 160, 90, 112, 63, 0.05, 24, 1}, {"quarter", 80, 45, 56, 32, 0.06, 40, 2}};
    testing::Image plain, frames[std::size(cases)];
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case &c = cases[k];
        testing::ScopedPicture env(&WorldSwitches::Picture::skylineFaceStep, faceStep(c.faces));
        auto world = build(device(), false);
        ASSERT_TRUE(world);
        if (k == 0) plain = testing::renderWorld(WorldInternals::frames(*world).device, *world, 2, 40);
        world->setSkyline(fieldAround());
        ASSERT_TRUE(world->drawing().skylinePass());
        renderer::SkylinePass &sky = *WorldInternals::renderer(*world).skylinePass();
        ASSERT_EQ(sky.facesPipeline != nullptr, k > 0) << c.faces;
        frames[k] = testing::renderWorld(WorldInternals::frames(*world).device, *world, 2, 40);
        if (k == 0) continue;
        testing::writePng(frames[k], testing::outputDir() + "/field-faces-" + c.faces + "-light.png");
        EXPECT_EQ(sky.faces->width(), c.width) << c.faces;
        EXPECT_EQ(sky.faceRows(), c.rows) << c.faces;
        world->setRenderScale(0.7f);
        testing::renderWorld(WorldInternals::frames(*world).device, *world, 1, 40);
        ASSERT_EQ(world->drawing().targets().width, 224u);
        EXPECT_EQ(sky.faces->width(), c.reducedWidth) << c.faces;
        EXPECT_EQ(sky.faceRows(), c.reducedRows) << c.faces;
    }
    // The far range shows, over some hundreds of the sky's pixels,
    const int shown = changed(plain, frames[0], 0, 180);
    EXPECT_GT(shown, 400);
    for (size_t k = 1; k < std::size(cases); ++k) {
        // and the faces at a fraction of the size depart from the per-pixel ones by little (their
        // finest detail softened, a peak's thin lit cap the most at a quarter): in a tenth or two
        // of those pixels by more than 8, in none by more than the case's worst,
        const Departure d = departure(frames[0], frames[k], 8);
        EXPECT_LT(d.mean, cases[k].mean) << cases[k].faces;
        EXPECT_LT(d.over, shown * cases[k].over / 10) << cases[k].faces;
        EXPECT_LE(d.worst, cases[k].worst) << cases[k].faces;
        // while the ridges' line, where the land first leaves the plain sky down each column of
        // the frame, stays within a pixel of its own.
        for (uint32_t x = 0; x < plain.width; ++x) {
            auto ridge = [&](const testing::Image &img) {
                uint32_t y = 0;
                while (y < 100 && std::abs(int(plain.at(x, y)[1]) - int(img.at(x, y)[1])) <= 6) ++y;
                return int(y);
            };
            EXPECT_LE(std::abs(ridge(frames[0]) - ridge(frames[k])), 1) << cases[k].faces << " at column " << x;
        }
    }
    auto dusk = build(device(), true);
    ASSERT_TRUE(dusk);
    dusk->setSkyline(fieldAround());
    ASSERT_TRUE(dusk->drawing().skylinePass());
    EXPECT_FALSE(dusk->drawing().skylinePass()->facesPipeline);
}

// A device of its own, made with its maker's choices.
std::unique_ptr<gpu::Device> deviceWith(const gpu::DeviceChoices &choices) {
    return gpu::Device::create(gpu::PowerPreference::LowPower, choices);
}

// The field around the course, drawn below full scale: every pass a CPU device's ride frame has.
std::unique_ptr<World> fieldWorld(gpu::Device &device, bool dark) {
    auto world = build(device, dark);
    if (!world) return world;
    world->setSkyline(fieldAround());
    world->setRenderScale(0.7f);
    return world;
}

// A CPU device's frame whose render passes wait only for what they read or draw over, its images
// in one layout, is the frame whose passes each wait for all before them: the field's columns and
// faces, the rider's shadow, the world, the smoothing and the stretch, by day and at dusk.
TEST_F(GpuTest, OnACpuDeviceAFrameWhosePassesWaitOnlyForWhatTheyReadIsTheFrameWhosePassesEachWait) {
    ASSERT_TRUE(device().features().software);
    ASSERT_TRUE(device().features().oneLayout);
    std::unique_ptr<gpu::Device> eachWaits = deviceWith({.oneLayout = false});
    ASSERT_FALSE(eachWaits->features().oneLayout);
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        testing::Image frames[2];
        gpu::Device *devices[2] = {&device(), eachWaits.get()};
        for (int k = 0; k < 2; ++k) {
            auto world = fieldWorld(*devices[k], dark);
            ASSERT_TRUE(world);
            frames[k] = testing::renderWorld(*devices[k], *world, 2, 40);
            ASSERT_TRUE(world->drawing().skylinePass());
        }
        EXPECT_EQ(testing::differingBytes(frames[0], frames[1]), 0u);
    }
}

// A CPU device's frame recorded in a command buffer for each of its waits, every wait at the head
// of its own, draws the very frame recorded in one, by day and at dusk: each pass still sees all
// that the passes before it drew.
TEST_F(GpuTest, OnACpuDeviceAFrameSplitAtItsWaitsIsTheFrameRecordedWhole) {
    ASSERT_TRUE(device().features().splitAtWaits);
    std::unique_ptr<gpu::Device> whole = deviceWith({.splitAtWaits = false});
    ASSERT_FALSE(whole->features().splitAtWaits);
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        testing::Image frames[2];
        size_t buffers[2] = {};
        gpu::Device *devices[2] = {&device(), whole.get()};
        for (int k = 0; k < 2; ++k) {
            auto world = fieldWorld(*devices[k], dark);
            ASSERT_TRUE(world);
            frames[k] = testing::renderWorld(*devices[k], *world, 2, 40);
            gpu::Texture target(*devices[k], "split frame", world->frameWidth(), world->frameHeight(), VK_FORMAT_R8G8B8A8_SRGB, 1,
                                gpu::TextureRenderAttachment | gpu::TextureCopySrc);
            world->render(target, [&](gpu::CommandEncoder &enc) { buffers[k] = enc.buffers(); });
            devices[k]->waitIdle();
        }
        EXPECT_EQ(testing::differingBytes(frames[0], frames[1]), 0u);
        // The world pass and the smoothing each wait: one buffer before them and one from each.
        EXPECT_EQ(buffers[0], 3u);
        EXPECT_EQ(buffers[1], 1u);
    }
}

// A field's land bands blended nearest first, each pixel stopping at the first that covers it,
// draw the very frame that blending all four far to near draws, with the faces and without.
TEST_F(GpuTest, AFieldsBandsBlendedNearestFirstDrawTheSameFrameAsFarToNear) {
    ASSERT_TRUE(device().features().software);
    for (const char *faces : {"quarter", "full"}) {
        testing::ScopedPicture withFaces(&WorldSwitches::Picture::skylineFaceStep, faceStep(faces));
        testing::Image frames[2];
        for (int nearest = 0; nearest < 2; ++nearest) {
            testing::ScopedPicture env(&WorldSwitches::Picture::skylineNearestFirst, nearest ? "nearest" : "all", "nearest");
            auto world = build(device(), false);
            ASSERT_TRUE(world);
            world->setSkyline(fieldAround());
            ASSERT_TRUE(world->drawing().skylinePass());
            frames[nearest] = testing::renderWorld(WorldInternals::frames(*world).device, *world, 2, 40);
        }
        EXPECT_LE(departure(frames[0], frames[1], 0).worst, 1) << faces;
    }
}

// Whether a sighting waited for the frame, taken as the frame takes it (a jump always is).
bool handedOver(World &world) { return WorldInternals::renderer(world).skylinePass()->exchange.take().texels.has_value(); }

TEST_F(GpuTest, MarchedInTheFrameStepANewSightingReachesTheRendererOnTheFourthStep) {
    auto world = build(device(), false, 64, 36);
    ASSERT_TRUE(world);
    WorldInternals::skyline(*world).shown.marchOnThread = true;
    world->update({100, 0, 0, 0, false}, 0.05f);
    world->setSkyline(fieldAround());
    ASSERT_TRUE(world->drawing().skylinePass());
    handedOver(*world);
    // The first sighting is marched whole in its step.
    world->update({100, 0, 0, 0, false}, 0.05f);
    EXPECT_TRUE(handedOver(*world));
    const skyline::follow::Position first = WorldInternals::skyline(*world).shown.eye;
    // 60 m on, the camera jumps along: a quarter of the 128 directions a step.
    for (uint32_t step = 1; step <= 4; ++step) {
        world->update({160, 0, 0, 0, false}, 0.05f);
        EXPECT_EQ(handedOver(*world), step == 4) << step;
        if (step < 4) {
            ASSERT_TRUE(WorldInternals::skyline(*world).shown.march);
            EXPECT_EQ(WorldInternals::skyline(*world).shown.march->done, 32 * step);
        }
    }
    EXPECT_FALSE(WorldInternals::skyline(*world).shown.march);
    EXPECT_FALSE(WorldInternals::skyline(*world).shown.worker.started());
    EXPECT_GT(std::hypot(WorldInternals::skyline(*world).shown.eye[0] - first[0], WorldInternals::skyline(*world).shown.eye[2] - first[2]), 30);
}

// A version-1 skyline file: one band of n samples, a hill all round.
std::vector<uint8_t> skylineFile(uint32_t samples) {
    std::vector<uint8_t> b;
    auto put = [&](const auto &v) {
        const auto *p = reinterpret_cast<const uint8_t *>(&v);
        b.insert(b.end(), p, p + sizeof v);
    };
    b.insert(b.end(), {'V', 'W', 'S', 'K', 'Y', 'L', '0', '1'});
    put(samples);
    put(uint32_t(1));
    put(46.0);
    put(14.0);
    put(450.0f);
    put(uint64_t(0));
    for (uint32_t i = 0; i < samples; ++i) {
        put(0.02f + 0.01f * std::sin(float(i)));
        put(15.0f);
        put(1.2f);
    }
    return b;
}

TEST_F(GpuTest, ACourseWithASkylineMakesAWorldWithTheSkylinePass) {
    const auto file = skylineFile(64);
    VwCourse *course = vw_course_create(nullptr, 0, nullptr, 0, file.data(), file.size(), nullptr, 0);
    ASSERT_NE(course, nullptr) << vw_last_error();
    const auto road = testing::straightRoad();
    std::vector<VwRoutePoint> points;
    for (const auto &p : road.points) points.push_back({p.lat, p.lon, p.ele});
    VwRoute route {points.data(), points.size(), 0, 0};
    VwLayer layer {VW_LAYER_OFFSCREEN, 0, nullptr, 0};
    VwWorld *world = vw_world_create_metal_course(&layer, 64, 36, &route, nullptr, course);
    // The course may go at once: the world holds what it reads.
    vw_course_destroy(course);
    ASSERT_NE(world, nullptr) << vw_last_error();
    ASSERT_TRUE(world->world->drawing().skylinePass());
    EXPECT_EQ(world->world->drawing().skylinePass()->width, 64u);
    VwRideState state {100, 5, 80, 150, 0};
    vw_world_update(world, &state, 0.05f);
    EXPECT_EQ(vw_world_render(world), 0);
    vw_world_destroy(world);
    // A damaged skyline fails the course with the reader's text.
    auto damaged = file;
    damaged.resize(damaged.size() - 3);
    EXPECT_EQ(vw_course_create(nullptr, 0, nullptr, 0, damaged.data(), damaged.size(), nullptr, 0), nullptr);
    EXPECT_STREQ(vw_last_error(), "skyline: malformed skyline file");
}

TEST_F(GpuTest, TheCameraBecomesAGeographicEye) {
    auto world = build(device(), false, 64, 36);
    ASSERT_TRUE(world);
    WorldInternals::skyline(*world).originLat = 46;
    WorldInternals::skyline(*world).originLon = 14;
    auto eye = world->skylineEye({1000, 5, -1000});
    EXPECT_NEAR(eye.lat - 46, 0.009, 0.0005);
    EXPECT_NEAR(eye.lon - 14, 0.013, 0.0005);
    EXPECT_NEAR(eye.alt, 5 + world->courseRoute().base, 1e-3);
    // Over far land the eye stands on the far field's own ground: the far land's lift on its
    // 150 m grid comes off (its sampling has its own tests).
    WorldInternals::skyline(*world).groundCorrection = World::GroundCorrection {{10, 20, 30, 40, 50, 60}, {0, 0}, 3, 2};
    EXPECT_NEAR(world->skylineEye({75, 5, 0}).alt, 5 + world->courseRoute().base - 15, 1e-3);
    EXPECT_NEAR(world->skylineEye({150, 5, 75}).alt, 5 + world->courseRoute().base - 35, 1e-3);
}

} // namespace
} // namespace vw
