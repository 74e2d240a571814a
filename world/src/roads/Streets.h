#pragma once
// Street surfaces laid on the built ground triangle by triangle: gravel tracks and footpaths as
// draped ribbons, and the triangles of built street roads re-cut wherever the ground pokes
// through them.
#include <array>
#include <cstdint>
#include <vector>

#include "core/base/Look.h"
#include "course/Scenery.h"
#include "roads/Ground.h"
#include "terrain/base/Mesh.h"

namespace vw::roads::streets {

using terrain::road_lines::Plan;

// The two ground triangles of cell (column, row), each three grid vertices, split as the ground
// mesh and the surface sample split it.
std::array<std::array<terrain::grid::GridVertex, 3>, 2> cellTriangles(const terrain::grid::Grid &grid, uint64_t column,
                                                                      uint64_t row);

// Longer than any street: a line beyond it is damage, and resampling it every 2 m would cost more
// than its few bytes justify.
inline constexpr float kLongestStreet = 50000;
// The plan length of a polyline.
float lengthOf(const std::vector<Plan> &line);

// The look colour of a surface kind (0 street, 1 gravel, others footpath), linear.
Vec3 color(uint8_t kind, const look::Look &look);
// Passes of corner cutting (three for every street); both ends stay.
std::vector<Plan> soften(std::vector<Plan> line, int passes = 3);
// The part of a 3- or 4-point polygon inside a triangle, in the polygon's walking order; empty
// when under three points remain.
std::vector<Plan> clip(const std::vector<Plan> &polygon, const std::array<Plan, 3> &triangle);
// The quad cut to the ground triangles, 0.07 m above them.
void drape(const std::array<Plan, 4> &quad, const terrain::grid::Grid &grid, Vec3 colour, std::vector<mesh::Vertex> &out,
           float shade, float material);
// Extends a ribbon end (two edge points) along `direction` to 3.85 m from the nearest road line.
void cap(Plan a, Plan b, const Ground &ground, Vec3 colour, std::vector<mesh::Vertex> &out, Plan direction, float shade,
         float material);
// One scenery street (at least one point) as a draped ribbon in its surface colour.
void ribbon(const scenery::Street &street, const Ground &ground, const look::Look &look, Plan offset,
            std::vector<mesh::Vertex> &out);
// Appends the street road triangle (a, b, c), re-cut on the ground where the ground pierces it.
void conform(const std::array<mesh::Vertex, 3> &triangle, const terrain::grid::Grid &grid, std::vector<mesh::Vertex> &out);

} // namespace vw::roads::streets
