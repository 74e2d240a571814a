#pragma once
// Shared support of the GPU tests: validation on for the whole process, a skip without a Vulkan 1.3
// device, PNG output and reference comparison.
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <type_traits>
#include <string>
#include <vector>

#include "core/World.h"
#include "course/Scenery.h"
#include "gpu/Device.h"
#include "route/Route.h"

namespace vw::testing {

struct Image {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t *at(uint32_t x, uint32_t y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

// Validation errors recorded since the fixture began.
std::vector<std::string> &validationErrors();
// One device per test binary, made after validation is on.
gpu::Device *sharedDevice();
bool requireLlvmpipe();

// Every GPU test draws trees at a real GPU's distances (models out to 40 m, 100 m beside the
// road, no reach and no budget), which the references show; lavapipe would otherwise take a CPU
// device's. A test of the CPU device's distances lets the device choose. The road likewise takes
// a real GPU's full noise, the houses and far woods theirs, the leaf cut the atlas's whole tap,
// the rider's shadow a real GPU's four taps and a CPU device's ground its coarse levels from
// 300 m (as the references were drawn), unless a test lets the device choose.
class GpuTest : public ::testing::Test {
protected:
    static void letTheDeviceChooseTreeDistances();
    static void letTheDeviceChooseRoadNoise();
    static void letTheDeviceChooseSurfaceNoise();
    static void letTheDeviceChooseLeafCover();
    static void letTheDeviceChooseRiderShadow();
    static void letTheDeviceChooseGroundDetail();
    // All of the above: the picture a ride draws on this device, but for the lens.
    static void letTheDeviceChooseTheRidesPicture();
    void SetUp() override;
    void TearDown() override;
    gpu::Device &device() { return *sharedDevice(); }
};

// A loop of about 1.2 km around a hill, and a straight 600 m road.
route::RouteInput smallLoop(double hill = 12);
route::RouteInput straightRoad();
// A world for the route at the frame size (R8G8B8A8 sRGB); a failed build fails the test.
std::unique_ptr<World> buildWorld(gpu::Device &device, const route::RouteInput &route, uint32_t width, uint32_t height,
                                  const WorldStyle &style);
// Scenery over the straight road: forest to the west beyond 40 m, meadow elsewhere; along the road
// broadleaves 12 m east, conifers 14 m west, bushes 7.5 m east and old broadleaves with wide
// crowns 22 to 47 m west, some in the forest, and broadleaves 7 m west whose crowns no model fits.
// A blank scenery about `straightRoad()`: 4 m cells, 800 × 1200 m from (−400, −1000), flat,
// every cell of land-cover class 0, for a test to paint its own cover on.
scenery::SceneryData blankScenery();
scenery::SceneryData treeScenery();
// Flat land about `straightRoad()` in one tile of 10 m cells, 400 × 800 m from (−200, −700), every
// cell of land-cover class 0, for a test to set its own things on.
scenery::SceneryData flatLand();
// A house of 12 × 9 m turned to `heading`, its style, variant and colour from `colour`.
scenery::Building house(float x, float z, float heading, uint8_t colour);
// A world for the straight road with that scenery (or none); a failed build fails the test.
std::unique_ptr<World> sceneryWorld(gpu::Device &device, const scenery::SceneryData *scenery, uint32_t width,
                                    uint32_t height, const WorldStyle &style);
// The lowest tier in the light or dark look.
WorldStyle lowestStyle(bool dark);
// How many pipelines of `label` the device has made and not released.
uint32_t livePipelines(const gpu::Device &device, const std::string &label);
// Renders `frames` frames at a fixed step and reads the last one back.
Image renderWorld(gpu::Device &device, World &world, uint32_t frames, double startDistance = 100);
std::string outputDir();
// Sets an environment variable for its lifetime and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const char *value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};
// Sets the picture every world built meanwhile takes (WorldSwitches::defaults) for its lifetime
// and puts the old one back: `change` edits it, or one choice is set to `value`, or from a case's
// word: `yes` is true, "auto" leaves it to the device, another word is false, and no word leaves
// the choice as it is.
class ScopedPicture {
public:
    using Picture = WorldSwitches::Picture;
    template <class Change>
    explicit ScopedPicture(Change change) : old_(WorldSwitches::defaults().picture) { change(WorldSwitches::defaults().picture); }
    template <class T>
    ScopedPicture(std::optional<T> Picture::*choice, std::type_identity_t<std::optional<T>> value) : old_(WorldSwitches::defaults().picture) {
        WorldSwitches::defaults().picture.*choice = value;
    }
    ScopedPicture(std::optional<bool> Picture::*choice, const char *word, const char *yes);
    ~ScopedPicture() { WorldSwitches::defaults().picture = old_; }
    ScopedPicture(const ScopedPicture &) = delete;
    ScopedPicture &operator=(const ScopedPicture &) = delete;

private:
    Picture old_;
};
void writePng(const Image &image, const std::string &path);
// How many bytes of two pictures of one size differ (every byte when their sizes differ).
size_t differingBytes(const Image &a, const Image &b);
// How far two pictures of one size stand apart from row `firstRow` down: the mean difference per
// channel, the pixels whose largest channel difference exceeds 24 and the largest difference, and
// each picture's mean per channel.
struct LookDifference {
    double meanDelta = 0;
    size_t pixels = 0, off = 0;
    int worst = 0;
    double meanA[3] = {}, meanB[3] = {};
    double offShare() const { return pixels ? double(off) / double(pixels) : 0; }
};
LookDifference lookDifference(const Image &a, const Image &b, uint32_t firstRow = 0);
bool readPng(const std::string &path, Image &image);
// Compares with testdata/world/<suite>/<name>.png (VW_UPDATE_REFERENCES=1 rewrites it).
void expectMatchesReference(const Image &image, const std::string &suite, const std::string &name,
                            double fraction = 0.001, int delta = 4, size_t minCount = 8);

} // namespace vw::testing
