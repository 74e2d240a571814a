/*
 * Runs GPU tests on one device per process with validation on: messages gather in a locked list
 * that the fixture empties before a test and turns into failures after it. SetUp also replaces the
 * world defaults with fixed choices, a test may hand single choices back to the device before it
 * builds a world, and TearDown restores plain defaults. The route and scenery builders share the
 * anchor 46, 14, so their data line up. A world from buildWorld or sceneryWorld goes to
 * renderWorld, whose image is then compared with another image or a stored PNG.
 */
#include "support/GpuTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <png.h>

#include "core/base/Env.h"
#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/Texture.h"
#include "gpu/Validation.h"

namespace vw::testing {
namespace {
// Held by the validation callback, SetUp and TearDown while they touch the list;
// validationErrors() does not take it itself.
std::mutex errorLock;
}

std::vector<std::string> &validationErrors() {
    static std::vector<std::string> e;
    return e;
}

// The static initialiser runs once, so a missing device is remembered as null and not looked for
// again. Validation is switched on before the probe and the creation, so that it covers the device
// from its start.
gpu::Device *sharedDevice() {
    static std::unique_ptr<gpu::Device> device = [] {
        gpu::testing::enableValidation([](const std::string &m) {
            std::lock_guard g(errorLock);
            validationErrors().push_back(m);
        },
                                       std::getenv("VW_SYNC_VALIDATION") != nullptr);
        if (!gpu::Device::probe()) return std::unique_ptr<gpu::Device>();
        return gpu::Device::create(gpu::PowerPreference::LowPower);
    }();
    return device.get();
}

// Only answers the question: it neither skips nor fails a test, and is also false without a
// device.
bool requireLlvmpipe() { return sharedDevice() && sharedDevice()->isLlvmpipe(); }

// Emptying an optional leaves the choice to the device. Call this in the test body before building
// the world: SetUp would overwrite an earlier reset.
void GpuTest::letTheDeviceChooseTreeDistances() {
    WorldSwitches::Picture &p = WorldSwitches::defaults().picture;
    p.treeLod.reset(), p.treeLodRoad.reset(), p.treeReach.reset(), p.treeModelTriangles.reset();
}

void GpuTest::letTheDeviceChooseRoadNoise() { WorldSwitches::defaults().picture.fineRoadNoise.reset(); }

void GpuTest::letTheDeviceChooseSurfaceNoise() { WorldSwitches::defaults().picture.fineSurfaceNoise.reset(); }

void GpuTest::letTheDeviceChooseLeafCover() {
    WorldSwitches::defaults().picture.leafCoverUndecoded.reset();
    WorldSwitches::defaults().picture.leafCoverNearestMip.reset();
}

void GpuTest::letTheDeviceChooseRiderShadow() { WorldSwitches::defaults().picture.softRiderShadow.reset(); }

void GpuTest::letTheDeviceChooseGroundDetail() { WorldSwitches::defaults().groundDetailM.reset(); }

void GpuTest::letTheDeviceChooseTheRidesPicture() {
    letTheDeviceChooseGroundDetail();
    letTheDeviceChooseTreeDistances();
    letTheDeviceChooseRoadNoise();
    letTheDeviceChooseSurfaceNoise();
    letTheDeviceChooseLeafCover();
    letTheDeviceChooseRiderShadow();
}

void GpuTest::SetUp() {
    // What the reference frames were drawn with: a real GPU's trees, noise, leaf cut and rider
    // shadow, and the coarse ground of a CPU device from 300 m.
    WorldSwitches reference;
    WorldSwitches::Picture &p = reference.picture;
    // Zero is a set value here, not the same as an empty optional, which would let the device
    // choose its own reach and budget.
    p.treeLod = 40, p.treeLodRoad = 100, p.treeReach = 0, p.treeModelTriangles = 0;
    p.fineRoadNoise = true, p.fineSurfaceNoise = true, p.leafCoverUndecoded = false, p.leafCoverNearestMip = false;
    p.softRiderShadow = true;
    reference.groundDetailM = 300;
    // Replaces all switches, not just those named above, so nothing an earlier test changed
    // carries over.
    WorldSwitches::defaults() = reference;
    if (!sharedDevice()) {
        // Both macros return from SetUp and keep the test body from running. TearDown still runs,
        // hence its own check for a device.
        if (env::flag("VW_REQUIRE_GPU")) FAIL() << "no Vulkan 1.3 device, and VW_REQUIRE_GPU is set";
        GTEST_SKIP() << "no Vulkan 1.3 device (install mesa-vulkan-drivers for lavapipe)";
    }
    std::lock_guard g(errorLock);
    // Drops messages that came before this test, such as those from making the device, so they are
    // not blamed on it.
    validationErrors().clear();
}

void GpuTest::TearDown() {
    WorldSwitches::defaults() = {};
    if (!sharedDevice()) return;
    // Waits before taking the lock: work still running may report errors that belong to this test,
    // and the callback needs the same non-recursive mutex to store them.
    sharedDevice()->waitIdle();
    std::lock_guard g(errorLock);
    for (const auto &e : validationErrors()) ADD_FAILURE() << "validation: " << e;
    validationErrors().clear();
}

// `hill` is the swing to either side of 400 m, so 12 gives heights from 388 to 412. The first
// point is not repeated at the end; isLoop closes the ring.
route::RouteInput smallLoop(double hill) {
    route::RouteInput in;
    in.isLoop = true;
    for (int i = 0; i < 240; ++i) {
        double t = 2 * M_PI * i / 240.0;
        double R = 190 + 25 * std::sin(3 * t);
        in.points.push_back({46 + R * std::sin(t) / 111000, 14 + R * std::cos(t) / 77000, 400 + hill * std::sin(t)});
    }
    return in;
}

route::RouteInput straightRoad() {
    route::RouteInput in;
    in.isLoop = false;
    // The bound is inclusive: 61 points make 60 steps of 10 m, due north at 111000 m to a degree.
    for (int i = 0; i <= 60; ++i) in.points.push_back({46 + i * 10.0 / 111000, 14, 400});
    return in;
}

scenery::SceneryData blankScenery() {
    scenery::SceneryData d;
    d.anchor[0] = 46, d.anchor[1] = 14;
    d.origin = {-400, -1000};
    d.cell = 4, d.columns = 200, d.rows = 300, d.tile = 50;
    // 200 / 50 = 4 tiles across and 300 / 50 = 6 down, each 50 × 50 = 2500 cells. Keys are column
    // first, while storage runs row by row: column 1 of row 2 starts at (2 × 4 + 1) × 2500 =
    // 22500. A change to the grid must be carried into these bounds and the 24 below.
    for (uint32_t tr = 0; tr < 6; ++tr)
        for (uint32_t tc = 0; tc < 4; ++tc) d.tiles[{tc, tr}] = uint64_t(tr * 4 + tc) * 2500;
    d.cover.resize(24 * 2500);
    d.heights.assign(24 * 2500, 0);
    return d;
}

scenery::SceneryData flatLand() {
    scenery::SceneryData d;
    d.anchor[0] = 46, d.anchor[1] = 14;
    d.origin = {-200, -700};
    d.cell = 10;
    d.columns = 40, d.rows = 80, d.tile = 80;
    d.tiles[{0, 0}] = 0;
    // Sized by the whole 80 × 80 tile, although the grid uses only 40 of its columns.
    d.heights.assign(80 * 80, 0);
    d.cover.assign(80 * 80, 0);
    return d;
}

scenery::Building house(float x, float z, float heading, uint8_t colour) {
    scenery::Building b;
    b.kind = 0;
    // Colour 5 gives style 1, variant 5, red 245 and green 205. Red passes 255 from colour 7 on
    // and wraps round in its byte.
    b.style = colour % 4;
    b.variant = colour;
    b.colour = {uint8_t(200 + colour * 9), uint8_t(180 + colour * 5), 150};
    b.centre = {x, z};
    b.heading = heading;
    b.halfLength = 6, b.halfWidth = 4.5f;
    b.shape = {5.6f, 8.8f, 1};
    const float c = std::cos(heading), s = std::sin(heading);
    // Turns each corner by `heading` about the centre. At a quarter turn, corner (6, -4.5) lands
    // at (x + 4.5, z + 6). The corners repeat halfLength and halfWidth, so change them together.
    for (auto [u, v] : {std::pair {-6.0f, -4.5f}, {6.0f, -4.5f}, {6.0f, 4.5f}, {-6.0f, 4.5f}})
        b.footprint.push_back({x + u * c - v * s, z + u * s + v * c});
    return b;
}

scenery::SceneryData treeScenery() {
    scenery::SceneryData d = blankScenery();
    for (uint32_t r = 0; r < d.rows; ++r)
        for (uint32_t c = 0; c < d.columns; ++c) d.cover[*d.slot(c, r)] = d.origin[0] + 4.0f * float(c) + 2 < -40 ? 8 : 6;
    for (int i = 0; i < 24; ++i) {
        const float z = -60 - 20.0f * float(i);
        d.trees.push_back({{12, z}, 11 + float(i % 4), 3.5f, 0});
        d.trees.push_back({{-14, z - 10}, 15 + float(i % 3), 2.8f, 1});
        d.trees.push_back({{7.5f, z - 5}, 2.2f, 1.4f, 2});
        // Even i makes i % 6 only 0, 2 or 4, so these stand at x = -22, -32 and -42, the last
        // inside the class 8 cells.
        if (i % 2 == 0) d.trees.push_back({{-22 - float(i % 6) * 5, z - 4}, 17, 6, 0});
        if (i % 3 == 1) d.trees.push_back({{-7, z - 14}, 13, 5, 0}); // too wide a crown for a model
    }
    return d;
}

std::unique_ptr<World> sceneryWorld(gpu::Device &device, const scenery::SceneryData *scenery, uint32_t width,
                                    uint32_t height, const WorldStyle &style) {
    auto r = World::withFarField(device, VK_FORMAT_R8G8B8A8_SRGB, width, height, straightRoad(), style, {}, scenery);
    // ADD_FAILURE marks the test as failed but does not stop it, and null is returned, so the
    // caller must check the pointer before using it.
    if (auto *e = std::get_if<WorldError>(&r)) ADD_FAILURE() << e->display();
    return std::get_if<std::unique_ptr<World>>(&r) ? std::move(std::get<std::unique_ptr<World>>(r)) : nullptr;
}

std::unique_ptr<World> buildWorld(gpu::Device &device, const route::RouteInput &route, uint32_t width, uint32_t height,
                                  const WorldStyle &style) {
    auto r = World::withFarField(device, VK_FORMAT_R8G8B8A8_SRGB, width, height, route, style);
    if (auto *e = std::get_if<WorldError>(&r)) ADD_FAILURE() << e->display();
    return std::get_if<std::unique_ptr<World>>(&r) ? std::move(std::get<std::unique_ptr<World>>(r)) : nullptr;
}

WorldStyle lowestStyle(bool dark) {
    WorldStyle style;
    style.quality = WorldQuality::lowest();
    style.dark = dark;
    return style;
}

// The world is updated only before the first frame, so each frame shows the same distance. Every
// frame overwrites the one readback buffer and the last remains; `frames` must be at least 1 for
// it to hold a picture.
Image renderWorld(gpu::Device &device, World &world, uint32_t frames, double start) {
    gpu::Texture target(device, "test frame", world.frameWidth(), world.frameHeight(), VK_FORMAT_R8G8B8A8_SRGB, 1,
                        gpu::TextureRenderAttachment | gpu::TextureCopySrc);
    gpu::Buffer readback(device, "test readback", uint64_t(world.frameWidth()) * world.frameHeight() * 4,
                         gpu::BufferMapRead | gpu::BufferCopyDst, true);
    double d = start;
    world.update({d, 0, 0, 0, false}, 0.05f);
    world.update({d, 0, 0, 0, false}, 0.05f);
    for (uint32_t i = 0; i < frames; ++i) {
        world.render(target, [&](gpu::CommandEncoder &enc) { enc.copyTextureToBuffer(target, readback, world.frameWidth() * 4); });
    }
    // The copy into the mapped buffer is done by the GPU, so reading it before the device is idle
    // could give an unfinished frame.
    device.waitIdle();
    Image img {world.frameWidth(), world.frameHeight(), {}};
    img.rgba.resize(size_t(world.frameWidth()) * world.frameHeight() * 4);
    std::memcpy(img.rgba.data(), readback.mapped(), img.rgba.size());
    return img;
}

ScopedEnv::ScopedEnv(const char *name, const char *value) : name_(name) {
    // Copied before setenv, which may invalidate the pointer from getenv. An unset variable leaves
    // old_ empty, so the destructor removes the name instead of setting it to an empty string.
    if (const char *old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
}

ScopedEnv::~ScopedEnv() {
    if (old_) setenv(name_.c_str(), old_->c_str(), 1);
    else unsetenv(name_.c_str());
}

ScopedPicture::ScopedPicture(std::optional<bool> Picture::*choice, const char *word, const char *yes)
    : old_(WorldSwitches::defaults().picture) {
    if (!word) return;
    if (std::string_view(word) == "auto") (WorldSwitches::defaults().picture.*choice).reset();
    else WorldSwitches::defaults().picture.*choice = std::string_view(word) == yes;
}

std::string outputDir() {
    std::string dir = std::filesystem::current_path().string() + "/world-test-output";
    std::filesystem::create_directories(dir);
    return dir;
}

// A label the device does not list counts as 0.
uint32_t livePipelines(const gpu::Device &device, const std::string &label) {
    const auto live = device.livePipelines();
    const auto it = live.find(label);
    return it == live.end() ? 0 : it->second;
}

size_t differingBytes(const Image &a, const Image &b) {
    // Pictures of unlike size count as wholly different: 2 × 2 against 2 × 3 gives 24.
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) return std::max(a.rgba.size(), b.rgba.size());
    size_t n = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) n += a.rgba[i] != b.rgba[i];
    return n;
}

LookDifference lookDifference(const Image &a, const Image &b, uint32_t firstRow) {
    LookDifference d;
    // Unlike sizes return with `pixels` at 0, which looks like no difference in the other fields,
    // so callers should check `pixels` too.
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) return d;
    uint64_t sum = 0;
    for (uint32_t y = firstRow; y < a.height; ++y)
        for (uint32_t x = 0; x < a.width; ++x, ++d.pixels) {
            const uint8_t *p = a.at(x, y), *q = b.at(x, y);
            int worst = 0;
            // Alpha is left out. Channel differences of 10, 25 and 3 add 38 to the sum and count
            // the pixel once in `off`, because its largest exceeds 24.
            for (int c = 0; c < 3; ++c) {
                const int delta = std::abs(int(p[c]) - int(q[c]));
                sum += uint64_t(delta), worst = std::max(worst, delta);
                d.meanA[c] += p[c], d.meanB[c] += q[c];
            }
            d.off += worst > 24;
            d.worst = std::max(d.worst, worst);
        }
    // A firstRow at or past the bottom leaves no pixels, and the means below would divide by zero.
    if (d.pixels == 0) return d;
    d.meanDelta = double(sum) / double(3 * d.pixels);
    for (int c = 0; c < 3; ++c) d.meanA[c] /= double(d.pixels), d.meanB[c] /= double(d.pixels);
    return d;
}

void writePng(const Image &image, const std::string &path) {
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so this must be set before the calls that write.
    // The caller is not told of a failure.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (uint32_t y = 0; y < image.height; ++y)
        png_write_row(png, const_cast<png_bytep>(image.rgba.data() + size_t(y) * image.width * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

bool readPng(const std::string &path, Image &image) {
    png_image p {};
    p.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&p, path.c_str())) return false;
    // Must be set before PNG_IMAGE_SIZE, which works out the buffer size from the format as well
    // as the dimensions.
    p.format = PNG_FORMAT_RGBA;
    image.width = p.width;
    image.height = p.height;
    image.rgba.resize(PNG_IMAGE_SIZE(p));
    bool ok = png_image_finish_read(&p, nullptr, image.rgba.data(), 0, nullptr);
    png_image_free(&p);
    return ok;
}

// The ASSERT macros return from this function only, so the calling test goes on after a failure
// here.
void expectMatchesReference(const Image &image, const std::string &suite, const std::string &name, double fraction,
                            int delta, size_t minCount) {
    const char *root = std::getenv("VW_TESTDATA_DIR");
    ASSERT_NE(root, nullptr);
    std::string path = std::string(root) + "/" + suite + "/" + name + ".png";
    // Written before any comparison, so the picture is there to look at even when the reference is
    // missing or of another size.
    writePng(image, outputDir() + "/" + suite + "-" + name + ".png");
    // References are never rewritten where CI is set, so such a run always compares.
    if (env::flag("VW_UPDATE_REFERENCES") && !std::getenv("CI")) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        writePng(image, path);
        return;
    }
    Image ref;
    ASSERT_TRUE(readPng(path, ref)) << "missing reference " << path << " (VW_UPDATE_REFERENCES=1 writes it)";
    ASSERT_EQ(ref.width, image.width);
    ASSERT_EQ(ref.height, image.height);
    size_t over = 0;
    int worst = 0;
    Image diff = image;
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        int d = 0;
        // Unlike lookDifference, this includes alpha; a pixel counts by its worst channel.
        for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(image.rgba[i + c]) - int(ref.rgba[i + c])));
        worst = std::max(worst, d);
        over += d > delta;
        // Makes small differences visible as grey: 4 becomes 64, and 16 or more is white.
        uint8_t v = uint8_t(std::min(255, d * 16));
        diff.rgba[i] = diff.rgba[i + 1] = diff.rgba[i + 2] = v;
        diff.rgba[i + 3] = 255;
    }
    // The floor matters for small pictures: 64 × 36 × 0.001 allows 2 pixels, raised to 8 by the
    // default minCount, while 1280 × 720 allows 921.
    size_t allowed = std::max(minCount, size_t(fraction * double(image.width) * image.height));
    if (over > allowed) writePng(diff, outputDir() + "/" + suite + "-" + name + "-diff.png");
    EXPECT_LE(over, allowed) << name << ": " << over << " pixels differ by more than " << delta << ", worst " << worst;
}

} // namespace vw::testing
