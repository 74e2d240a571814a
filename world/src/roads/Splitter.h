#pragma once
// Splitter islands in the mouths of roundabout entries: placed from the scenery's three-point
// island lines, then built raised (kerb and lawn) or, on the route itself, painted flat.
#include <vector>

#include "course/Scenery.h"
#include "roads/Ground.h"
#include "terrain/base/Mesh.h"

namespace vw::roads::splitter {

using terrain::road_lines::Plan;

// The paint of islands and road markings, linear.
inline constexpr Vec3 kPaint {0.7912980f, 0.7758223f, 0.7156937f};

// The islands of the scenery's island lines (scenery coordinates, moved by `offset`), in order.
std::vector<Island> islands(const std::vector<scenery::Points> &lines, Plan offset,
                            const terrain::road_lines::RoadLines &roads);
// The island's closed outline at `inset` metres: 13 points along one side, the tip, 13 back and
// 7 round the end (34).
std::vector<Plan> outlineIn(const Island &island, float inset);
// The height island vertices are measured from at a ground point.
float heightAt(const Island &island, const Ground &ground, Plan p);
// One painted stripe from a to b, `width` wide (6 vertices).
void painted(const Island &island, const Ground &ground, Vec3 colour, float baked, std::vector<mesh::Vertex> &out, Plan a,
             Plan b, float width);
// The island's mesh: kerb and lawn when raised; patch, centre strip, border, taper and hatching
// when painted.
void emit(const Island &island, const Ground &ground, Vec3 curb, Vec3 lawn, std::vector<mesh::Vertex> &out);

} // namespace vw::roads::splitter
