// The grass, ground cover and field passes in rendered frames, on lavapipe with validation on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <cstring>

#include "core/World.h"
#include "core/testing/WorldInternals.h"
#include "course/Scenery.h"
#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/RenderPipeline.h"
#include "gpu/Texture.h"
#include "core/base/UnitHash.h"
#include "render/GroundResidence.h"
#include "render/LeafPass.h"
#include "render/MaizeCards.h"
#include "render/MaizeTopPass.h"
#include "support/GpuTestSupport.h"
#include "terrain/BuildParts.h"

namespace vw {
namespace {

using testing::GpuTest;

// A grass field on the right of the road from 106 m to 150 m along it, 5 m to 20 m out, on the
// world's own ground: no stage of the terrain places grass yet, so the test hands the grass pass
// its clumps.
std::vector<terrain::grass::GrassClump> grassField(const route::Route &route, const std::function<float(float, float)> &ground) {
    std::vector<terrain::grass::GrassClump> out;
    constexpr float kStep = 0.45f;
    uint32_t n = 0;
    for (float d = 106; d < 150; d += kStep)
        for (float lateral = 5; lateral < 20; lateral += kStep, ++n) {
            const route::Sample s = route.sample(d);
            const float jx = (unitHash(n * 5 + 1) - 0.5f) * kStep, jz = (unitHash(n * 5 + 2) - 0.5f) * kStep;
            const float off = lateral + jx;
            const float x = s.position.x - s.dz * off + s.dx * jz, z = s.position.z + s.dx * off + s.dz * jz;
            const float y = ground(x, z);
            if (!(y > -1e30f)) continue;
            const float turn = 6.2831853f * unitHash(n * 5 + 3);
            const float tone = unitHash(n * 5 + 4);
            terrain::grass::GrassClump c;
            c.at = {x, y, z, 0.45f + 0.35f * unitHash(n * 5 + 5)};
            c.turn = {std::cos(turn), std::sin(turn), 1.0f, std::floor(8 * unitHash(n * 7 + 6))};
            c.tint = {0.85f + 0.2f * tone, 0.95f + 0.1f * tone, 0.8f, 0};
            out.push_back(c);
        }
    return out;
}

// The world's leaf pass again, as the world makes it, with the grass field added.
void addGrassField(World &world, const WorldStyle &style) {
    terrain::Params params;
    params.look = world.worldLook();
    params.seed = style.seed;
    params.dark = style.dark ? 1 : 0;
    const terrain::Parts parts = terrain::buildParts(world.courseRoute(), params, nullptr, 2);
    auto ground = [&parts](float x, float z) { return parts.heightField.sample(x, z); };
    // This loop has no scenery: no tree models and no maize, only the grass.
    Vegetation vegetation;
    vegetation.sun = world.worldLook().sunDirection();
    vegetation.grass = grassField(world.courseRoute(), ground);
    WorldInternals::renderer(world).buildLeaves(std::move(vegetation));
}

std::unique_ptr<World> buildWith(gpu::Device &device, bool grass, uint32_t w = 320, uint32_t h = 180, bool dark = false,
                                 bool msaa = false) {
    WorldStyle style = testing::lowestStyle(dark);
    style.quality.grass = grass;
    style.quality.msaa = msaa;
    auto world = testing::buildWorld(device, testing::smallLoop(), w, h, style);
    if (world && grass) addGrassField(*world, style);
    return world;
}

// Pixels whose largest channel difference exceeds 24, and how many of them are green.
std::pair<size_t, size_t> changedAndGreen(const testing::Image &a, const testing::Image &b) {
    size_t changed = 0, green = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        if (d <= 24) continue;
        ++changed;
        green += a.rgba[i + 1] > a.rgba[i] && a.rgba[i + 1] > a.rgba[i + 2];
    }
    return {changed, green};
}

const grass_instances::GrassPass *grassOf(const World &world) {
    return world.drawing().leaves() ? world.drawing().leaves()->grass.get() : nullptr;
}

const maize::MaizeCards *maizeOf(const World &world) {
    return world.drawing().leaves() ? world.drawing().leaves()->maize.get() : nullptr;
}

TEST_F(GpuTest, GrassFieldMatchesItsReferenceByDayAndAtDusk) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        auto world = buildWith(device(), true, 320, 180, dark);
        ASSERT_TRUE(world);
        ASSERT_TRUE(grassOf(*world));
        EXPECT_GT(grassOf(*world)->clumpCount, 1000u);
        auto img = testing::renderWorld(device(), *world, 2);
        auto bare = buildWith(device(), false, 320, 180, dark);
        ASSERT_TRUE(bare);
        EXPECT_FALSE(grassOf(*bare));
        auto without = testing::renderWorld(device(), *bare, 2);
        testing::writePng(without, testing::outputDir() + (dark ? "/fields-without-grass-dusk.png" : "/fields-without-grass.png"));
        // The clumps stand on the ground beside the road: a good share of the frame changes, to green.
        auto [changed, green] = changedAndGreen(img, without);
        EXPECT_GT(changed, 320u * 180u / 50);
        if (!dark) { // dusk lights it gold and violet
            EXPECT_GT(green, changed * 7 / 10);
        }
        if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
        testing::expectMatchesReference(img, "fields", dark ? "grass-field-dusk" : "grass-field");
    }
}

TEST_F(GpuTest, GrassDrawsThroughTheLeafPassWithoutTrees) {
    // No trees and no leaf mesh: the leaf pass still comes for the grass (this course has no maize).
    WorldStyle style = testing::lowestStyle(false);
    style.quality.trees = false;
    style.quality.grass = true;
    auto world = testing::buildWorld(device(), testing::smallLoop(), 64, 36, style);
    ASSERT_TRUE(world);
    addGrassField(*world, style);
    ASSERT_TRUE(world->drawing().leaves());
    EXPECT_TRUE(world->drawing().leaves()->parts.empty());
    EXPECT_FALSE(world->drawing().leaves()->trees);
    EXPECT_TRUE(grassOf(*world));
    EXPECT_FALSE(maizeOf(*world));
    style.quality.grass = false;
    auto bare = testing::buildWorld(device(), testing::smallLoop(), 64, 36, style);
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->drawing().leaves());
}

TEST_F(GpuTest, GrassVanishesBeyondItsNearDistance) {
    // From far along the loop the field lies beyond 90 m: nothing of it is drawn.
    auto world = buildWith(device(), true, 64, 36);
    ASSERT_TRUE(world);
    auto far = testing::renderWorld(device(), *world, 1, 600);
    auto bare = buildWith(device(), false, 64, 36);
    auto without = testing::renderWorld(device(), *bare, 1, 600);
    EXPECT_EQ(changedAndGreen(far, without).first, 0u);
}

TEST_F(GpuTest, LensBlursOutOfFocusAndLeavesTheSkyAlone) {
    auto build = [&](bool lens) {
        WorldStyle style = testing::lowestStyle(false);
        style.quality.lens_blur = lens;
        style.lens = lens;
        style.lens_aperture = 0.95f; // wide open: the far road and hills blur
        return testing::buildWorld(device(), testing::smallLoop(), 320, 180, style);
    };
    auto lensed = build(true);
    ASSERT_TRUE(lensed);
    ASSERT_TRUE(lensed->drawing().lensPass());
    ASSERT_TRUE(lensed->drawing().targets().lensGroup);
    auto img = testing::renderWorld(device(), *lensed, 2);
    auto plain = build(false);
    EXPECT_FALSE(plain->drawing().lensPass());
    auto sharp = testing::renderWorld(device(), *plain, 2);
    testing::writePng(sharp, testing::outputDir() + "/fields-without-lens.png");
    // The lens (and its focal length) changes the frame; the composite stays opaque and the sky
    // at the top blue.
    EXPECT_GT(changedAndGreen(img, sharp).first, 100u);
    for (size_t i = 3; i < img.rgba.size(); i += 4) ASSERT_EQ(img.rgba[i], 255) << "pixel " << i / 4;
    const uint8_t *sky = img.at(160, 2);
    EXPECT_GT(sky[2], sky[0] + 40);
    if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
    testing::expectMatchesReference(img, "fields", "lens");
}

TEST_F(GpuTest, DuskGlowsHaloTheBollardsAndFireflies) {
    auto world = testing::buildWorld(device(), testing::smallLoop(), 320, 180, testing::lowestStyle(true));
    ASSERT_TRUE(world);
    ASSERT_TRUE(world->drawing().glowPass());
    ASSERT_TRUE(world->drawing().dusk());
    EXPECT_GT(world->drawing().dusk()->glowCount, 0u);
    EXPECT_EQ(world->drawing().glowPass()->count, world->drawing().dusk()->glowCount + WorldInternals::frames(*world).duskLightDistances.size());
    auto img = testing::renderWorld(device(), *world, 1, 200);
    for (size_t i = 3; i < img.rgba.size(); i += 4) ASSERT_EQ(img.rgba[i], 255) << "pixel " << i / 4;
    if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
    testing::expectMatchesReference(img, "fields", "dusk-glows");
}

// At dusk the bike carries its lamps: the red rear lamp glows where it sits on the bike, seen from
// the chase camera behind.
TEST_F(GpuTest, AtDuskTheBikeCarriesItsLampHalos) {
    auto world = testing::buildWorld(device(), testing::straightRoad(), 320, 180, testing::lowestStyle(true));
    ASSERT_TRUE(world);
    auto img = testing::renderWorld(device(), *world, 1, 150);
    testing::writePng(img, testing::outputDir() + "/fields-bike-lamps-dusk.png");
    const Mat4 &bike = WorldInternals::others(*world).matrices.front();
    const Vec4 lamp = bike * Vec4 {0, 0.74f, -0.21f, 1};
    const CameraRig &cam = world->cameraRig();
    const Vec4 c = perspectiveReversedInfinite(cam.fov, 320.0f / 180) * lookAt(cam.eye, cam.target) * lamp;
    ASSERT_GT(c.w, 0);
    const int x = int((c.x / c.w + 1) / 2 * 320), y = int((1 - c.y / c.w) / 2 * 180);
    ASSERT_TRUE(x > 0 && x < 319 && y > 0 && y < 179) << x << ", " << y;
    int red = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const uint8_t *p = img.at(uint32_t(x + dx), uint32_t(y + dy));
            red = std::max(red, int(p[0]) - std::max(int(p[1]), int(p[2])));
        }
    std::printf("rear lamp at %d, %d: red over the rest %d\n", x, y, red);
    EXPECT_GT(red, 100) << "the rear lamp's halo"; // its light on the bike alone gives about 60
}

// Over the straight road north from (46, 14): maize east of it from 140 m to 420 m along, its rows
// running east-west, across the road; meadow everywhere else.
scenery::SceneryData maizeScenery(bool withMaize = true) {
    scenery::SceneryData d;
    d.anchor[0] = 46, d.anchor[1] = 14;
    d.origin = {-200, -700};
    d.cell = 4, d.columns = 100, d.rows = 200, d.tile = 50;
    for (uint32_t tr = 0; tr < 4; ++tr)
        for (uint32_t tc = 0; tc < 2; ++tc) d.tiles[{tc, tr}] = uint64_t(tr * 2 + tc) * 2500;
    d.cover.resize(8 * 2500);
    d.heights.assign(8 * 2500, 0);
    scenery::Field f;
    f.points = {{7, -420}, {160, -420}, {160, -140}, {7, -140}};
    f.bounds = {7, -420, 160, -140};
    f.rowAngle = 0;
    f.coverClass = 13;
    for (uint32_t r = 0; r < d.rows; ++r)
        for (uint32_t c = 0; c < d.columns; ++c) {
            const float x = d.origin[0] + 4.0f * float(c) + 2, z = d.origin[1] + 4.0f * float(r) + 2;
            d.cover[*d.slot(c, r)] = withMaize && f.contains(x, z) ? 13 : 6;
        }
    if (withMaize) d.fields.push_back(f);
    return d;
}

// Changed pixels of plant colours, green to the yellow of tassels: green well above blue.
size_t changedToPlants(const testing::Image &a, const testing::Image &b) {
    size_t n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        n += d > 24 && a.rgba[i + 1] > a.rgba[i + 2] + 20;
    }
    return n;
}

std::unique_ptr<World> maizeWorld(gpu::Device &device, const scenery::SceneryData *data, bool dark, bool msaa = false,
                                  uint32_t width = 320, uint32_t height = 180) {
    WorldStyle style = testing::lowestStyle(dark);
    style.quality.msaa = msaa;
    auto r = World::withFarField(device, VK_FORMAT_R8G8B8A8_SRGB, width, height, testing::straightRoad(), style, {}, data);
    if (auto *e = std::get_if<WorldError>(&r)) ADD_FAILURE() << e->display();
    return std::get_if<std::unique_ptr<World>>(&r) ? std::move(std::get<std::unique_ptr<World>>(r)) : nullptr;
}

// 128 m along: the field's southern edge, with the rows, faces the rider 12 m ahead on the right;
// its side along the road, across the rows, shows row ends and single plants before the backstop.
constexpr double kBeforeMaize = 128;

TEST_F(GpuTest, MaizeFieldEdgeMatchesItsReferenceByDayAndAtDusk) {
    // Dusk also runs with multisampling: alpha-to-coverage and the sample-mask fade.
    const scenery::SceneryData data = maizeScenery(), meadow = maizeScenery(false);
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        auto world = maizeWorld(device(), &data, dark, dark);
        ASSERT_TRUE(world);
        ASSERT_TRUE(world->drawing().maizeTop());
        ASSERT_TRUE(maizeOf(*world));
        EXPECT_EQ(maizeOf(*world)->textures->reports().size(), 2u);
        auto img = testing::renderWorld(device(), *world, 2, kBeforeMaize);
        const std::string name = dark ? "maize-edge-dusk" : "maize-edge-day";
        testing::writePng(img, testing::outputDir() + "/fields-" + name + ".png");
        // Without the cards the backstop and top remain; without the field, meadow.
        auto cards = std::move(WorldInternals::renderer(*world).leaves()->maize);
        auto withoutCards = testing::renderWorld(device(), *world, 2, kBeforeMaize);
        WorldInternals::renderer(*world).leaves()->maize = std::move(cards);
        auto bare = maizeWorld(device(), &meadow, dark, dark);
        ASSERT_TRUE(bare);
        EXPECT_FALSE(bare->drawing().maizeTop());
        auto without = testing::renderWorld(device(), *bare, 2, kBeforeMaize);
        testing::writePng(without, testing::outputDir() + "/fields-without-maize" + (dark ? "-dusk" : "") + ".png");
        const size_t cardsChanged = changedAndGreen(img, withoutCards).first;
        EXPECT_GT(cardsChanged, 320u * 180u / 200);
        const size_t changed = changedAndGreen(img, without).first;
        EXPECT_GT(changed, 320u * 180u / 50);
        if (!dark) { // dusk lights it gold and violet
            EXPECT_GT(changedToPlants(img, without), changed * 3 / 4);
            EXPECT_GT(changedToPlants(img, withoutCards), cardsChanged / 2);
        }
        if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
        testing::expectMatchesReference(img, "fields", name);
    }
}

// Pixels whose largest channel difference exceeds 4, as the reference comparison counts them.
size_t differing(const testing::Image &a, const testing::Image &b) {
    size_t n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        n += d > 4;
    }
    return n;
}

// At the governor's floor a CPU device draws the field's far edge with joined cards and without its
// single plants: far fewer triangles, the same field in the frame. Without the far level (a real
// GPU's choice) every card is drawn.
TEST_F(GpuTest, MaizeFarCardsAtTheFloorDrawFewerTrianglesAndTheSameField) {
    const scenery::SceneryData data = maizeScenery();
    // The field's full ground reaching as far as 300 m at the floor: both levels of cards then draw
    // over all of the field's length.
    std::optional<testing::ScopedEnv> ground;
    ground.emplace("VW_GROUND_DETAIL_M", "860");
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        auto world = maizeWorld(device(), &data, dark, false, 640, 360);
        ASSERT_TRUE(world);
        ASSERT_TRUE(maizeOf(*world));
        ASSERT_FALSE(maizeOf(*world)->farParts.empty()) << "lavapipe is a CPU device";
        world->setRenderScale(0.35f);
        auto joined = testing::renderWorld(device(), *world, 2, kBeforeMaize);
        const uint64_t joinedTriangles = world->drawnTriangles().maizeCards;
        testing::writePng(joined, testing::outputDir() + "/fields-maize-far-cards" + (dark ? "-dusk" : "") + ".png");
        auto far = std::move(world->drawing().leaves()->maize->farParts);
        auto every = testing::renderWorld(device(), *world, 2, kBeforeMaize);
        const uint64_t everyTriangles = world->drawnTriangles().maizeCards;
        auto cards = std::move(WorldInternals::renderer(*world).leaves()->maize);
        auto withoutCards = testing::renderWorld(device(), *world, 2, kBeforeMaize);
        WorldInternals::renderer(*world).leaves()->maize = std::move(cards);
        world->drawing().leaves()->maize->farParts = std::move(far);
        EXPECT_GT(joinedTriangles, 0u);
        EXPECT_LT(joinedTriangles * 2, everyTriangles);
        // The cards' own part of the frame stays: the far level changes a few of its pixels.
        const size_t cardPixels = changedAndGreen(every, withoutCards).first;
        EXPECT_GT(cardPixels, 640u * 360u / 200);
        EXPECT_GT(changedAndGreen(joined, withoutCards).first, cardPixels * 97 / 100);
        EXPECT_LT(differing(joined, every), cardPixels / 4);
    }
    // Without the far level the near cards draw at every distance, as before.
    ground.reset();
    testing::ScopedPicture off(&WorldSwitches::Picture::maizeFarCards, false);
    auto world = maizeWorld(device(), &data, false);
    ASSERT_TRUE(world && maizeOf(*world));
    EXPECT_TRUE(maizeOf(*world)->farParts.empty());
}

// Every pipeline of the fields and the leaf pass takes the world's own choice of rider-shadow taps
// and of where the sky behind the haze is worked out, as the surface does: one tap and the sky by
// vertex on a CPU device, a real GPU's four taps and sky by fragment when the switches say so. The
// maize tops draw one pipeline per face, each shading only its own.
TEST_F(GpuTest, TheFieldAndLeafPipelinesTakeTheWorldsShadowAndAirChoices) {
    ASSERT_TRUE(device().features().software);
    const scenery::SceneryData data = maizeScenery();
    struct Case {
        const char *shadow, *air;
        bool dark, soft;
        uint32_t air_by_vertex;
    } cases[] = {{"auto", "auto", false, false, 1}, {"auto", "auto", true, false, 2}, {"soft", "off", false, true, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.shadow) + " " + c.air + (c.dark ? " dusk" : " day"));
        testing::ScopedPicture shadow(&WorldSwitches::Picture::softRiderShadow, c.shadow, "soft"), air(&WorldSwitches::Picture::airByVertex, c.air, "on");
        auto world = maizeWorld(device(), &data, c.dark);
        ASSERT_TRUE(world && world->drawing().maizeTop() && maizeOf(*world));
        EXPECT_EQ(world->drawing().setup().riderShadowSoft, c.soft);
        std::vector<const gpu::RenderPipeline *> pipelines = {world->drawing().leaves()->pipeline.get(), maizeOf(*world)->pipeline.get()};
        const auto &faces = world->drawing().maizeTop()->faces;
        ASSERT_EQ(faces.size(), 3u) << "soil, side and top";
        for (size_t f = 0; f < faces.size(); ++f) {
            EXPECT_EQ(faces[f].pipeline->desc().maizeFace, int32_t(f + 1));
            pipelines.push_back(faces[f].pipeline.get());
        }
        for (const gpu::RenderPipeline *p : pipelines) {
            SCOPED_TRACE(p->label());
            EXPECT_EQ(p->desc().riderShadowSoft, c.soft);
            EXPECT_EQ(p->desc().airByVertex, c.air_by_vertex);
        }
    }
}

// On a CPU device the maize's cards and near-only tops, which its frames draw only near the eye,
// give their pages back while the eye is far from the field and are whole again before a frame
// near it draws them.
TEST_F(GpuTest, MaizeFarFromTheEyeGivesItsPagesBackAndIsWholeWhenTheEyeReturns) {
    if (!device().features().software) GTEST_SKIP() << "a CPU device's choice";
    const scenery::SceneryData data = maizeScenery();
    auto world = maizeWorld(device(), &data, false);
    ASSERT_TRUE(world);
    // The bytes of the cards' and the tops' buffers.
    auto bytes = [&] {
        std::vector<uint8_t> out;
        auto add = [&](const std::vector<renderer::Part> &parts) {
            for (const renderer::Part &p : parts)
                for (const gpu::Buffer *b : {p.mesh.vertices.get(), p.mesh.indices.get()}) {
                    const auto *at = static_cast<const uint8_t *>(b->mapped());
                    out.insert(out.end(), at, at + b->size());
                }
        };
        add(maizeOf(*world)->parts);
        add(maizeOf(*world)->farParts);
        for (const auto &face : world->drawing().maizeTop()->faces) add(face.parts);
        return out;
    };
    testing::renderWorld(device(), *world, 3, kBeforeMaize);
    ASSERT_TRUE(maizeOf(*world) && world->drawing().maizeTop());
    const std::vector<uint8_t> whole = bytes();
    EXPECT_EQ(world->drawing().maizeReleasedBytes(), 0u);

    gpu::Texture target(device(), "test frame", world->frameWidth(), world->frameHeight(), VK_FORMAT_R8G8B8A8_SRGB, 1,
                        gpu::TextureRenderAttachment | gpu::TextureCopySrc);
    for (uint32_t f = 0; f <= renderer::GroundResidence::kFramesAway; ++f) {
        world->update({kBeforeMaize, 0, 0, 0, false}, 0.05f);
        world->aimCamera(world->cameraRig().eye + Vec3 {0, 3000, 0}, world->cameraRig().target + Vec3 {0, 3000, 0});
        world->render(target, {});
        device().waitIdle();
    }
    EXPECT_GT(world->drawing().maizeReleasedBytes(), 0u);
    EXPECT_TRUE(bytes() != whole);

    testing::renderWorld(device(), *world, 1, kBeforeMaize);
    EXPECT_EQ(world->drawing().maizeReleasedBytes(), 0u);
    EXPECT_TRUE(bytes() == whole);
}

// From a camera lifted 8 m over the chase view, where the field's top lies open: its rows,
// blades and tassels, lit through the bent normals.
TEST_F(GpuTest, MaizeFieldTopFromAboveMatchesItsReference) {
    const scenery::SceneryData data = maizeScenery();
    auto world = maizeWorld(device(), &data, false);
    ASSERT_TRUE(world);
    gpu::Texture target(device(), "test frame", world->frameWidth(), world->frameHeight(), VK_FORMAT_R8G8B8A8_SRGB, 1,
                        gpu::TextureRenderAttachment | gpu::TextureCopySrc);
    gpu::Buffer readback(device(), "test readback", uint64_t(world->frameWidth()) * world->frameHeight() * 4,
                         gpu::BufferMapRead | gpu::BufferCopyDst, true);
    auto frame = [&](bool withTop) {
        auto top = withTop ? nullptr : WorldInternals::renderer(*world).exchangeMaizeTop(nullptr);
        world->update({150, 0, 0, 0, false}, 0.05f);
        world->update({150, 0, 0, 0, false}, 0.05f);
        world->aimCamera(world->cameraRig().eye + Vec3 {0, 8, 0}, world->cameraRig().target - Vec3 {0, 1, 0});
        world->render(target, [&](gpu::CommandEncoder &enc) { enc.copyTextureToBuffer(target, readback, world->frameWidth() * 4); });
        device().waitIdle();
        if (!withTop) WorldInternals::renderer(*world).exchangeMaizeTop(std::move(top));
        testing::Image img {world->frameWidth(), world->frameHeight(), {}};
        img.rgba.resize(size_t(world->frameWidth()) * world->frameHeight() * 4);
        std::memcpy(img.rgba.data(), readback.mapped(), img.rgba.size());
        return img;
    };
    auto img = frame(true);
    auto without = frame(false);
    testing::writePng(img, testing::outputDir() + "/fields-maize-top-from-above.png");
    // The top takes a good part of the frame, in plant colours.
    const size_t changed = changedAndGreen(img, without).first;
    EXPECT_GT(changed, 320u * 180u / 20);
    EXPECT_GT(changedToPlants(img, without), changed * 3 / 4);
    if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
    testing::expectMatchesReference(img, "fields", "maize-top-from-above");
}

// From north-east of the field at dusk, looking south-west into the low sun across its corner:
// the cards take their own back light through the leaves, not the world's grazing light as well.
TEST_F(GpuTest, MaizeSeenIntoTheLowSunTakesItsOwnBackLight) {
    const scenery::SceneryData data = maizeScenery();
    auto world = maizeWorld(device(), &data, true);
    ASSERT_TRUE(world);
    ASSERT_TRUE(maizeOf(*world));
    gpu::Texture target(device(), "test frame", world->frameWidth(), world->frameHeight(), VK_FORMAT_R8G8B8A8_SRGB, 1,
                        gpu::TextureRenderAttachment | gpu::TextureCopySrc);
    gpu::Buffer readback(device(), "test readback", uint64_t(world->frameWidth()) * world->frameHeight() * 4,
                         gpu::BufferMapRead | gpu::BufferCopyDst, true);
    world->update({kBeforeMaize, 0, 0, 0, false}, 0.05f);
    world->update({kBeforeMaize, 0, 0, 0, false}, 0.05f);
    const Vec3 sun = world->worldLook().sunDirection();
    const Vec3 across = Vec3 {sun.x, 0, sun.z} * (1 / std::hypot(sun.x, sun.z));
    const float y = world->cameraRig().eye.y;
    const Vec3 eye {120, y + 1.5f, -432};
    world->aimCamera(eye, eye + across * 100 + Vec3 {0, -6, 0});
    world->render(target, [&](gpu::CommandEncoder &enc) { enc.copyTextureToBuffer(target, readback, world->frameWidth() * 4); });
    device().waitIdle();
    testing::Image img {world->frameWidth(), world->frameHeight(), {}};
    img.rgba.resize(size_t(world->frameWidth()) * world->frameHeight() * 4);
    std::memcpy(img.rgba.data(), readback.mapped(), img.rgba.size());
    testing::writePng(img, testing::outputDir() + "/fields-maize-into-sun-dusk.png");
    if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
    testing::expectMatchesReference(img, "fields", "maize-into-sun-dusk");
}

} // namespace
} // namespace vw
