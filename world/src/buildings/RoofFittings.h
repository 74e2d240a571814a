#pragma once
// The fittings of a pitched roof, each appended at its place in the roof's emission order.
#include <vector>

#include "buildings/RoofFrame.h"
#include "core/base/Look.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::roof_fittings {

// The gutters' and downpipes' metal, linear.
inline constexpr Vec3 kGutterMetal {0.2622507f, 0.2746774f, 0.2831488f};

// Whether the house's dormer rules give this block dormers.
bool hasDormers(const roofs::RoofFrame &f, const RoofHouse &house);
void rafterTails(const roofs::RoofFrame &f, const RoofHouse &house, const look::Look &look, float side,
                 std::vector<mesh::Vertex> &out);
// The house's dormers, if its rules give it any; `far`: as seen from afar (roof_detail::dormer).
void dormers(const roofs::RoofFrame &f, const RoofShape &shape, const RoofHouse &house, const look::Look &look, bool far,
             std::vector<mesh::Vertex> &out);
// The windows in a gable's triangle; `far`: each as its far form (house_parts::farWindow).
void gableWindows(const roofs::RoofFrame &f, const RoofShape &shape, const RoofHouse &house, const look::Look &look,
                  float end, bool far, std::vector<mesh::Vertex> &out);
// The solar panels of a house that has them, in up to three rows on one slope (`joined`: each row as
// one plate over its panels, as seen from afar); false, with nothing drawn, for a house without.
bool solarPanels(const roofs::RoofFrame &f, const RoofShape &shape, const RoofHouse &house, bool joined,
                 std::vector<mesh::Vertex> &out);
void panelsOrRoofWindows(const roofs::RoofFrame &f, const RoofShape &shape, const RoofHouse &house,
                         const look::Look &look, std::vector<mesh::Vertex> &out);
void chimney(const roofs::RoofFrame &f, const RoofShape &shape, const RoofHouse &house, const look::Look &look,
             std::vector<mesh::Vertex> &out);
void gutters(const roofs::RoofFrame &f, const RoofHouse &house, std::vector<mesh::Vertex> &out);

} // namespace vw::terrain::roof_fittings
