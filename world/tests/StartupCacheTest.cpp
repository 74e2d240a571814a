// What a world's start keeps on disk: SPIR-V, the pipeline cache and the texture chains. A warm
// start compiles and encodes nothing and draws exactly what a cold one drew; damaged files are
// made again and the world still draws; a shader failing on a worker fails where it is used.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <latch>
#include <vector>

#include "core/World.h"
#include "core/base/Fault.h"
#include "course/CourseData.h"
#include "gpu/BindGroup.h"
#include "gpu/CacheFile.h"
#include "gpu/JobPool.h"
#include "gpu/PipelineCache.h"
#include "gpu/RenderPipeline.h"
#include "gpu/ScopedCacheDir.h"
#include "gpu/ShaderCompiler.h"
#include "render/PartsCache.h"
#include "support/GpuTestSupport.h"
#include "terrain/TerrainCache.h"

namespace vw {
namespace {

using gpu::CacheFile;
using testing::GpuTest;

constexpr uint32_t kW = 96, kH = 54;

testing::Image drawn(gpu::Device &device) {
    // The road through rows of scenery trees: the leaf pass and its foliage atlas come with them.
    static const scenery::SceneryData trees = testing::treeScenery();
    auto world = testing::sceneryWorld(device, &trees, kW, kH, testing::lowestStyle(false));
    if (!world) return {};
    return testing::renderWorld(device, *world, 2);
}

void truncate(const std::filesystem::path &file) {
    auto bytes = *CacheFile::read(file);
    bytes.resize(bytes.size() / 2);
    CacheFile::write(file, bytes);
}

TEST_F(GpuTest, AWarmStartCompilesAndEncodesNothingAndDrawsTheSame) {
    gpu::testing::ScopedCacheDir cache;
    const uint64_t c0 = gpu::ShaderCompiler::compilesRun();
    const testing::Image cold = drawn(device());
    ASSERT_FALSE(cold.rgba.empty());
    const uint64_t c1 = gpu::ShaderCompiler::compilesRun();
    EXPECT_GT(c1, c0);
    EXPECT_EQ(cache.files("spirv").size(), c1 - c0);
    // The foliage atlas's two images and the meadow tile.
    const auto textures = cache.files("textures");
    EXPECT_EQ(textures.size(), 3u);
    std::vector<std::filesystem::file_time_type> written;
    for (const auto &f : textures) written.push_back(std::filesystem::last_write_time(f));

    const testing::Image warm = drawn(device());
    EXPECT_EQ(gpu::ShaderCompiler::compilesRun(), c1);
    EXPECT_EQ(warm.rgba, cold.rgba);
    // Read, never written again.
    ASSERT_EQ(cache.files("textures"), textures);
    for (size_t i = 0; i < textures.size(); ++i) EXPECT_EQ(std::filesystem::last_write_time(textures[i]), written[i]);
}

TEST_F(GpuTest, DamagedCacheFilesAreMadeAgainAndTheWorldStillDraws) {
    gpu::testing::ScopedCacheDir cache;
    const testing::Image cold = drawn(device());
    ASSERT_FALSE(cold.rgba.empty());
    const auto spirv = cache.files("spirv"), textures = cache.files("textures");
    ASSERT_GE(spirv.size(), 4u);
    ASSERT_EQ(textures.size(), 3u);
    // Truncated, wrong magic, and one texture's whole file standing in for another's.
    for (size_t i = 0; i < spirv.size(); i += 2) truncate(spirv[i]);
    const auto first = *CacheFile::read(textures[0]);
    ASSERT_TRUE(CacheFile::write(textures[2], first));
    truncate(textures[0]);
    auto second = *CacheFile::read(textures[1]);
    second[0] ^= 0xff;
    ASSERT_TRUE(CacheFile::write(textures[1], second));
    const uint64_t before = gpu::ShaderCompiler::compilesRun();
    const testing::Image again = drawn(device());
    EXPECT_EQ(gpu::ShaderCompiler::compilesRun() - before, (spirv.size() + 1) / 2);
    EXPECT_EQ(again.rgba, cold.rgba);
    // Whole again: the next start takes everything from the cache.
    const uint64_t after = gpu::ShaderCompiler::compilesRun();
    EXPECT_EQ(drawn(device()).rgba, cold.rgba);
    EXPECT_EQ(gpu::ShaderCompiler::compilesRun(), after);
    for (const auto &f : cache.files("textures")) {
        const auto bytes = *CacheFile::read(f);
        ASSERT_GE(bytes.size(), 4u);
        EXPECT_EQ(std::memcmp(bytes.data(), "VWTX", 4), 0) << f;
    }
}

// A device owned by a static goes at exit and saves its pipeline cache then. With an empty cache
// nothing was read at its start, and the digest library started only later: its exit clean-up
// must still come after the save.
TEST(DeviceAtExit, AStaticDeviceOnAnEmptyCacheSavesItsPipelinesAtExit) {
    if (!gpu::Device::probe()) GTEST_SKIP() << "no Vulkan 1.3 device";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static gpu::testing::ScopedCacheDir cache;
            static std::unique_ptr<gpu::Device> device = gpu::Device::create(gpu::PowerPreference::LowPower);
            (void)CacheFile::digest(gpu::bytesOf("later"));
            std::exit(device ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(GpuTest, ThePipelineCacheIsSavedTakenBackAndADamagedOneReplaced) {
    gpu::testing::ScopedCacheDir cache;
    const auto id = gpu::PipelineCache::identityOf(device().physical());
    const auto file = gpu::PipelineCache::fileFor(id);
    {
        auto d = gpu::Device::create(gpu::PowerPreference::LowPower);
        EXPECT_FALSE(d->pipelineCacheLoaded());
        d->savePipelineCache();
    }
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(gpu::PipelineCache::unwrap(*CacheFile::read(file), id).has_value());
    EXPECT_TRUE(gpu::Device::create(gpu::PowerPreference::LowPower)->pipelineCacheLoaded());
    // A flipped byte: left out, and written whole when the device goes.
    auto bytes = *CacheFile::read(file);
    bytes.back() ^= 1;
    ASSERT_TRUE(CacheFile::write(file, bytes));
    EXPECT_FALSE(gpu::Device::create(gpu::PowerPreference::LowPower)->pipelineCacheLoaded());
    EXPECT_TRUE(gpu::Device::create(gpu::PowerPreference::LowPower)->pipelineCacheLoaded());
    // Another device's data, whole and sealed, under this device's name is left out too.
    auto data = *gpu::PipelineCache::unwrap(*CacheFile::read(file), id);
    const uint32_t otherDevice = id.deviceID ^ 0x55;
    std::memcpy(data.data() + 12, &otherDevice, 4);
    ASSERT_TRUE(CacheFile::write(file, gpu::PipelineCache::wrap(data)));
    EXPECT_FALSE(gpu::Device::create(gpu::PowerPreference::LowPower)->pipelineCacheLoaded());
}

constexpr const char *kBroken = R"(
#ifdef VW_STAGE_VERTEX
void vs() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }
#endif
#ifdef VW_STAGE_FRAGMENT
layout(location = 0) out vec4 o_color;
void fs() { o_color = not_declared_anywhere; }
#endif
)";

TEST_F(GpuTest, AShaderFailingOnAWorkerFailsThePipelineWhereItIsUsedWithItsFault) {
    gpu::testing::ScopedCacheDir cache;
    std::string expected;
    try {
        gpu::ShaderCompiler::compile(kBroken, gpu::Stage::Fragment, "fs");
    } catch (const InternalFault &e) {
        expected = e.what();
    }
    ASSERT_EQ(expected.rfind("shader fs does not compile: ", 0), 0u) << expected;
    gpu::BindGroupLayout bgl(device(), "none", {});
    gpu::PipelineLayout layout(device(), "broken", {&bgl});
    gpu::RenderPipelineDesc desc;
    desc.label = "broken";
    desc.layout = &layout;
    desc.vertexSpirv = gpu::ShaderCompiler::compileAsync(kBroken, gpu::Stage::Vertex, "vs");
    desc.fragmentSpirv = gpu::ShaderCompiler::compileAsync(kBroken, gpu::Stage::Fragment, "fs");
    desc.colorFormat = VK_FORMAT_R8G8B8A8_UNORM;
    gpu::RenderPipeline pipeline(device(), desc);
    auto faultOf = [](const std::function<void()> &f) -> std::string {
        try {
            f();
        } catch (const InternalFault &e) {
            return e.what();
        }
        return "(no fault)";
    };
    // The build's join sees it first, then every use of the pipeline.
    EXPECT_EQ(faultOf([&] { device().finishPipelines(); }), expected);
    EXPECT_EQ(faultOf([&] { pipeline.handle(); }), expected);
    EXPECT_EQ(faultOf([&] { pipeline.handle(); }), expected);
}

constexpr const char *kPlain = R"(
#ifdef VW_STAGE_VERTEX
void vs() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }
#endif
#ifdef VW_STAGE_FRAGMENT
layout(location = 0) out vec4 o_color;
void fs() { o_color = vec4(1.0); }
#endif
)";

// A frame that needs a pipeline no worker has taken yet (every one busy with compiles for passes
// still to come, on a start) makes it on its own thread rather than wait behind them.
TEST_F(GpuTest, APipelineNeededWhileEveryWorkerIsBusyIsMadeOnTheThreadThatNeedsIt) {
    gpu::BindGroupLayout bgl(device(), "none", {});
    gpu::PipelineLayout layout(device(), "taken over", {&bgl});
    gpu::RenderPipelineDesc desc;
    desc.label = "taken over";
    desc.layout = &layout;
    desc.vertexSpirv = gpu::ShaderCompiler::compile(kPlain, gpu::Stage::Vertex, "vs");
    desc.fragmentSpirv = gpu::ShaderCompiler::compile(kPlain, gpu::Stage::Fragment, "fs");
    desc.colorFormat = VK_FORMAT_R8G8B8A8_UNORM;
    gpu::JobPool &pool = gpu::JobPool::shared();
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::latch holding(pool.threads());
    std::vector<std::shared_future<void>> busy;
    for (uint32_t i = 0; i < pool.threads(); ++i) busy.push_back(pool.run([released, &holding] {
        holding.count_down();
        released.wait();
    }));
    holding.wait();
    gpu::RenderPipeline pipeline(device(), desc);
    EXPECT_NE(pipeline.handle(), VkPipeline(VK_NULL_HANDLE));
    EXPECT_TRUE(pipeline.ready());
    release.set_value();
    for (auto &b : busy) b.get();
    device().finishPipelines();
}

std::vector<uint8_t> fileBytes(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The test course as the app reads it: its route, scenery, places and far field from their files.
struct FileCourse {
    route::RouteInput route;
    std::shared_ptr<const course::CourseData> data;
};
FileCourse testCourse() {
    const char *dir = std::getenv("VW_COURSE_FILES_DIR");
    const std::filesystem::path files = dir ? dir : "";
    FileCourse c;
    const auto text = fileBytes(files / "vw-test-course.json");
    const std::string route(text.begin(), text.end());
    c.route.isLoop = route.find("\"loop\":true") != std::string::npos;
    for (size_t at = route.find("\"lat\":"); at != std::string::npos; at = route.find("\"lat\":", at + 1)) {
        route::RoutePoint p;
        if (std::sscanf(route.c_str() + at, "\"lat\":%lf,\"lon\":%lf,\"ele\":%lf", &p.lat, &p.lon, &p.ele) == 3)
            c.route.points.push_back(p);
    }
    const auto scenery = fileBytes(files / "vw-test-course.scenery"), places = fileBytes(files / "vw-test-course.places");
    const auto far = fileBytes(files / "vw-test-course.farfield");
    auto read = course::read(scenery.data(), scenery.size(), far.data(), far.size(), nullptr, 0, places.data(), places.size());
    if (auto *e = std::get_if<std::string>(&read)) ADD_FAILURE() << *e;
    else c.data = std::get<std::shared_ptr<const course::CourseData>>(read);
    return c;
}

testing::Image courseFrame(gpu::Device &device, const FileCourse &c, bool dark) {
    const scenery::SceneryData &data = *c.data->scenery;
    std::vector<route::Ring> rings;
    const scenery::Scenery placed(data, c.route.points[0].lat, c.route.points[0].lon);
    for (const auto &ring : placed.rings()) rings.push_back({ring.centre[0], ring.centre[1], ring.radius});
    auto built = World::withFarField(device, VK_FORMAT_R8G8B8A8_SRGB, 320, 180, c.route, testing::lowestStyle(dark), rings,
                                     &data, &*c.data->farField);
    if (auto *e = std::get_if<WorldError>(&built)) {
        ADD_FAILURE() << e->display();
        return {};
    }
    // Into the village, with the hills and the far land behind it.
    return testing::renderWorld(device, *std::get<std::unique_ptr<World>>(built), 2, 450);
}

TEST_F(GpuTest, ACourseStartedAgainReadsItsTerrainAndDrawsTheSameFrame) {
    gpu::testing::ScopedCacheDir cache;
    const FileCourse c = testCourse();
    ASSERT_TRUE(c.data && c.data->scenery && c.data->farField);
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        const auto before = terrain::TerrainCache::counts();
        const testing::Image fresh = courseFrame(device(), c, dark);
        ASSERT_FALSE(fresh.rgba.empty());
        EXPECT_EQ(terrain::TerrainCache::counts().built, before.built + 1);
        // Day and dusk are two terrains: the dusk has its lit windows.
        EXPECT_EQ(cache.files("terrain").size(), dark ? 2u : 1u);
        const testing::Image cached = courseFrame(device(), c, dark);
        EXPECT_EQ(terrain::TerrainCache::counts().built, before.built + 1);
        EXPECT_EQ(terrain::TerrainCache::counts().loaded, before.loaded + 1);
        EXPECT_EQ(cached.rgba, fresh.rgba);
        testing::writePng(cached, testing::outputDir() + "/terrain-cache-" + (dark ? "dusk" : "day") + ".png");
    }
}

// The surface's packed parts and its horizons are kept too: a second start reads every part back
// and draws what the first drew. A file damaged in a part, cut short, of another format or with
// its head changed fails where it is damaged (the parts that pass are still read), the parts that
// fail are packed from the course again, the frame is the same, and the file is written again whole.
TEST_F(GpuTest, ACourseStartedAgainReadsItsPackedPartsAndPacksWhatADamagedFileFails) {
    gpu::testing::ScopedCacheDir cache;
    const FileCourse c = testCourse();
    ASSERT_TRUE(c.data && c.data->scenery && c.data->farField);
    using renderer::PartsCache;
    const auto c0 = PartsCache::counts();
    const testing::Image fresh = courseFrame(device(), c, false);
    ASSERT_FALSE(fresh.rgba.empty());
    const auto c1 = PartsCache::counts();
    EXPECT_EQ(c1.written, c0.written + 1);
    EXPECT_EQ(c1.read, c0.read);
    const auto files = cache.files("parts");
    ASSERT_EQ(files.size(), 1u);
    const std::vector<uint8_t> good = *CacheFile::read(files[0]);

    const testing::Image warm = courseFrame(device(), c, false);
    const auto c2 = PartsCache::counts();
    EXPECT_GT(c2.read, c1.read);
    EXPECT_EQ(c2.written, c1.written);
    EXPECT_EQ(c2.rejected, c1.rejected);
    EXPECT_EQ(warm.rgba, fresh.rgba);

    struct Damage {
        const char *what;
        std::function<void(std::vector<uint8_t> &)> apply;
    };
    const Damage damages[] = {
        {"a byte of the last part's indices", [](std::vector<uint8_t> &b) { b[b.size() - 6] ^= 0x10; }},
        {"cut short", [](std::vector<uint8_t> &b) { b.resize(b.size() / 2); }},
        {"another format", [](std::vector<uint8_t> &b) { b[4] ^= 0xff; }},
        {"the head's first horizon size", [](std::vector<uint8_t> &b) { b[48] ^= 0x01; }},
    };
    for (const Damage &d : damages) {
        SCOPED_TRACE(d.what);
        std::vector<uint8_t> damaged = good;
        d.apply(damaged);
        ASSERT_TRUE(CacheFile::write(files[0], damaged));
        const auto before = PartsCache::counts();
        const testing::Image again = courseFrame(device(), c, false);
        const auto after = PartsCache::counts();
        EXPECT_EQ(after.rejected, before.rejected + 1);
        EXPECT_EQ(after.written, before.written + 1);
        EXPECT_EQ(again.rgba, fresh.rgba);
        EXPECT_EQ(*CacheFile::read(files[0]), good);
    }
}

} // namespace
} // namespace vw
