#pragma once
// The distant land of a course with a far field as one static mesh: far ground cut away inside
// the near ground's corridor and faded out towards the field's edges, forest lids, box buildings
// and thin roads, in chunks of 16 × 16 far cells (then one per road) that the renderer culls.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/Look.h"
#include "core/base/Math.h"
#include "terrain/base/Mesh.h"
#include "terrain/far/FarHeights.h"
#include "terrain/far/Land.h"
#include "terrain/far/RoadIndex.h"

namespace vw::terrain::far {

struct Mesh {
    std::vector<mesh::Vertex> vertices; // triangles, three vertices each
    std::vector<mesh::Chunk> chunks;
    // Per node of the 150 m blend grid: the route's datum plus the route blend less the far
    // ground blend, plus 0.2 m. Absent in the empty mesh.
    std::optional<std::vector<float>> lift;
    std::array<float, 2> liftOrigin {0, 0};
    size_t liftCols = 0, liftRows = 0;
    bool empty() const { return vertices.empty() && !lift; }
};

// What the far land reads of the route.
struct RouteLine {
    const std::vector<Vec3> &points;
    bool isLoop = false;
    float datum = 0;
};

struct Grain;

// `grain` sets the chunk size and how coarse the blocks away from the route may grow.
Mesh mesh(const RouteLine &route, const Heights &heights, const look::Look &look, uint32_t seed, const Grain &grain);
Mesh mesh(const RouteLine &route, const Heights &heights, const look::Look &look, uint32_t seed);

namespace ground {

// One corner of a far ground triangle.
struct V {
    Vec3 position; // y is the node height less the sink
    float d = 0;   // 6 − corridor depth: the part with d ≥ 0 stays
    Vec3 normal;
    float sun = 1, fade = 0;
    Vec3 color;
};

V mix(const V &a, const V &b, float t);
mesh::Vertex vertexOf(const V &v);

// Whether a triangle keeps anything: some corner outside the cut and not wholly faded.
bool worth(const V &a, const V &b, const V &c);

// Appends the part of triangle (p0, p1, p2) with d ≥ 0 as a fan; a crossing point drops to the
// fully sunk far height there.
void clip(const V &p0, const V &p1, const V &p2, const Heights &heights, std::vector<mesh::Vertex> &out);

// The ground cells of the far land: coarse ones as two triangles (fanned where a refined
// neighbour shares a side), those near the cut refined 4 × 4 (or `refine` × `refine`, 2 to 4) and
// clipped to it, none under a full forest lid.
class Cells {
public:
    Cells(const Heights &heights, const RoadIndex &index, const Land &land, uint32_t seed, int refine = 4);
    // Appends cell (column, row)'s ground.
    void emit(size_t column, size_t row, std::vector<mesh::Vertex> &out) const;
    // Whether the cell is refined: a corner within 45 m of the cut, or corners on both sides.
    bool fine(size_t column, size_t row) const { return fine_[row * cols_ + column]; }
    size_t columns() const { return cols_; }
    size_t rows() const { return rows_; }

    // Node (column, row) as a ground corner, sunk under the near ground.
    V node(size_t c, size_t r) const;
    // Whether all four corners of the cell stand under a full forest lid.
    bool covered(size_t column, size_t row) const { return covered_[row * cols_ + column]; }

private:
    bool fineNeighbour(int64_t c, int64_t r) const;
    V refined(const V v[4], int i, int j) const;
    void fineCell(const V v[4], std::vector<mesh::Vertex> &out) const;
    void coarseCell(const V v[4], size_t c, size_t r, std::vector<mesh::Vertex> &out) const;

    const Heights &heights_;
    const RoadIndex &index_;
    const Land &land_;
    uint32_t seed_;
    int refine_;
    std::vector<uint8_t> fine_, covered_;
    size_t cols_, rows_;
};

} // namespace ground
} // namespace vw::terrain::far
