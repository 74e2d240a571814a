#pragma once
// The far land drawn coarser with its distance from the route: a chunk of 16 × 16 far cells well
// away from it takes blocks of 2, 4, 8 or 16 cells a side, as long as a block spans no more than a
// sixteenth of that distance, and a block's side on a finer neighbour takes that neighbour's points,
// so no crack opens between them. A chunk that holds a cell refined at the cut keeps every cell.
// A CPU device, which shades vertices on one thread, asks for a coarser grain: smaller chunks, so
// that only a narrow band along the route keeps every cell, and blocks spanning more of their
// distance.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/base/Math.h"
#include "course/FarField.h"
#include "terrain/base/Mesh.h"
#include "terrain/far/FarHeights.h"
#include "terrain/far/FarMesh.h"
#include "terrain/far/Land.h"

namespace vw::terrain::far {

// How the far land is cut into chunks and how coarse their blocks may grow.
struct Grain {
    size_t chunk = 16;       // cells a chunk side: 2, 4, 8 or 16
    float reach = 1.0f / 16; // a block may span this share of its distance from the route
    int refine = 4;          // sub-cells a side of a cell refined at the cut: 2 to 4
    float roadPiece = 15;    // the longest piece of a far road, metres
    // A far road's chunk spans at most this many metres each way (0: one chunk a road), so that a
    // CPU device can leave out the stretches the land hides.
    float roadChunk = 0;
};

// The box in world metres inside which a skyline leaves the land to the far mesh; beyond it a
// course's skyline draws the land.
struct CutBox {
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    bool inside(float x, float z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
    static CutBox of(const farfield::FarField &field);
};

class Levels {
public:
    enum class Side : uint8_t { Inside, Beyond, Both };

    Levels(const ground::Cells &cells, const Land &land, const Heights &heights, const std::vector<Vec3> &route,
           const CutBox &box, const Grain &grain = {});
    size_t chunk() const { return chunk_; }
    // The block size in cells of the chunk whose first cell is (c0, r0): 1 keeps every cell.
    size_t step(size_t c0, size_t r0) const;
    // Whether the chunk's cells lie inside the cut box, beyond it, or both.
    Side side(size_t c0, size_t r0) const;
    // Whether cells [c, c2) × [r, r2) lie inside the cut box, by their middle.
    bool inside(size_t c, size_t r, size_t c2, size_t r2) const;
    // Appends the ground of a chunk whose step is above 1, of its blocks inside the cut box or
    // beyond it, and keeps where each block's triangles lie.
    void emitGround(size_t c0, size_t r0, bool inside, std::vector<mesh::Vertex> &out);
    // The height of the coarse ground drawn under (x, z), or none where the chunk keeps every cell
    // or no block triangle lies under the point.
    std::optional<float> surface(float x, float z, const std::vector<mesh::Vertex> &vertices) const;

private:
    size_t index(size_t c0, size_t r0) const { return (r0 / chunk_) * chunkCols_ + c0 / chunk_; }
    // The neighbour chunk's step, or 0 where there is none.
    size_t neighbourStep(int64_t c0, int64_t r0) const;
    void emitBlock(size_t c0, size_t r0, size_t a, size_t b, size_t a2, size_t b2, std::vector<mesh::Vertex> &out) const;

    const ground::Cells &cells_;
    const Land &land_;
    const Heights &heights_;
    CutBox box_;
    size_t chunk_ = 16;
    size_t chunkCols_ = 0, chunkRows_ = 0;
    std::vector<uint8_t> steps_;
    std::vector<Side> sides_;
    // Each coarse block's first cell (column, row) → its triangles' vertex range.
    std::map<std::pair<size_t, size_t>, std::pair<size_t, size_t>> blocks_;
};

} // namespace vw::terrain::far
