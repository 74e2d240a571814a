#pragma once
// The one table from a land-cover class to its ground colour, shared by everything that paints
// real ground: the near tiles, the cover map and the far land.
#include <array>
#include <cstdint>

#include "core/base/Look.h"
#include "core/base/Math.h"

namespace vw::terrain::real {

// The look's ground colours made linear once, for callers that colour many points.
class ClassColors {
public:
    explicit ClassColors(const look::Look &look);
    // Linear RGB of class `cls` (anything above 17 counts as 0) over the place's meadow colour
    // `base`, with its noise value `v` in [0, 1).
    Vec3 at(uint8_t cls, Vec3 base, float v) const;
    // Whether class `cls`'s colour is the look's own, whatever the base and noise.
    static bool fixed(uint8_t cls) { return cls <= 17 && cls != 0 && cls != 1 && cls != 2 && cls != 6 && cls != 9; }

private:
    std::array<Vec3, 18> fixed_ {};
};

Vec3 classColor(uint8_t cls, Vec3 base, const look::Look &look, float v);

} // namespace vw::terrain::real
