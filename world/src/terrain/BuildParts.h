#pragma once
// The terrain build: one course in, every static mesh and ground structure of its world out, in
// a fixed order of stages, each reading only what earlier ones made. The world calls it once per
// course on the thread that creates the world. The same inputs give the same record, byte for
// byte, on any number of processors.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "buildings/ShadowUpright.h"
#include "core/base/Look.h"
#include "course/FarField.h"
#include "course/Scenery.h"
#include "route/Route.h"
#include "terrain/Extras.h"
#include "terrain/SceneryBuilders.h"
#include "terrain/far/FarHeights.h"
#include "terrain/far/FarLevels.h"
#include "terrain/far/FarMesh.h"
#include "terrain/base/ClearanceSource.h"
#include "terrain/base/CoverMap.h"
#include "terrain/base/GrassClump.h"
#include "terrain/base/Grid.h"
#include "terrain/base/Heightfield.h"
#include "terrain/base/Mesh.h"
#include "terrain/base/Vegetation.h"

namespace vw::terrain {

// The time one stage of a build took; the bench asks for them to see where a build goes.
struct StageTime {
    const char *name;
    double ms;
};

struct Params {
    look::Look look;
    const scenery::Scenery *scenery = nullptr; // none for a course without a scenery file
    float exaggeration = 1;
    uint32_t seed = 7;
    uint8_t vegetation = 1; // bit 0
    uint8_t dark = 0;       // bit 0: the dark appearance
    // Above 1: the ground also gets a coarse level on cells of this many grid cells, drawn in the
    // distance in place of its full mesh (a CPU device shades vertices on one thread). 0 or 1: none.
    uint8_t farGroundStride = 0;
    // How finely the far land is chunked and how coarse it grows away from the route.
    far::Grain farGrain;
    // The house and tree builders of a course with scenery; none leaves its houses and trees out.
    const SceneryBuilders *builders = nullptr;
    // The builders of the forest walls and enclosures among the extras; none leaves them out.
    const assembly::ExtraBuilders *extras = nullptr;
    // When set, every stage's time is appended here in stage order.
    std::vector<StageTime> *stageTimes = nullptr;
};

struct Parts {
    std::vector<mesh::Vertex> vertices;
    std::vector<mesh::Chunk> chunks;
    // The ground's coarse level, when asked for: its own vertices and far chunks, apart from the
    // ground whose heights the rider stands on. The full ground's chunks are then near ones.
    std::vector<mesh::Vertex> farVertices;
    std::vector<mesh::Chunk> farChunks;
    heightfield::Heightfield heightField;
    std::vector<mesh::Glow> glows;
    far::Mesh farMesh;
    std::vector<clearance::Source> sources;
    std::vector<tree_asset::PlacedTree> trees;
    std::vector<grass::GrassClump> grass;
    std::optional<cover::CoverMap> coverMap;
    // The walls and hedges whose shadows the cover map bakes, in enclosure order.
    std::vector<ground_shadows::Upright> shadowUprights;
    uint64_t hairpinCount = 0;
    std::array<float, 3> centre {0, 0, 0};
    grid::Grid grid;
    std::optional<far::Heights> farHeights;
};

// Runs the stages in order on this thread; the per-item stages fan out on at most 16 of the
// `processors` workers.
Parts buildParts(const route::Route &route, const Params &params, const farfield::FarField *farField,
                 unsigned processors);
Parts buildParts(const route::Route &route, const Params &params, const farfield::FarField *farField);

} // namespace vw::terrain
