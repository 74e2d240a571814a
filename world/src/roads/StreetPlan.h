#pragma once
// Village streets planned before any mesh: cleaned and resampled, cut where they run on the road,
// their ends fitted to the road they meet, each piece given its height profile. Planning is a pure
// function of the street and the built ground, so streets go to the build workers in any order
// and come back in street order.
#include <array>
#include <optional>
#include <vector>

#include "course/Scenery.h"
#include "roads/Ground.h"
#include "roads/StreetEnd.h"
#include "roads/StreetProfile.h"

namespace vw::roads::street_roads {

struct Piece {
    std::vector<Plan> points; // at least two
    std::vector<float> halfWidths;
    street_profile::Profile profile;
    std::array<std::optional<StreetEnd>, 2> ends; // start, end
};

// The runs of a street (scenery points moved by the offset): softened, 2 m apart, cut within
// 7.3 m of a road line, without short runs and runs that only double the route.
std::vector<std::vector<Plan>> pieces(const scenery::Points &points, const Ground &ground, Plan offset);
// The start and end of a run where they head into a road; shortens and bends the run to them.
std::array<std::optional<StreetEnd>, 2> ends(std::vector<Plan> &run, const Ground &ground, float half);
// The pieces of one street; none for a gravel track, footpath or ring street.
std::vector<Piece> planStreet(const scenery::Street &street, Plan offset, const Ground &ground);
// Every street's pieces, in street order, planned on up to `processors` build workers.
std::vector<std::vector<Piece>> plan(const std::vector<scenery::Street> &streets, Plan offset, const Ground &ground,
                                     unsigned processors);

} // namespace vw::roads::street_roads
