#pragma once
// The nearest road line to a ground point, as the house builders ask for it: every line kind,
// only the lines of the point's 24 m cell, nothing beyond 24 m.
#include <optional>

namespace vw::terrain::houses {

struct RoadPoint {
    float x = 0, z = 0; // the nearest point on a road line
    float distance = 0; // from the asked point, at most 24
};

class RoadNear {
public:
    virtual ~RoadNear() = default;
    virtual std::optional<RoadPoint> nearest(float x, float z) const = 0;
};

} // namespace vw::terrain::houses
