#pragma once
// The sun shadows baked into the ground cover: the shadow casters (scenery buildings and trees,
// walls and hedges as uprights, any other outline as a footprint), the convex hull each outline
// is made from, and the stamping into the cover map's shadow factors (1 lit). Stamping only ever
// darkens a texel, so the order of the casters does not matter.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "buildings/ShadowUpright.h"
#include "core/base/Look.h"
#include "course/Scenery.h"
#include "terrain/CoverPages.h"
#include "terrain/base/Grid.h"

namespace vw::terrain::ground_shadows {

using Point = std::array<float, 2>; // world x, z

// Any other caster: its outline on the ground, raised `height` metres (0 for a shadow already laid
// on the ground), and how dark its shadow is. The hull of the outline and of the outline swept
// away from the sun over its height is stamped.
struct Footprint {
    std::vector<Point> outline;
    float height = 0;
    float darkness = 0;
    // A box (x0, z0, x1, z1) whose texels are searched beside the hull's own, when `boxed`: a
    // run's soft edge is sought a little beyond its ends, where a thin run's sharp shadow corner
    // reaches past the hull's box.
    std::array<float, 4> box {0, 0, 0, 0};
    bool boxed = false;
};

// The sun as the shadows see it: the offset of a shadow per metre of height.
struct Sun {
    float sinE = 0;
    Point perMetre {0, 0}; // −(sin A, cos A) cos E / sin E
    Point toward {1, 0};   // unit horizontal direction to the sun
    static Sun of(const look::Look &look);
    // Whether the sun is high enough for shadows at all.
    bool casts() const { return sinE > 0.02f; }
    // The shadow offset of a point `h` metres up, at most 60 m long.
    Point offset(float h) const;
};

// The convex hull, counter-clockwise in (x, z), without repeating its first point; collinear and
// duplicate points dropped. 0 or 1 point give none, 2 give both.
std::vector<Point> hull(std::vector<Point> points);

// Darkens the texels of the range [columns) × [rows) by the soft outline of `hull` (at least 3
// points): 1 − darkness inside, a 0.9 m soft edge centred on the outline.
void stampPolygon(const ground_map::Pages &pages, std::span<float> shadow, const std::vector<Point> &hull,
                  float darkness, std::array<int64_t, 2> columns, std::array<int64_t, 2> rows);

// An upright as a footprint: its run widened to a rectangle by its half width, its texels sought
// over its run's box grown by the half width and 0.9 m as well.
Footprint footprintOf(const Upright &u);

struct Casters {
    const scenery::Scenery *scenery = nullptr; // its buildings and trees
    uint32_t seed = 7;
    bool dense = false;
    std::span<const Footprint> footprints;
};

// Stamps every caster into `shadow` (one factor per stored texel) under the look's sun.
void stamp(const ground_map::Pages &pages, std::span<float> shadow, const grid::Grid &grid, const look::Look &look,
           const Casters &casters);

} // namespace vw::terrain::ground_shadows
