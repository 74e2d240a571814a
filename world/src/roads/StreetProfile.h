#pragma once
// The height profile of one planned street piece: centre heights and cross slopes that follow
// the ground in the open and blend into the road's height where the street joins it.
#include <array>
#include <optional>
#include <vector>

#include "roads/Ground.h"
#include "roads/StreetEnd.h"

namespace vw::roads::street_profile {

using terrain::road_lines::Plan;

// What a profile needs of a street end, with the road's grade and the edge crossing.
struct Junction {
    terrain::road_lines::RoadHit hit;
    float grad = 0; // road height change per metre along hit.dir
    Plan edgePoint; // where the street's centre line crosses the road edge
    Plan inward;    // from the road into the street
    float gap = 0;  // edgePoint to the mouth
};

Junction junctionOf(const street_roads::StreetEnd &end, const terrain::road_lines::RoadLines &lines);

// Missing values take the nearest present one by position (the earlier on a tie); none at all
// gives 0 everywhere.
std::vector<float> fill(const std::vector<float> &positions, const std::vector<std::optional<float>> &values);
// The moving mean over ±4 m of position (positions never decrease), summed in double.
std::vector<float> smooth(const std::vector<float> &positions, const std::vector<float> &values);

struct Profile {
    std::vector<float> along, heights, slopes;              // per sample
    std::vector<std::optional<std::array<float, 3>>> sides; // per run point: left, centre, right
    std::vector<bool> nearJunction;                         // per run point
    std::array<std::optional<Junction>, 2> junctions;       // start, end

    // The profile of a run after its ends were fitted, with its half widths and its ends.
    static Profile make(const std::vector<Plan> &run, const std::vector<float> &halfWidths,
                        const std::array<std::optional<street_roads::StreetEnd>, 2> &ends, const Ground &ground);
};

} // namespace vw::roads::street_profile
