#include "furniture/Furniture.h"

#include <algorithm>
#include <span>

#include "core/base/PageVector.h"
#include "furniture/Barriers.h"
#include "furniture/FinishArch.h"
#include "roadside/Furnish.h"
#include "signs/VillageSignBuild.h"
#include "terrain/base/ParallelMap.h"

namespace vw::terrain::assembly {
namespace {

void markRange(keepout::KeepOut &k, const std::vector<mesh::Vertex> &vertices, size_t first, size_t end,
               const grid::Grid &grid, bool onGround) {
    end = std::min(end, vertices.size());
    if (first >= end) return;
    k.mark(std::span<const mesh::Vertex>(vertices).subspan(first, end - first), grid, onGround);
}

// One piece of the furniture built on its own lists, its chunks starting relative to them.
struct Piece {
    std::vector<mesh::Vertex> vertices;
    std::vector<mesh::Chunk> chunks;
    std::vector<mesh::Glow> glows;
    size_t signs = 0; // the roadside piece: where the village signs begin
    std::vector<village_signs::Sign> roadsideSigns;
};

void append(Piece &&piece, Furniture &f) {
    const uint32_t b = uint32_t(f.vertices.size());
    f.vertices.insert(f.vertices.end(), piece.vertices.begin(), piece.vertices.end());
    for (mesh::Chunk c : piece.chunks) {
        c.firstVertex += b;
        f.chunks.push_back(c);
    }
    f.glows.insert(f.glows.end(), piece.glows.begin(), piece.glows.end());
    piece = {};
}

} // namespace

std::vector<CourseArch> courseArches(const route::Route &route) {
    std::vector<CourseArch> list;
    if (route.climbs.empty()) return list;
    list.push_back({route.atHost(route.toHost(route.climbs.back().end) - 1000.0), true});
    for (const route::Span &c : route.climbs) list.push_back({c.end, false});
    return list;
}

Furniture furniture(const route::Route &route, const grid::Grid &grid, const Inputs &inputs, unsigned processors) {
    Furniture f;
    if (!inputs.scenery || route.points.size() < 2) return f;
    const std::vector<CourseArch> arches = courseArches(route);
    const Vec3 sun = inputs.look.sunDirection();
    const bool dark = inputs.dark & 1;

    // The pieces read only the route, the grid and the inputs, so they are built side by side on
    // the workers and appended in their order: the roadside furniture with the village signs,
    // the barriers, the start arch, then every climb-top arch and the flamme rouge.
    std::vector<size_t> jobs(3 + arches.size());
    for (size_t i = 0; i < jobs.size(); ++i) jobs[i] = i;
    std::vector<Piece> pieces = parallel::map(
        jobs, [&](size_t job) {
            Piece p;
            if (job == 0) {
                // Delineators, lamps, poles and give-way signs, asking the roadside site for room and
                // keeping clear of the place-name signs, whose posts take their spots first and
                // whose plates follow from `signs` on.
                const roadside::Site site(*inputs.scenery, grid);
                const village_signs::Placed placedSigns = village_signs::locate(
                    route, *inputs.scenery, [&](float at, float side, float halfWidth) -> std::optional<village_signs::SignSpot> {
                        const auto spot = site.signSpot(route, at, side, halfWidth);
                        if (!spot) return std::nullopt;
                        return village_signs::SignSpot {spot->position, spot->direction, spot->along, spot->y};
                    });
                std::vector<roadside::PlacedSign> villageSigns;
                villageSigns.reserve(placedSigns.posts.size());
                for (const village_signs::PlacedPost &post : placedSigns.posts)
                    villageSigns.push_back({post.position, post.facing, post.halfWidth});
                std::vector<float> stops {0};
                for (const CourseArch &a : arches) stops.push_back(a.distance);
                const std::vector<roadside::PlacedSign> giveWay = roadside::furnish(
                    route, site, {inputs.look, dark, inputs.dense != 0, stops}, villageSigns, {p.vertices, p.chunks, p.glows});
                // One record per plate: the village signs', then a give-way sign's, which has no
                // text and stands at no route distance or side.
                p.roadsideSigns = placedSigns.signs;
                for (const roadside::PlacedSign &g : giveWay)
                    p.roadsideSigns.push_back(
                        {{}, {g.position.x, g.position.z}, g.facing, 0, 0, g.halfWidth, village_signs::SignKind::giveWay});
                p.signs = p.vertices.size();
                village_signs::draw(placedSigns, p.vertices, p.chunks);
            } else if (job == 1) {
                const std::vector<scenery::Ring> rings = inputs.scenery->rings();
                barriers::barrier(route, rings, barriers::metalOf(inputs.look.color(look::Key::curb_stone).lin()), grid,
                                  p.vertices, p.chunks);
            } else if (job == 2) {
                finish_arch::arch(route, 0, finish_arch::startArch(), grid, sun, dark, p.vertices, p.chunks);
            } else {
                const CourseArch &a = arches[job - 3];
                finish_arch::arch(route, a.distance, a.flammeRouge ? finish_arch::flammeRouge() : finish_arch::climbArch(), grid,
                                  sun, dark, p.vertices, p.chunks);
            }
            return p;
        },
        processors);
    size_t total = 0;
    for (const Piece &p : pieces) total += p.vertices.size();
    f.vertices.reserve(total);
    f.roadsideSigns = std::move(pieces[0].roadsideSigns);
    const size_t signs = pieces[0].signs;
    append(std::move(pieces[0]), f);
    f.roadsideEnd = f.vertices.size();
    append(std::move(pieces[1]), f);
    f.archStart = f.vertices.size();
    append(std::move(pieces[2]), f);
    f.archEnd = f.vertices.size();
    for (size_t i = 3; i < pieces.size(); ++i) append(std::move(pieces[i]), f);

    // The two keep-out grids, each marked in the same order as ever, side by side.
    parallel::map(
        std::vector<int> {0, 1}, [&](int grid_) {
            const size_t end = f.vertices.size();
            if (grid_ == 0) {
                markRange(f.keepOut, f.vertices, 0, f.roadsideEnd, grid, true);
                markRange(f.keepOut, f.vertices, signs, f.roadsideEnd, grid, false);
                markRange(f.keepOut, f.vertices, f.roadsideEnd, end, grid, false);
            } else {
                markRange(f.courseKeepOut, f.vertices, signs, f.roadsideEnd, grid, false);
                markRange(f.courseKeepOut, f.vertices, f.roadsideEnd, end, grid, false);
            }
            return 0;
        },
        processors);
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
    // Freed as it joins, so that the two never stand whole side by side.
    appendReleasing(vertices, f.vertices);
    for (mesh::Chunk c : f.chunks) {
        c.firstVertex += uint32_t(b);
        chunks.push_back(c);
    }
    glows.insert(glows.end(), f.glows.begin(), f.glows.end());
}

} // namespace vw::terrain::assembly
