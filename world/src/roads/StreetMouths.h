#pragma once
// The flared junction where a village street meets the road: its plan outline between the two
// kerb fillets, and its mesh of asphalt, a broken edge line across it, and kerb and verge along
// the fillets.
#include <array>
#include <functional>
#include <vector>

#include "roads/Ground.h"
#include "roads/StreetPlan.h"
#include "terrain/base/Mesh.h"

namespace vw::roads::street_mouths {

using terrain::road_lines::Plan;

enum class Which { Start, End };

// p moved to r metres from the nearest road line (toward its side of it, `fallback` when on the
// line); unmoved without a road line within 24 m.
Plan snapped(const terrain::road_lines::RoadLines &lines, Plan p, float r, Plan fallback);
// The mouth's closed outline for half width x: ⌈|U1 − U2| / 1.5⌉ + 21 points.
std::vector<Plan> outline(const street_roads::StreetEnd &end, const Ground &ground, float x);
// The mouth's height at p: 0.29 m over the road on it, the street profile (tilted by its cross
// slope) off it. The end must be present.
float heightAt(const street_roads::Piece &piece, Which which, const Ground &ground, Plan p);
// Triangles of a simple polygon by ear clipping, whatever its winding; what no ear takes is fanned.
std::vector<std::array<size_t, 3>> triangulate(const std::vector<Plan> &polygon);
// Appends the mouth of one end of the piece; nothing when that end is absent.
void mouth(const street_roads::Piece &piece, Which which, const Ground &ground, float width, Vec3 curb, Vec3 verge,
           std::vector<mesh::Vertex> &out);
// Kerb and verge along outline[first … last] around the fillet centre.
void edgeStrip(const std::vector<Plan> &outline, size_t first, size_t last, Plan centre,
               const std::function<float(Plan)> &height, const Ground &ground, Vec3 curb, Vec3 verge, float baked,
               std::vector<mesh::Vertex> &out);
// The quad (a, b, c, d) as two ground triangles facing up.
void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 colour, std::vector<mesh::Vertex> &out, float baked, float occlusion);

} // namespace vw::roads::street_mouths
