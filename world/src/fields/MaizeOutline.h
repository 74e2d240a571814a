#pragma once
// The plantable area of a maize field, found on a coarse lattice and outlined: marching squares
// whose crossings are refined by bisection, each cell's polygon with its centroid, the cells whose
// four corners are plantable, and the boundary segments between crossings with their outward
// normals and the miters where neighbouring segments meet.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "fields/MaizeStandEdge.h"

namespace vw::terrain::maize {

// Samples at origin + step · (i, j) for i in [i0, i1] and j in [j0, j1]; every sample outside is
// taken as not plantable, so only the cells inside are walked.
struct Lattice {
    Plan origin;
    float step = 3;
    uint32_t i0 = 0, i1 = 0, j0 = 0, j1 = 0;
    Plan at(uint32_t i, uint32_t j) const { return {origin.x + step * float(i), origin.z + step * float(j)}; }
};

struct OutlinePoint {
    Plan p;
    bool crossing = false; // a bisected crossing of a cell side, else a plantable corner
};

struct OutlineCell {
    std::vector<OutlinePoint> points; // in the corners' walk order
    Plan centroid;
};

struct Outline {
    std::vector<OutlineCell> cells;            // cells with at least one plantable corner, rows of constant z
    std::vector<Plan> fullCells;               // the low corner of every cell plantable at all four corners
    std::vector<Edge> edges;                   // each with the miters computed for it at a and at b
    std::unordered_map<uint64_t, Plan> miters; // by a point's exact bits: the last miter stored there

    // The miter stored for a point, or (0, 0).
    Plan miterAt(Plan p) const;
};

// The exact bit pattern of a plan point, so that only ends made by the same crossing meet.
uint64_t pointKey(Plan p);

// The miter at an edge end from its own normal and the first other edge's normal there (none: its
// own): the two normals' bisector lengthened to meet both offset lines, or the edge's own normal
// where they meet at 120° or more.
Plan miterOf(Plan own, const Plan *other);

using Plantable = std::function<bool(float x, float z)>;

// One plantable test per lattice sample (two rows held at a time), six per crossing, two per edge.
Outline outline(const Lattice &lattice, const Plantable &plantable);

} // namespace vw::terrain::maize
