// The world's build steps: joining the meshes, the glows, the renderer's settings, the horizons and
// the plants.
#include <algorithm>
#include <array>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "core/WorldBuild.h"
#include "gpu/Device.h"
#include "roads/RoadMesh.h"
#include "terrain/BuildParts.h"
#include "trees/TreeAsset.h"

namespace vw {

// The renderer's one list after the ground: its coarse level, a far field's distant land, then
// the road. Returns where the road starts.
size_t World::Build::joinMeshes(World &w, PageVector<mesh::Vertex> &all, std::vector<mesh::Chunk> &chunks, terrain::Parts &parts,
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
void World::Build::addDuskGlows(renderer::RendererOptions &ro, World &w, roads::Road &road, terrain::Parts &parts, const WorldStyle &style) {
    // The bike's front and rear lamps come first; every frame writes them where the bike is.
    ro.glows.resize(kBikeLampGlows);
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
void World::Build::setRendererQuality(renderer::RendererOptions &ro, const WorldStyle &style, const gpu::DeviceFeatures &features,
                                      const WorldSwitches &switches, float groundDetailM) {
    ro.picture = switches.picture;
    ro.msaa = style.quality.msaa;
    ro.singleSampled = world_build::singleSampledOn(features, switches);
    // A CPU device gathers a third of the depth of field's taps: a little more grain in the blur.
    ro.lensTaps = features.software ? 8 : 24;
    ro.groundDetailM = groundDetailM;
    ro.groundResidence = switches.groundResidence.value_or(features.software);
    ro.riderShadow = style.quality.rider_shadow;
    ro.haze = style.quality.haze;
    ro.dark = style.dark;
    ro.sceneryDetail = style.quality.scenery_detail;
    ro.lens = style.lens && style.quality.lens_blur;
}

// The horizons as a start of the same world kept them, taken only when every one reads back.
bool World::Build::readHorizons(World &w, renderer::PartsCache::Reader &stored, const std::vector<mesh::Chunk> &chunks) {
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
void World::Build::buildHorizons(World &w, PageVector<mesh::Vertex> &all, const std::vector<mesh::Chunk> &chunks) {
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
void World::Build::plantVegetation(World &w, terrain::Parts &parts, LeafMesh &sceneryLeaves, LeafMesh &nearLeaves,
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
    vegetation.maizeNearOnly = groundDetailM < world_build::kAllDistances;
    if (w.startUp.starting()) {
        w.renderer->startLeafShaders(vegetation);
        w.pendingVegetation = std::move(vegetation);
    } else w.renderer->buildLeaves(std::move(vegetation));
}

} // namespace vw
