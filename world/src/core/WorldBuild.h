#pragma once
// What the world's files share of its build: the load trace's phases, the frame trace's switch,
// the device's choice of samples, and the build's steps (World::Build), which fill a world in with
// its members at hand.
#include <chrono>
#include <cstddef>
#include <vector>

#include "core/World.h"
#include "core/base/PageVector.h"
#include "render/PartsCache.h"
#include "render/Renderer.h"
#include "roads/RoadMesh.h"
#include "terrain/BuildParts.h"
#include "terrain/base/MeshPasses.h"

namespace vw {
namespace world_build {

// The milliseconds since t0 (none before it).
double msSince(std::chrono::steady_clock::time_point t0);
// The end of a build phase: the load-memory hook, then the load trace's line.
void buildPhase(std::chrono::steady_clock::time_point t0, const char *label);
// Whether VW_FRAME_TRACE asks for the frame trace.
bool traceFrame();
// A distance past every other: the full ground drawn everywhere.
inline constexpr float kAllDistances = 3.4028235e38f;
// A CPU device draws one sample a pixel and smooths the edges in the composite: four samples
// would cost it nearly half of every frame. VW_MSAA=on or off overrides the device's choice.
bool singleSampledOn(const gpu::DeviceFeatures &features, const WorldSwitches &switches);

} // namespace world_build

// The build steps that fill a world in, with its members at hand (WorldBuildSteps.cpp).
struct World::Build {
    // The renderer's one list after the ground: its coarse level, a far field's distant land, then
    // the road. Returns where the road starts.
    static size_t joinMeshes(World &w, PageVector<mesh::Vertex> &all, std::vector<mesh::Chunk> &chunks, terrain::Parts &parts,
                             roads::Road &road);
    // A dusk world's glows: the road's lamp halos, then the glows of the terrain's lit cabins and
    // house windows, all drawn whole every frame; then the road's dusk lights, which fade by distance.
    static void addDuskGlows(renderer::RendererOptions &ro, World &w, roads::Road &road, terrain::Parts &parts, const WorldStyle &style);
    // The renderer's settings from the style and the device.
    static void setRendererQuality(renderer::RendererOptions &ro, const WorldStyle &style, const gpu::DeviceFeatures &features,
                                   const WorldSwitches &switches, float groundDetailM);
    // The horizons as a start of the same world kept them, taken only when every one reads back.
    static bool readHorizons(World &w, renderer::PartsCache::Reader &stored, const std::vector<mesh::Chunk> &chunks);
    // The ground a skyline leaves out (beyond a far field's cut), and the far land the map views
    // leave out: the sky's cells are left out only where the ground drawn covers them.
    static void buildHorizons(World &w, PageVector<mesh::Vertex> &all, const std::vector<mesh::Chunk> &chunks);
    // The plants: built now, or their shaders started and the plants kept for a gradual start's turn.
    static void plantVegetation(World &w, terrain::Parts &parts, LeafMesh &sceneryLeaves, LeafMesh &nearLeaves,
                                mesh::Mesh &maizeCards, const WorldStyle &style, float groundDetailM);
};

} // namespace vw
