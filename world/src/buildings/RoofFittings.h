#pragma once
// The fittings of a pitched roof, each appended at its place in the roof's emission order.
#include <vector>

#include "buildings/RoofFrame.h"
#include "core/base/Look.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::roof_fittings {

// Whether the house's dormer rules give this block dormers.
bool hasDormers(const roofs::RoofFrame &f, const RoofHouse &house);
void rafterTails(const roofs::RoofFrame &f, const RoofHouse &house, const look::Look &look, float side,
                 std::vector<mesh::Vertex> &out);
void dormers(const roofs::RoofFrame &f, const RoofShape &shape, const RoofHouse &house, const look::Look &look,
             std::vector<mesh::Vertex> &out);
void gableWindows(const roofs::RoofFrame &f, const RoofShape &shape, const RoofHouse &house, const look::Look &look,
                  float end, std::vector<mesh::Vertex> &out);
void panelsOrRoofWindows(const roofs::RoofFrame &f, const RoofShape &shape, const RoofHouse &house,
                         const look::Look &look, std::vector<mesh::Vertex> &out);
void chimney(const roofs::RoofFrame &f, const RoofShape &shape, const RoofHouse &house, const look::Look &look,
             std::vector<mesh::Vertex> &out);
void gutters(const roofs::RoofFrame &f, const RoofHouse &house, std::vector<mesh::Vertex> &out);

} // namespace vw::terrain::roof_fittings
