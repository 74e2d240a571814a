#pragma once
// Small courses for the roadside tests: flat stored ground, a straight route along x at z = 0
// and a scenery placed on it whose buildings, streets, walls and land cover each test adds.
#include <memory>
#include <optional>

#include "course/Scenery.h"
#include "roads/TestGround.h"
#include "roadside/Site.h"

namespace vw::terrain::roadside::test_site {

struct TestSite {
    std::unique_ptr<roads::test_ground::TestGround> ground;
    scenery::SceneryData data;
    std::optional<scenery::Scenery> placed;
    std::optional<Site> site;

    // Ground at height `y` over x −300..564, z −216..216; land cover in 2 m cells over it, all 0.
    explicit TestSite(float y = 0)
        : ground(roads::test_ground::TestGround::plane(4, 2, -300, -216, [y](float, float) { return y; })) {
        data.origin = {-300, -216};
        data.cell = 2;
        data.columns = 432, data.rows = 216, data.tile = 432;
        data.tiles[{0, 0}] = 0;
        data.cover.assign(size_t(432) * 432, 0);
        data.heights.assign(data.cover.size(), 0);
    }

    // Land class `c` over the world box [x0, x1] × [z0, z1].
    void cover(float x0, float z0, float x1, float z1, uint8_t c) {
        for (uint32_t r = 0; r < data.rows; ++r)
            for (uint32_t k = 0; k < data.columns; ++k) {
                const float x = data.origin[0] + data.cell * (float(k) + 0.5f), z = data.origin[1] + data.cell * (float(r) + 0.5f);
                if (x >= x0 && x <= x1 && z >= z0 && z <= z1) data.cover[*data.slot(k, r)] = c;
            }
    }
    // A square house of half side `half` at (x, z), scenery coordinates.
    void house(float x, float z, float half) {
        scenery::Building b;
        b.centre = {x, z};
        b.halfLength = b.halfWidth = half;
        b.footprint = {{x - half, z - half}, {x + half, z - half}, {x + half, z + half}, {x - half, z + half}};
        data.buildings.push_back(b);
    }
    void street(scenery::Points points, float width, uint8_t kind = 0, bool ring = false) {
        scenery::Street s;
        s.points = std::move(points);
        s.width = width;
        s.kind = kind;
        s.ring = ring;
        data.streets.push_back(s);
    }

    // Places the scenery `shift` metres east of its own frame, lays the route from x0 to x1 with
    // the scenery's rings in the road lines, and builds the site.
    Site &build(float x0 = -200, float x1 = 400, float shift = 0) {
        data.anchor[0] = 46, data.anchor[1] = 14;
        const double east = shift / (6371008.8 * std::cos(46 * 3.14159265358979 / 180) * 3.14159265358979 / 180);
        placed.emplace(data, 46, 14 - east);
        ground->rings.clear();
        for (const scenery::Ring &r : placed->rings()) ground->rings.push_back({r.centre[0], r.centre[1], r.radius});
        ground->straightRoute(x0, x1, 0, ground->grid.vertices.empty() ? 0 : ground->grid.vertices[0].y);
        ground->route.grades.assign(ground->route.points.size(), 0);
        ground->grid.roadLines = ground->lines;
        site.emplace(*placed, ground->grid);
        return *site;
    }
};

} // namespace vw::terrain::roadside::test_site
