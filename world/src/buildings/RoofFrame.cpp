/*
 * Derives one roof block's axes, overhangs and slope from its shape and the house's style, for
 * everything laid out on that roof.
 */
#include "buildings/RoofFrame.h"

#include <algorithm>

namespace vw::terrain::roofs {

RoofFrame RoofFrame::of(const RoofShape &s, const RoofHouse &house) {
    RoofFrame f;
    f.cx = s.centre[0];
    f.cz = s.centre[1];
    const Vec3 a {s.cos, 0, s.sin}, b {-s.sin, 0, s.cos};
    f.R = s.ridgeAlongA ? a : b;
    f.A = s.ridgeAlongA ? b : a;
    f.L = s.ridgeAlongA ? s.halfA : s.halfB;
    f.W = s.ridgeAlongA ? s.halfB : s.halfA;
    f.wide = wideEaves(house.style);
    f.hipped = s.kind == 2;
    f.e = f.W < 3 ? 0.3f : f.wide ? 0.75f
                                  : 0.45f;
    f.v = f.hipped ? f.e : f.wide ? 0.6f
                                  : 0.35f;
    f.h = s.ridgeY - s.eaveY;
    // The floor of 0.5 m keeps a block without width from dividing by zero.
    f.k = f.h / std::max(f.W, 0.5f);
    // The slope runs on past the wall: e = 0.75 and k = 0.8 put the eave edge 0.6 m below eaveY.
    f.ye = s.eaveY - f.e * f.k;
    f.Le = f.L + f.v;
    f.Lr = f.hipped ? std::max(f.L - f.W, 0.0f) : f.L + f.v;
    return f;
}

} // namespace vw::terrain::roofs
