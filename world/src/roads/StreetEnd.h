#pragma once
// How one end of a planned village street meets the road line it runs into: the mouth point
// where its own ribbon stops and the two kerb fillets of the flared junction.
#include <optional>

#include "roads/Island.h"
#include "terrain/base/RoadLines.h"

namespace vw::roads::street_roads {

using terrain::road_lines::Plan;

struct Corner {
    Plan centre;        // of the kerb fillet's circle
    Plan streetTangent; // on the street's side line
    Plan roadTangent;   // on the road edge
};

struct StreetEnd {
    terrain::road_lines::RoadHit hit;
    std::optional<Island> island; // the splitter island on this arm of a ring
    Plan normal;                  // across the road line, toward the street
    Plan mouth;                   // where the street's own ribbon ends
    Plan approach;                // from the street into the road
    Corner cornerA;               // on the side (−approach.z, approach.x)
    Corner cornerB;               // on the other side
};

// The extra half width a splitter island asks of a street at p; 0 beyond the island's tip.
float flare(const Island &island, Plan p);

} // namespace vw::roads::street_roads
