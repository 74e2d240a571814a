#pragma once
// The measurements of one pitched roof block that its body and its fittings are laid out by, and
// roof points (u along the ridge, w across it, height y).
#include "buildings/RoofHouse.h"
#include "buildings/RoofShape.h"
#include "core/base/Math.h"

namespace vw::terrain::roofs {

struct RoofFrame {
    float cx = 0, cz = 0;
    Vec3 R, A;          // unit ridge axis and across axis, horizontal
    float L = 0, W = 0; // half length along the ridge, half width across it
    bool wide = false;  // the style has wide eaves
    bool hipped = false;
    float e = 0;  // eave overhang
    float v = 0;  // end overhang
    float h = 0;  // rise
    float k = 0;  // slope
    float ye = 0; // height of the eave edge
    float Le = 0; // eave half length
    float Lr = 0; // ridge half length

    static RoofFrame of(const RoofShape &shape, const RoofHouse &house);
    Vec3 at(float u, float w, float y) const { return {cx + u * R.x + w * A.x, y, cz + u * R.z + w * A.z}; }
};

// Styles 0, 3, 5 and 7.
inline bool wideEaves(uint8_t style) { return style <= 7 && ((0xA9u >> style) & 1u); }

} // namespace vw::terrain::roofs
