#include "core/World.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "core/GroupHeading.h"
#include "core/PassTimer.h"
#include "core/base/Env.h"
#include "core/base/PageVector.h"
#include "course/FarFieldCut.h"
#include "gpu/BindGroup.h"
#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/Device.h"
#include "gpu/QuerySet.h"
#include "gpu/RenderPipeline.h"
#include "gpu/Texture.h"
#include "render/RiderPass.h"
#include "roads/RoadMesh.h"
#include "roads/SceneryItems.h"
#include "terrain/BuildParts.h"
#include "terrain/TerrainCache.h"
#include "terrain/base/LeafCards.h"
#include "terrain/base/MeshPasses.h"
#include "terrain/base/ParallelMap.h"
#include "trees/TreeAsset.h"

namespace vw {
namespace {

std::atomic<void (*)(const char *)> loadProbe{nullptr};

double msSince(std::chrono::steady_clock::time_point t0) {
    auto d = std::chrono::steady_clock::now() - t0;
    return d.count() < 0 ? 0.0 : std::chrono::duration<double, std::milli>(d).count();
}

// The end of a build phase: the load-memory hook, then the load trace's line.
void buildPhase(std::chrono::steady_clock::time_point t0, const char *label) {
    if (auto probe = loadProbe.load()) probe(label);
    if (env::present("VW_LOAD_TRACE")) std::fprintf(stderr, "load: %s done at %.0f ms\n", label, msSince(t0));
}

struct FrameTrace {
    std::mutex lock;
    uint32_t count = 0;
    double cpuMs = 0, seconds = 0;
};
FrameTrace &frameTrace() {
    static FrameTrace t;
    return t;
}
bool traceFrame() {
    static const bool on = env::present("VW_FRAME_TRACE");
    return on;
}

// Where a CPU device's ground and road take their coarse levels at full scale (nearer, the smaller
// the picture): beyond a few score metres a coarse cell spans a few pixels, and the full mesh's
// triangles there cost its one vertex thread more than their shape shows.
constexpr float kSoftwareGroundDetailM = 120;
constexpr uint8_t kFarGroundStride = 3;
// The road's coarse level: a segment for every four of the full road's, where the ground has one.
constexpr uint32_t kFarRoadStride = 4;
constexpr float kAllDistances = 3.4028235e38f;
// A CPU device's far land, whose vertices one thread shades: chunks of 8 cells, so only a band
// about the route keeps every cell, blocks up to an eighth of their distance from the route (a
// quarter flattens the hills on the horizon), cells at the cut refined 2 × 2 and road pieces of up
// to 30 m, in chunks of at most a kilometre that the land can hide. The bench's far field goes
// from 57k triangles to 29k.
constexpr terrain::far::Grain kSoftwareFarGrain {8, 0.125f, 2, 30, 1000};

// A CPU device draws one sample a pixel and smooths the edges in the composite: four samples
// would cost it nearly half of every frame. VW_MSAA=on or off overrides the device's choice.
bool singleSampledOn(const gpu::DeviceFeatures &features) {
    const auto v = env::value("VW_MSAA");
    if (v && *v == "on") return false;
    if (v && *v == "off") return true;
    return features.software;
}

// A CPU device shades vertices on one thread: beyond a few hundred metres the ground's coarse level
// stands in for its full mesh there (nearer at a lower render scale). A real GPU keeps the full
// ground at every distance. VW_GROUND_DETAIL_M sets the switch distance at full scale in metres
// (0 or less: the full ground everywhere).
float groundDetailOn(const gpu::DeviceFeatures &features) {
    float metres = features.software ? kSoftwareGroundDetailM : kAllDistances;
    if (const auto parsed = env::number("VW_GROUND_DETAIL_M"); parsed && std::isfinite(*parsed))
        metres = *parsed > 0 ? *parsed : kAllDistances;
    return metres;
}

// How many triangles a batch of the world pass holds on a CPU device: its rasteriser threads draw
// one batch while the next is set up. Smaller batches leave less of the setting up unshared, at the
// cost of a scene of their own each, and the driver keeps every scene it has made, with what it
// last set up for it: at 5,000 triangles the ride peaked some 7 MB higher than at 8,000, at the
// same frame rate. VW_PASS_BATCH sets the count (0: the pass is one batch).
constexpr uint32_t kSoftwarePassBatch = 8000;
uint32_t worldPassBatchOn(const gpu::DeviceFeatures &features) {
    uint32_t triangles = features.software && features.timestamps ? kSoftwarePassBatch : 0;
    if (const auto parsed = env::number("VW_PASS_BATCH"); parsed && *parsed >= 0 && *parsed < 4e9f && features.timestamps)
        triangles = uint32_t(*parsed);
    return triangles;
}

// The maize fields' run of the terrain mesh (source kind 6) taken out of it, with their chunks:
// their cards go to the leaf pass and their tops to the maize-top pass, never to the ground's.
mesh::Mesh takeMaize(terrain::Parts &parts) {
    mesh::Mesh maize;
    const auto &sources = parts.sources;
    size_t k = 0;
    while (k < sources.size() && sources[k].kind != 6) ++k;
    if (k == sources.size()) return maize;
    const size_t first = std::min<size_t>(sources[k].firstVertex, parts.vertices.size());
    const size_t end = k + 1 < sources.size() ? std::min<size_t>(sources[k + 1].firstVertex, parts.vertices.size())
                                              : parts.vertices.size();
    if (end <= first) return maize;
    const uint32_t count = uint32_t(end - first);
    maize.vertices = cutReleasing(parts.vertices, first, end);
    std::vector<mesh::Chunk> kept;
    kept.reserve(parts.chunks.size());
    for (mesh::Chunk c : parts.chunks) {
        if (c.firstVertex >= first && c.firstVertex < end) {
            c.firstVertex -= uint32_t(first);
            maize.chunks.push_back(c);
            continue;
        }
        if (c.firstVertex >= end) c.firstVertex -= count;
        kept.push_back(c);
    }
    parts.chunks = std::move(kept);
    for (auto &s : parts.sources)
        if (s.firstVertex >= end) s.firstVertex -= count;
        else if (s.firstVertex > first) s.firstVertex = uint32_t(first);
    return maize;
}

// Takes the triangles of the leaf pass (leaves, twigs, bark, swaying faces) out of the chunks
// drawn at any distance: the scenery's trees, whose cards the leaf pipeline cuts and sways. Chunks
// drawn near or far only (a CPU device's ground, houses and ground plants) keep theirs, and so
// their boxes, which pair a near level with its far one.
LeafMesh leafFaces(std::vector<mesh::Vertex> &vertices, std::vector<mesh::Chunk> &chunks) {
    LeafMesh out;
    if (chunks.empty()) return out;
    mesh::detail::inOrder(vertices, chunks);
    // Sized once: grown triangle by triangle, each move held the old room and the new.
    size_t leaves = 0;
    for (const mesh::Chunk &c : chunks) {
        if (c.detail != mesh::kAnyDistance) continue;
        const size_t end = std::min(size_t(c.firstVertex) + c.vertexCount, vertices.size());
        for (size_t at = c.firstVertex; at + 3 <= end; at += 3) leaves += mesh::passOf(vertices[at]) == 1 ? 3 : 0;
    }
    out.vertices.reserve(leaves);
    size_t kept = 0;
    std::vector<mesh::Chunk> keptChunks;
    keptChunks.reserve(chunks.size());
    for (const mesh::Chunk &c : chunks) {
        const size_t first = kept, end = std::min(size_t(c.firstVertex) + c.vertexCount, vertices.size());
        bool moved = false;
        for (size_t at = c.firstVertex; at + 3 <= end; at += 3) {
            if (c.detail == mesh::kAnyDistance && mesh::passOf(vertices[at]) == 1) {
                out.vertices.insert(out.vertices.end(), vertices.begin() + long(at), vertices.begin() + long(at + 3));
                moved = true;
                continue;
            }
            for (size_t k = 0; k < 3; ++k) vertices[kept + k] = vertices[at + k];
            kept += 3;
        }
        if (kept == first) continue;
        mesh::Chunk k = moved ? mesh::detail::boundsOf(vertices, first, kept, c.detail) : c;
        k.firstVertex = uint32_t(first);
        k.vertexCount = uint32_t(kept - first);
        keptChunks.push_back(k);
    }
    vertices.resize(kept);
    releaseSpare(vertices);
    chunks = std::move(keptChunks);
    out.indices.resize(out.vertices.size());
    for (size_t i = 0; i < out.indices.size(); ++i) out.indices[i] = uint32_t(i);
    return out;
}

} // namespace

bool World::drawsFarLand(const gpu::Device &) {
    const auto v = env::value("VW_FAR_LAND");
    return !(v && *v == "off");
}

bool World::cullsHidden(const gpu::Device &device) {
    const auto v = env::value("VW_HORIZON");
    if (v && *v == "on") return true;
    if (v && *v == "off") return false;
    return device.features().software;
}

bool World::bakesGround(const gpu::Device &device) {
    const auto v = env::value("VW_BAKED_GROUND");
    if (v && *v == "on") return true;
    if (v && *v == "off") return false;
    return !device.features().software;
}

std::array<uint8_t, 1536> World::poseBytes(const rider::animation::Animation &a, float beside) const {
    const skinning::SkinPose pose =
        riderModel.pose({a.crank, a.wheel, a.clock, a.stopBlend, a.coastBlend, beside});
    std::array<uint8_t, 1536> out{};
    std::memcpy(out.data(), &pose, sizeof pose);
    return out;
}

void World::rebuildRider(uint8_t body) {
    riderModel = rider::RiderModel::withBody(body, riderColors);
    builtBody = body;
    renderer->setRiderLods(riderModel.lods());
    renderer->riderPass()->setDesigns(riderColors.jerseyDesign, riderColors.bibDesign);
}

void World::setLoadProbe(void (*probe)(const char *)) {
    void (*none)(const char *) = nullptr;
    loadProbe.compare_exchange_strong(none, probe);
}

World::World(gpu::Device &dev, route::Route r, line::Line l)
    : route(std::move(r)), line(std::move(l)), device(dev),
      horizonAlongFrame(env::either("VW_HORIZON_STRETCHES", "frame", "all", true)),
      skyCellsCulled(env::either("VW_SKY_CELLS", "culled", "all", true)) {}

World::~World() {
    // GPU objects go through deferred release; wait so that nothing the world owned is in flight.
    // A lost device cannot be waited for; its objects go with it.
    try {
        device.waitIdle();
    } catch (const std::exception &) {
        // A lost device cannot be waited for; its objects go with it.
    }
}

std::variant<World::PreparedRoute, WorldError> World::prepareRoute(const route::RouteInput &input,
                                                                   const std::vector<route::Ring> &rings) {
    const auto t0 = std::chrono::steady_clock::now();
    auto prepared = route::Route::prepareRound(input, rings);
    if (auto *e = std::get_if<route::RouteError>(&prepared)) return WorldError{e->message};
    PreparedRoute out {std::move(std::get<route::Route>(prepared)), t0};
    buildPhase(t0, "route");
    return out;
}

std::variant<std::unique_ptr<World>, WorldError> World::withFarField(gpu::Device &device, VkFormat format,
                                                                     uint32_t width, uint32_t height,
                                                                     const route::RouteInput &input,
                                                                     const WorldStyle &style,
                                                                     const std::vector<route::Ring> &rings,
                                                                     const scenery::SceneryData *scenery,
                                                                     const farfield::FarFieldData *farField) {
    auto prepared = prepareRoute(input, rings);
    if (auto *e = std::get_if<WorldError>(&prepared)) return *e;
    return withFarField(device, format, width, height, std::move(std::get<PreparedRoute>(prepared)), input, style,
                        scenery, farField);
}

namespace {

// The shaders of the first frames, compiled on the build workers while the terrain builds.
void startFirstShaders(const gpu::Device &device, VkFormat format, const WorldStyle &style, bool farField) {
    renderer::RendererOptions first;
    first.farField = farField && World::drawsFarLand(device);
    first.dark = style.dark;
    first.msaa = style.quality.msaa;
    first.singleSampled = singleSampledOn(device.features());
    first.lens = style.lens && style.quality.lens_blur;
    renderer::Renderer::startShaders(device.features(), format, first);
}

// The terrain build's settings (its scenery is placed by the caller).
terrain::Params terrainParamsFor(const look::Look &look, const WorldStyle &style, const gpu::DeviceFeatures &features,
                                 float groundDetailM) {
    terrain::Params terrainParams;
    terrainParams.look = look;
    terrainParams.exaggeration = style.terrain_exaggeration > 0 ? style.terrain_exaggeration : 1.0f;
    terrainParams.seed = style.seed;
    terrainParams.dark = style.dark ? 1 : 0;
    // Without trees the build plants none: no scenery trees, no forest fill, no woods.
    terrainParams.vegetation = style.quality.trees ? 1 : 0;
    // The ground's coarse level (cells of 3 × 3 grid cells) only where it is drawn.
    terrainParams.farGroundStride = groundDetailM < kAllDistances ? kFarGroundStride : 0;
    if (features.software) terrainParams.farGrain = kSoftwareFarGrain;
    return terrainParams;
}

// The maize run's cards (pass 2) and tops (pass 3).
std::array<mesh::Mesh, 4> maizePassesOf(mesh::Mesh &maizeRun) {
    // The cards, the larger pass, stay in the run's own storage and only the tops are copied
    // out: copied both, the run stood twice at the start's busiest moment. No pass draws the
    // run's other triangles.
    auto cardsFirst = [](const mesh::Vertex &v) {
        const uint32_t pass = mesh::passOf(v);
        if (pass == 2) return 0u;
        return pass == 3 ? 1u : 2u;
    };
    std::array<mesh::Mesh, 3> split = mesh::splitInto<3>(std::move(maizeRun.vertices), std::move(maizeRun.chunks), cardsFirst);
    releaseSpare(split[0].vertices);
    std::array<mesh::Mesh, 4> passes;
    passes[2] = std::move(split[0]);
    passes[3] = std::move(split[1]);
    return passes;
}

// Course box: the route's principal axis, the terrain's extent along and across it.
void placeCourseBox(CourseBox &box, const route::Route &route, const PageVector<mesh::Vertex> &groundVertices, float h) {
    const auto &pts = route.points;
    double cx = 0, cz = 0;
    for (const auto &p : pts) {
        cx += p.x;
        cz += p.z;
    }
    cx /= double(pts.size());
    cz /= double(pts.size());
    double sxx = 0, sxz = 0, szz = 0;
    for (const auto &p : pts) {
        sxx += (p.x - cx) * (p.x - cx);
        sxz += (p.x - cx) * (p.z - cz);
        szz += (p.z - cz) * (p.z - cz);
    }
    float a = float(0.5 * std::atan2(2 * sxz, sxx - szz));
    float ca = std::cos(a), sa = std::sin(a);
    float umin = 3.4028235e38f, umax = -3.4028235e38f, vmin = umin, vmax = umax, reach = 0;
    for (const auto &v : groundVertices) {
        float u = v.position.x * ca + v.position.z * sa, vv = -v.position.x * sa + v.position.z * ca;
        umin = std::min(umin, u);
        umax = std::max(umax, u);
        vmin = std::min(vmin, vv);
        vmax = std::max(vmax, vv);
        reach = std::max(reach, std::fabs(v.position.y - h));
    }
    float uc = groundVertices.empty() ? 0 : (umin + umax) / 2, vc = groundVertices.empty() ? 0 : (vmin + vmax) / 2;
    box.centre = {uc * ca - vc * sa, h, uc * sa + vc * ca};
    box.axis = {ca, 0, sa};
    box.halfAlong = groundVertices.empty() ? 1 : std::max((umax - umin) / 2, 1.0f);
    box.halfAcross = groundVertices.empty() ? 1 : std::max((vmax - vmin) / 2, 1.0f);
    box.halfVertical = reach;
}

// The renderer's one list after the ground: its coarse level, a far field's distant land, then
// the road. Returns where the road starts.
size_t joinMeshes(World &w, PageVector<mesh::Vertex> &all, std::vector<mesh::Chunk> &chunks, terrain::Parts &parts,
                  roads::Road &road) {
    chunks.reserve(chunks.size() + parts.farChunks.size() + parts.farMesh.chunks.size() + road.chunks.size() +
                   road.farChunks.size());
    // Each mesh goes after the ones before it, its chunks moved to where its vertices now start.
    auto append = [&all, &chunks](auto &vertices, const auto &meshChunks) {
        const size_t first = all.size();
        appendReleasing(all, vertices);
        for (auto c : meshChunks) {
            c.firstVertex += uint32_t(first);
            chunks.push_back(c);
        }
        return first;
    };
    // The ground's coarse level goes with the land, before the road.
    append(parts.farVertices, parts.farChunks);
    // Then the distant land of a far field; its lift corrects the skyline eye.
    if (parts.farMesh.lift)
        w.groundCorrection = skyline::GroundCorrection {std::move(*parts.farMesh.lift), parts.farMesh.liftOrigin,
                                                        parts.farMesh.liftCols, parts.farMesh.liftRows};
    append(parts.farMesh.vertices, parts.farMesh.chunks);
    parts.farMesh = {};
    const size_t roadFirst = append(road.vertices, road.chunks);
    append(road.farVertices, road.farChunks);
    return roadFirst;
}

// A dusk world's glows: the road's lamp halos, then the glows of the terrain's lit cabins and
// house windows, all drawn whole every frame; then the road's dusk lights, which fade by distance.
void addDuskGlows(renderer::RendererOptions &ro, World &w, roads::Road &road, terrain::Parts &parts, const WorldStyle &style) {
    for (const auto *list : {&road.glows, &parts.glows})
        for (const mesh::Glow &l : *list)
            ro.glows.push_back({{l.position.x, l.position.y, l.position.z, l.size}, {l.color.x, l.color.y, l.color.z, l.value}});
    freeList(parts.glows);
    const uint32_t halos = uint32_t(ro.glows.size());
    if (style.quality.trees)
        for (const auto &l : road.duskLights) {
            w.duskLightDistances.push_back(l.distance);
            ro.glows.push_back({{l.glow[0], l.glow[1], l.glow[2], l.glow[6]}, {l.glow[3], l.glow[4], l.glow[5], l.glow[7]}});
        }
    road.glows.clear();
    ro.glowCount = halos;
}

// The renderer's settings from the style and the device.
void setRendererQuality(renderer::RendererOptions &ro, const WorldStyle &style, const gpu::DeviceFeatures &features,
                        float groundDetailM) {
    ro.msaa = style.quality.msaa;
    ro.singleSampled = singleSampledOn(features);
    // A CPU device gathers a third of the depth of field's taps: a little more grain in the blur.
    ro.lensTaps = features.software ? 8 : 24;
    ro.groundDetailM = groundDetailM;
    ro.riderShadow = style.quality.rider_shadow;
    ro.haze = style.quality.haze;
    ro.dark = style.dark;
    ro.sceneryDetail = style.quality.scenery_detail;
    ro.lens = style.lens && style.quality.lens_blur;
}

// The horizons as a start of the same world kept them, taken only when every one reads back.
bool readHorizons(World &w, renderer::PartsCache::Reader &stored, const std::vector<mesh::Chunk> &chunks) {
    std::array<std::optional<renderer::Horizon>, renderer::PartsCache::kHorizons> read;
    bool storedHorizons = true;
    for (size_t k = 0; k < read.size() && storedHorizons; ++k) {
        bool kept = false;
        read[k] = stored.horizon(k, &kept);
        storedHorizons = !kept || read[k];
    }
    if (storedHorizons) {
        // Kept as the world that wrote them kept its own.
        if (read[0]) w.horizon = std::make_unique<renderer::Horizon>(std::move(*read[0]));
        w.skylineLeavesGround = w.horizon && std::any_of(chunks.begin(), chunks.end(), [](const mesh::Chunk &c) { return c.detail == mesh::kBeyondCut; });
        if (read[1]) w.skylineHorizon = std::make_unique<renderer::Horizon>(std::move(*read[1]));
        if (read[2]) w.mapHorizon = std::make_unique<renderer::Horizon>(std::move(*read[2]));
    }
    return storedHorizons;
}

// The ground a skyline leaves out (beyond a far field's cut), and the far land the map views
// leave out: the sky's cells are left out only where the ground drawn covers them.
void buildHorizons(World &w, PageVector<mesh::Vertex> &all, const std::vector<mesh::Chunk> &chunks) {
    std::vector<bool> beyondCut;
    for (const mesh::Chunk &c : chunks)
        if (c.detail == mesh::kBeyondCut) {
            beyondCut.resize(all.size());
            std::fill_n(beyondCut.begin() + c.firstVertex, c.vertexCount, true);
        }
    auto drawnWithSkyline = [&](size_t i) { return !(i < beyondCut.size() && beyondCut[i]); };
    auto farLand = [&](size_t i) { return (renderer::surfaceBits(all[i].extra.x, all[i].extra.w) & renderer::kFarLand) != 0; };
    // The map views' land floats: its horizon finds the reaches a line of sight comes down onto.
    auto near = [&](size_t i) { return drawnWithSkyline(i) && !farLand(i) && !farLand(i + 1) && !farLand(i + 2); };
    // The three horizons read the same ground, each on a thread of its own: one after the
    // other they were a few tenths of a second of every start.
    auto skylineGround = std::async(std::launch::async, [&]() -> std::optional<renderer::Horizon> {
        if (beyondCut.empty()) return std::nullopt;
        return renderer::Horizon::of(all.data(), all.size(), 25, drawnWithSkyline);
    });
    auto mapGround = std::async(std::launch::async, [&] { return renderer::Horizon::of(all.data(), all.size(), 25, near, true); });
    std::optional<renderer::Horizon> ground = renderer::Horizon::of(all.data(), all.size());
    std::optional<renderer::Horizon> skylineH = skylineGround.get(), mapH = mapGround.get();
    if (ground) w.horizon = std::make_unique<renderer::Horizon>(std::move(*ground));
    w.skylineLeavesGround = w.horizon && !beyondCut.empty();
    if (w.skylineLeavesGround && skylineH) w.skylineHorizon = std::make_unique<renderer::Horizon>(std::move(*skylineH));
    if (w.horizon && mapH) w.mapHorizon = std::make_unique<renderer::Horizon>(std::move(*mapH));
}

// The plants: built now, or their shaders started and the plants kept for a gradual start's turn.
void plantVegetation(World &w, terrain::Parts &parts, LeafMesh &sceneryLeaves, LeafMesh &nearLeaves,
                     mesh::Mesh &maizeCards, const WorldStyle &style, float groundDetailM) {
    Vegetation vegetation;
    if (style.quality.trees && !parts.trees.empty()) {
        // The placed model trees of the build, drawn from the process-wide models.
        vegetation.trees = std::move(parts.trees);
        vegetation.models = std::shared_ptr<const std::vector<tree_asset::Model>>(std::shared_ptr<void>(), &tree_asset::models());
    }
    parts.trees = {};
    vegetation.leaves = std::move(sceneryLeaves);
    vegetation.sun = w.look.sunDirection();
    vegetation.nearLeaves = std::move(nearLeaves);
    // The terrain's grass clumps: no stage of the build places any yet.
    if (style.quality.grass) vegetation.grass = std::move(parts.grass);
    // The cards keep their own triangles: each index names its vertex.
    vegetation.maize.vertices = std::move(maizeCards.vertices);
    vegetation.maize.indices.resize(vegetation.maize.vertices.size());
    for (size_t i = 0; i < vegetation.maize.indices.size(); ++i) vegetation.maize.indices[i] = uint32_t(i);
    vegetation.maizeNearOnly = groundDetailM < kAllDistances;
    if (w.startUp.starting()) {
        w.renderer->startLeafShaders(vegetation);
        w.pendingVegetation = std::move(vegetation);
    } else w.renderer->buildLeaves(std::move(vegetation));
}

// The scenery the terrain build reads: a copy without the baked shadows where the device does
// not bake the ground.
const scenery::SceneryData *sceneryToBuild(const scenery::SceneryData *scenery, std::optional<scenery::SceneryData> &unbaked,
                                           const gpu::Device &device) {
    if (scenery && (scenery->shadows & 1) && scenery->streetMode != 2 && !scenery->groundImage && !World::bakesGround(device)) {
        unbaked.emplace(*scenery);
        unbaked->shadows &= ~uint8_t(1);
        return &*unbaked;
    }
    return scenery;
}

// The skyline shows the land beyond the world's own ground: without a far field's box, the land
// nearer than the ground reaches is left out, or it would stand over the whole sky from an eye
// down in a valley. With a far field, its inset box is left to the far mesh.
skyline::Cut skylineCutOf(const CourseBox &box, const farfield::FarFieldData *farField) {
    skyline::Cut cut;
    cut.minimum = std::max({1000.0f, box.halfAlong, box.halfAcross});
    return farField ? skyline::farFieldCut(*farField) : cut;
}

// The depth of field's lens from the style; off unless the quality draws the blur.
void setLens(LensState &lens, const WorldStyle &style) {
    lens.enabled = style.lens && style.quality.lens_blur;
    lens.focus = style.lens_focus;
    if (lens.enabled) {
        lens.focal = std::isfinite(style.lens_focus) ? std::clamp(style.lens_focus, 10.0f, 300.0f) : 35.0f;
        lens.aperture = std::isfinite(style.lens_aperture) ? std::clamp(style.lens_aperture, 0.95f, 32.0f) : 32.0f;
        lens.strength = std::isfinite(style.lens_strength) ? std::clamp(style.lens_strength, 0.0f, 0.25f) : 0.0f;
        lens.state = 1;
    } else {
        lens.state = 2;
    }
}

} // namespace

std::variant<std::unique_ptr<World>, WorldError> World::withFarField(gpu::Device &device, VkFormat format,
                                                                     uint32_t width, uint32_t height,
                                                                     PreparedRoute prepared,
                                                                     const route::RouteInput &input,
                                                                     const WorldStyle &style,
                                                                     const scenery::SceneryData *scenery,
                                                                     const farfield::FarFieldData *farField) {
    const auto t0 = prepared.started;
    auto phase = [t0](const char *label) { buildPhase(t0, label); };
    std::unique_ptr<World> w(new World(device, std::move(prepared.route), line::Line {}));
    // The shaders of the first frames compile on the build workers and the racing line is made on
    // a thread of its own, while this thread builds the terrain, which leaves cores idle: neither
    // needs the terrain, and the terrain needs neither. A fresh install's shaders took seconds of
    // its first frame after the build. The line reads the world's route, which stays where it is.
    startFirstShaders(device, format, style, farField != nullptr);
    auto racingLine = std::async(std::launch::async, [&route = w->route] { return line::Line::build(route); });
    if (!input.points.empty()) {
        w->originLat = input.points[0].lat;
        w->originLon = input.points[0].lon;
    }
    w->quality = style.quality;
    // Only a CPU device compiles as it draws.
    w->startUp = StartUpPasses(style.gradualStart && device.features().software);
    if (w->startUp.starting()) w->compileHold = std::make_unique<gpu::ShaderCompiler::Hold>();
    w->look = style.look ? *style.look : look::Look::builtIn(style.dark);
    unsigned threads = terrain::buildThreads();
    // The terrain build, once per course on this thread: the ground and its height field.
    const float groundDetailM = groundDetailOn(device.features());
    terrain::Params terrainParams = terrainParamsFor(w->look, style, device.features(), groundDetailM);
    // The course's scenery, placed by the route's first point, for the build only.
    std::optional<scenery::SceneryData> unbaked;
    scenery = sceneryToBuild(scenery, unbaked, device);
    std::optional<scenery::Scenery> placedScenery;
    if (scenery && !input.points.empty()) placedScenery.emplace(*scenery, input.points[0].lat, input.points[0].lon);
    terrainParams.scenery = placedScenery ? &*placedScenery : nullptr;
    // The far field placed about the world's origin, the route's first point.
    std::optional<farfield::FarField> placedFar;
    if (farField) placedFar.emplace(*farField, w->originLat, w->originLon);
    // Read back from the cache when this course was built before with the same code and settings.
    std::optional<terrain::TerrainCache::Key> terrainKey;
    terrain::Parts parts = terrain::TerrainCache::build(w->route, terrainParams, placedFar ? &*placedFar : nullptr, threads, &terrainKey);
    parts.grid = {}; // the surface grid and far heights serve the build only
    parts.farHeights.reset();
    const terrain::heightfield::Heightfield &field = parts.heightField;
    // The road reads only the height field, the route and the look, and the maize's passes only
    // the maize's own run: each is made on a thread of its own while this one takes the maize and
    // the leaves out of the ground's list (one after the other, they were the longest stretch of
    // a warm start on this thread).
    // Bollards stand clear of the scenery's trees and houses; only a dark road has them.
    const auto keepClear = placedScenery && style.dark ? roads::sceneryItems(*placedScenery) : std::vector<roads::PlacedItem> {};
    auto roadBuild = std::async(std::launch::async, [&] {
        return roads::Road::build(w->route, field, w->look, keepClear, style.dark, terrainParams.farGroundStride ? kFarRoadStride : 0);
    });
    // The maize: its cards (pass 2) and tops (pass 3). Taken first: it finds its run by the
    // sources' offsets, which taking the leaf cards out would move.
    mesh::Mesh maizeRun = takeMaize(parts);
    auto maizePasses = std::async(std::launch::async, [&maizeRun] { return maizePassesOf(maizeRun); });
    // Should this thread fail meanwhile, their futures still wait for them before what they read goes.
    LeafMesh sceneryLeaves = leafFaces(parts.vertices, parts.chunks);
    // The leaf cards left in chunks drawn near only (a CPU device's hedges) are drawn by the leaf
    // pass too, from the leaf atlas (the world pass has no leaf material and would draw them
    // white), and only while the near chunks show, as the rest of their chunks are.
    LeafMesh nearLeaves = mesh::takeLeafCards(parts.vertices, parts.chunks);
    releaseSpare(parts.vertices);
    std::array<mesh::Mesh, 4> maize = maizePasses.get();
    w->terrainMidHeight = parts.centre[1];
    phase("terrain, scenery and far field");
    w->line = racingLine.get();
    phase("racing line");

    // The rider's contact reads the full road only.
    auto road = roadBuild.get();
    // The ground's list, with room for the far meshes and the road that join it for the
    // renderer: grown by them instead, it would be copied whole once more.
    PageVector<mesh::Vertex> groundVertices;
    groundVertices.reserve(parts.vertices.size() + parts.farVertices.size() + parts.farMesh.vertices.size() +
                           road.vertices.size() + road.farVertices.size());
    appendReleasing(groundVertices, parts.vertices);
    w->contact = Contact::build(w->route, groundVertices, road.vertices);
    w->riderBody = w->builtBody = style.body;
    w->riderColors = style.rider_colors;
    placeCourseBox(w->courseBox, w->route, groundVertices, w->terrainMidHeight);
    phase("road, contact and rider");

    PageVector<mesh::Vertex> all = std::move(groundVertices);
    std::vector<mesh::Chunk> chunks = std::move(parts.chunks);
    const bool farLand = !parts.farMesh.vertices.empty();
    const size_t roadFirst = joinMeshes(*w, all, chunks, parts, road);
    w->dusk = style.dark;
    renderer::RendererOptions ro;
    ro.farField = farLand;
    if (style.dark) addDuskGlows(ro, *w, road, parts, style);
    setRendererQuality(ro, style, device.features(), groundDetailM);
    // The painted ground of a course with real scenery, from the terrain build.
    ro.coverMap = std::move(parts.coverMap);
    ro.maizeTop.insert(ro.maizeTop.end(), maize[3].vertices.begin(), maize[3].vertices.end());
    ro.maizeTopChunks = std::move(maize[3].chunks);
    maize[3] = {};
    w->width = std::max(width, 1u);
    w->height = std::max(height, 1u);
    // The surface's packed parts and the horizons, as a start of the same world kept them.
    const bool horizons = cullsHidden(device);
    std::optional<renderer::PartsCache::Key> partsKey;
    std::unique_ptr<renderer::PartsCache::Reader> stored;
    if (terrainKey) {
        partsKey = renderer::PartsCache::key(*terrainKey, all, chunks, roadFirst, style.dark, device.maxBufferSize(), horizons);
        stored = renderer::PartsCache::Reader::open(*partsKey);
    }
    bool storedHorizons = false;
    if (horizons && stored) {
        storedHorizons = readHorizons(*w, *stored, chunks);
        if (storedHorizons) phase("horizons");
    }
    if (horizons && !storedHorizons) {
        buildHorizons(*w, all, chunks);
        phase("horizons");
    }
    ro.storedParts = stored.get();
    w->renderer = std::make_unique<renderer::Renderer>(device, format, w->width, w->height, std::move(all),
                                                       std::move(chunks), roadFirst, ro);
    // Written again unless every part and horizon read back whole; only where the parts' buffers
    // are host memory, read back cheaply.
    if (partsKey && !(stored && stored->whole() && (storedHorizons || !horizons)) && device.features().unifiedMemory)
        w->partsToStore = partsKey;
    stored.reset();
    phase("renderer's parts and passes");
    w->rebuildRider(w->riderBody);
    plantVegetation(*w, parts, sceneryLeaves, nearLeaves, maize[2], style, groundDetailM);
    w->buildStarted = t0;
    // A gradual start keeps its parts once its first frames are out.
    if (!w->pendingVegetation) w->storeParts();
    if (w->pendingVegetation) {
        // A gradual start's first frames draw no plants: they are built, and the pipelines made
        // meanwhile waited for, when the plants' turn to join comes.
        phase("renderer (buffers, textures)");
    } else {
        w->finishPipelines();
        phase("renderer (buffers, textures, pipelines)");
    }
    w->skylineShown.setCut(skylineCutOf(w->courseBox, farField));
    if (device.features().timestamps) w->gpuTimer = std::make_unique<GpuTimer>(device);
    w->worldPassBatch = worldPassBatchOn(device.features());
    if (w->worldPassBatch > 0) w->batchMarks = std::make_unique<gpu::QuerySet>(device, "world pass batches", World::kWorldPassBatches);
    if (traceFrame()) w->setPassTiming(true);
    setLens(w->lens, style);
    return w;
}

void World::finishPipelines() {
    // Pipelines are made on the build workers meanwhile: a world is whole only with all of them,
    // and a failure among them fails the build. What they added to the pipeline cache is kept.
    device.finishPipelines();
    device.savePipelineCache();
}

void World::buildPlants() {
    if (!pendingVegetation) return;
    Vegetation vegetation = std::move(*pendingVegetation);
    pendingVegetation.reset();
    storeParts();
    // The device's compiles for the passes before the plants are over: their scratch goes back
    // before the plants' build adds its own, which is the start's busiest moment for memory.
    PageAllocator::trimHeap();
    renderer->buildLeaves(std::move(vegetation));
    finishPipelines();
    buildPhase(buildStarted, "plants and pipelines, after the first frames");
}

void World::storeParts() {
    if (!partsToStore || !renderer) return;
    renderer::PartsCache::store(*partsToStore, renderer->parts(), {horizon.get(), skylineHorizon.get(), mapHorizon.get()});
    partsToStore.reset();
}

void World::update(const RideState &state, float dt) {
    auto t0 = std::chrono::steady_clock::now();
    step(state, dt);
    double cpu = msSince(t0);
    if (!traceFrame()) return;
    auto &t = frameTrace();
    std::lock_guard g(t.lock);
    ++t.count;
    t.cpuMs += cpu;
    t.seconds += double(dt);
    if (t.seconds >= 5.0) {
        char gpu[32] = "-";
        if (smoothedGpu) std::snprintf(gpu, sizeof gpu, "%.2f ms", double(*smoothedGpu));
        std::fprintf(stderr, "frames: %.1f fps, update %.2f ms cpu, gpu %s, render scale %.2f", t.count / t.seconds, t.cpuMs / t.count,
                     gpu, double(renderer->renderScale()));
        // Under a memory budget, what it has decided so far: steps down, and steps up held back.
        if (governor.memory)
            std::fprintf(stderr, ", memory steps down %u, held %u", governor.memorySteps, governor.memoryHeld);
        if (const uint64_t away = renderer->groundReleasedBytes()) std::fprintf(stderr, ", ground away %.1f MB", double(away) / (1 << 20));
        std::fputc('\n', stderr);
        if (passTimer && passTimer->smoothed()) std::fputs(PassTimer::traceLine(*passTimer->smoothed()).c_str(), stderr);
        t.count = 0;
        t.cpuMs = t.seconds = 0;
    }
}

void World::setWorkCounting(bool on) {
    if (!on || !device.features().workCounts) workCounter.reset();
    else if (!workCounter) workCounter = std::make_unique<gpu::QuerySet>(device, "frame work", 1, gpu::QuerySet::Kind::Work);
}

void World::setPassTiming(bool on) {
    if (!on || !device.features().timestamps) passTimer.reset();
    else if (!passTimer) passTimer = std::make_unique<PassTimer>(device);
}

} // namespace vw
