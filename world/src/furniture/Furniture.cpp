#include "furniture/Furniture.h"

#include "furniture/Barriers.h"
#include "furniture/FinishArch.h"
#include "roadside/Furnish.h"
#include "signs/VillageSignBuild.h"

namespace vw::terrain::assembly {
namespace {

void markRange(keepout::KeepOut &k, const std::vector<mesh::Vertex> &vertices, size_t first, const grid::Grid &grid,
               bool onGround) {
    if (first >= vertices.size()) return;
    if (first == 0) return k.mark(vertices, grid, onGround);
    const std::vector<mesh::Vertex> part(vertices.begin() + std::ptrdiff_t(first), vertices.end());
    k.mark(part, grid, onGround);
}

} // namespace

std::vector<CourseArch> courseArches(const route::Route &route) {
    std::vector<CourseArch> list;
    if (route.climbs.empty()) return list;
    list.push_back({route.atHost(route.toHost(route.climbs.back().end) - 1000.0), true});
    for (const route::Span &c : route.climbs) list.push_back({c.end, false});
    return list;
}

Furniture furniture(const route::Route &route, const grid::Grid &grid, const Inputs &inputs) {
    Furniture f;
    if (!inputs.scenery || route.points.size() < 2) return f;

    // The roadside furniture first: delineators, lamps, poles and give-way signs, asking the
    // roadside site for room and keeping clear of the place-name signs, whose posts take their
    // spots first and whose plates follow from `signs` on.
    const roadside::Site site(*inputs.scenery, grid);
    const village_signs::Placed placedSigns = village_signs::locate(
        route, *inputs.scenery, [&](float at, float side, float halfWidth) -> std::optional<village_signs::SignSpot> {
            const auto spot = site.signSpot(route, at, side, halfWidth);
            if (!spot) return std::nullopt;
            return village_signs::SignSpot {spot->position, spot->direction, spot->along, spot->y};
        });
    {
        std::vector<roadside::PlacedSign> villageSigns;
        villageSigns.reserve(placedSigns.posts.size());
        for (const village_signs::PlacedPost &p : placedSigns.posts) villageSigns.push_back({p.position, p.facing, p.halfWidth});
        std::vector<float> arches {0};
        for (const CourseArch &a : courseArches(route)) arches.push_back(a.distance);
        f.roadsideSigns = roadside::furnish(route, site, {inputs.look, (inputs.dark & 1) != 0, inputs.dense != 0, arches},
                                            villageSigns, {f.vertices, f.chunks, f.glows});
    }
    const size_t signs = f.vertices.size();
    village_signs::draw(placedSigns, f.vertices, f.chunks);
    markRange(f.keepOut, f.vertices, 0, grid, true);
    markRange(f.keepOut, f.vertices, signs, grid, false);
    markRange(f.courseKeepOut, f.vertices, signs, grid, false);
    f.roadsideEnd = f.vertices.size();

    const std::vector<scenery::Ring> rings = inputs.scenery->rings();
    barriers::barrier(route, rings, barriers::metalOf(inputs.look.color(look::Key::curb_stone).lin()), grid, f.vertices,
                      f.chunks);
    f.archStart = f.vertices.size();

    const Vec3 sun = inputs.look.sunDirection();
    const bool dark = inputs.dark & 1;
    finish_arch::arch(route, 0, finish_arch::startArch(), grid, sun, dark, f.vertices, f.chunks);
    f.archEnd = f.vertices.size();

    for (const CourseArch &a : courseArches(route))
        finish_arch::arch(route, a.distance, a.flammeRouge ? finish_arch::flammeRouge() : finish_arch::climbArch(), grid, sun,
                          dark, f.vertices, f.chunks);

    markRange(f.keepOut, f.vertices, f.roadsideEnd, grid, false);
    markRange(f.courseKeepOut, f.vertices, f.roadsideEnd, grid, false);
    return f;
}

void mergeFurniture(Furniture &&furniture, std::vector<mesh::Vertex> &vertices, std::vector<mesh::Chunk> &chunks,
                    std::vector<mesh::Glow> &glows, std::vector<clearance::Source> &sources) {
    Furniture f = std::move(furniture);
    const size_t b = vertices.size();
    sources.push_back({uint32_t(b), 9});
    sources.push_back({uint32_t(b + f.roadsideEnd), 10});
    sources.push_back({uint32_t(b + f.archStart), 11});
    sources.push_back({uint32_t(b + f.archEnd), 12});
    vertices.insert(vertices.end(), f.vertices.begin(), f.vertices.end());
    for (mesh::Chunk c : f.chunks) {
        c.firstVertex += uint32_t(b);
        chunks.push_back(c);
    }
    glows.insert(glows.end(), f.glows.begin(), f.glows.end());
}

} // namespace vw::terrain::assembly
