#pragma once
// Stand-in for the vegetation code's maize card builder until it exists: the painted cards of the
// stand-in maize field on the left of the road from 40 m to 80 m along it (the field whose top
// and backstop side at 7 m out the field stand-in gives): three row cards in front of the
// backstop, single plants along the field's front and across both ends. The builder's
// `MaizeCardMesh` replaces it.
#include <functional>

#include "route/Route.h"
#include "terrain/base/Vegetation.h"

namespace vw::stubs {

class MaizeFieldStandIn {
public:
    // Ground height at (x, z); a value below -1e30 means no ground there.
    using Ground = std::function<float(float x, float z)>;
    // Material 16; extra.y the baked shade, extra.z the row code (metres along the row + 1000) or
    // the plant code (tile + u across + 2000), extra.w the height on the card, -0.05 to 3.35 m.
    // Empty for a route shorter than 100 m.
    static MaizeCardMesh cards(const route::Route &route, const Ground &ground);

    static constexpr float kRows[3] = {5.2f, 5.85f, 6.5f}; // metres out from the route
    static constexpr float kFront = 4.85f, kPlantWidth = 1.25f;
};

} // namespace vw::stubs
