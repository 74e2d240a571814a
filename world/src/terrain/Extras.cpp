#include "terrain/Extras.h"

#include <algorithm>
#include <utility>

#include "core/base/PageVector.h"
#include "fields/MaizeStand.h"
#include "terrain/SceneryRoads.h"
#include "terrain/base/MeshPasses.h"
#include "terrain/base/ParallelMap.h"

namespace vw::terrain::assembly {
namespace {

constexpr uint8_t kStreetsKind = 15; // the source kind of the side streets

constexpr uint8_t kMaizeClass = 13;

// A job's vertices at the end of the shared list, as one chunk when there are any.
void mergeJob(std::vector<mesh::Vertex> &&job, bool nearOnly, ExtrasOut &out) {
    if (job.empty()) return;
    const size_t b = out.vertices.size();
    // Freed as it joins: the jobs together are the size of the maize.
    appendReleasing(out.vertices, job);
    out.chunks.push_back(mesh::chunkOf(out.vertices, b, out.vertices.size()));
    if (nearOnly) out.chunks.back().detail = mesh::kNearDetail;
}

// What a stage built on its own lists, appended with its chunks and sources moved along.
struct Built {
    std::vector<mesh::Vertex> vertices;
    std::vector<mesh::Chunk> chunks;
    std::vector<clearance::Source> sources;
};

void append(Built &&built, ExtrasOut &out) {
    const uint32_t b = uint32_t(out.vertices.size());
    appendReleasing(out.vertices, built.vertices);
    for (mesh::Chunk c : built.chunks) {
        c.firstVertex += b;
        out.chunks.push_back(c);
    }
    for (clearance::Source s : built.sources) out.sources.push_back({s.firstVertex + b, s.kind});
    built = {};
}

// The leaf cards of the chunks from `firstChunk` on (a hedge by a street, the plants of a verge)
// into chunks of their own, drawn near only beside the rest, which shows at any distance: the leaf
// pass costs a CPU device most of a frame's time, and from afar a card spans a pixel or two.
void leafCardsNearOnly(size_t firstChunk, ExtrasOut &out) {
    const size_t end = out.chunks.size();
    for (size_t i = firstChunk; i < end; ++i) {
        const mesh::Chunk c = out.chunks[i];
        if (c.detail != mesh::kAnyDistance) continue;
        const auto first = out.vertices.begin() + long(c.firstVertex), last = first + long(c.vertexCount);
        std::vector<mesh::Vertex> cards, rest;
        for (auto t = first; t + 3 <= last; t += 3) {
            std::vector<mesh::Vertex> &to = mesh::passOf(*t) == 1 ? cards : rest;
            to.insert(to.end(), t, t + 3);
        }
        if (cards.empty()) continue;
        std::copy(cards.begin(), cards.end(), first);
        std::copy(rest.begin(), rest.end(), first + long(cards.size()));
        const size_t at = c.firstVertex, split = at + cards.size();
        out.chunks[i] = mesh::chunkOf(out.vertices, at, split);
        out.chunks[i].detail = mesh::kNearDetail;
        out.chunks[i].oneWay = c.oneWay;
        if (rest.empty()) continue;
        out.chunks.push_back(mesh::chunkOf(out.vertices, split, split + rest.size()));
        out.chunks.back().oneWay = c.oneWay;
    }
    // In vertex order again, as the chunks were.
    std::stable_sort(out.chunks.begin() + long(firstChunk), out.chunks.end(),
                     [](const mesh::Chunk &a, const mesh::Chunk &b) { return a.firstVertex < b.firstVertex; });
}

} // namespace

void extras(const route::Route &route, const grid::Grid &grid, const Inputs &inputs, const real::Placed *placed,
            Furniture &&furniture, const ExtraBuilders &builders, const scenery_roads::Plans &roads,
            unsigned processors, bool nearOnly, ExtrasOut out) {
    Furniture f = std::move(furniture);
    if (!inputs.scenery) {
        if (out.first) out.first(0);
        return;
    }
    const scenery::Scenery &scenery = *inputs.scenery;

    std::vector<const scenery::Field *> fields;
    for (const scenery::Field &field : scenery.data().fields)
        if (field.coverClass == kMaizeClass) fields.push_back(&field);
    const maize::Settings settings {inputs.look, inputs.seed, inputs.dense != 0};
    // Every extra reads only the grid and the inputs, never the list it is appended to, so each is
    // built on its own first: the shared list then grows once to its full size, instead of copying
    // its millions of vertices each time it runs out of room. The maize fields, the walls with
    // the enclosures, and the streets are built side by side, each group in its own order.
    std::vector<std::vector<mesh::Vertex>> maize;
    Built walls;
    const bool withWalls = inputs.dense && placed;
    std::vector<std::vector<mesh::Vertex>> enclosed;
    Built streets;
    parallel::map(
        std::vector<int> {0, 1, 2}, [&](int group) {
            if (group == 0) {
                maize = parallel::map(
                    fields, [&](const scenery::Field *field) {
                        std::vector<mesh::Vertex> v;
                        maize::stand(scenery, *field, grid, settings, v);
                        return v;
                    },
                    processors);
            } else if (group == 1) {
                if (withWalls && builders.forestWalls) builders.forestWalls(route, grid, inputs, *placed, walls.vertices, walls.chunks);
                if (builders.enclosures) {
                    const bool dense = inputs.dense != 0;
                    const EnclosureJob job {grid, inputs, f.courseKeepOut, dense ? 2.0f : 1.0f, dense ? 30.0f : 90.0f, processors};
                    enclosed = builders.enclosures(job);
                }
            } else {
                scenery_roads::build(route, grid, inputs.look, inputs.scenery, roads, inputs.dense != 0,
                                     {streets.vertices, streets.chunks, streets.sources});
            }
            return 0;
        },
        processors);
    size_t extra = walls.vertices.size() + f.vertices.size() + streets.vertices.size();
    for (const auto &list : maize) extra += list.size();
    for (const auto &list : enclosed) extra += list.size();
    if (out.first) out.first(extra);
    out.vertices.reserve(out.vertices.size() + extra);

    // Maize fields, one per worker, merged in field order.
    out.sources.push_back({uint32_t(out.vertices.size()), 6});
    for (auto &job : maize) mergeJob(std::move(job), nearOnly, out);
    maize = {};
    // The fields' lists (on the heap when small), freed as they joined, go back to the system
    // before the next stage's join: the list has grown by what they held.
    PageAllocator::trimHeap();

    // Forest walls, only in a dense scene with its placement index.
    if (withWalls) {
        out.sources.push_back({uint32_t(out.vertices.size()), 7});
        append(std::move(walls), out);
    }

    // Enclosures, in scenery order.
    out.sources.push_back({uint32_t(out.vertices.size()), 8});
    for (auto &list : enclosed) mergeJob(std::move(list), nearOnly, out);
    enclosed = {};
    PageAllocator::trimHeap();

    // The course furniture, its sections as kinds 9 to 12: the poles, barriers, arches and signs
    // show wherever the eye can see them, which on a CPU device (`nearOnly`) is wherever they
    // stand at least a pixel tall (a start arch is some 30,000 triangles, the barriers along a
    // straight more, and beyond that a few pixels' dust). The wires keep about a drawn pixel at
    // any scale, and the signs' letters give way to plain boxes far off.
    const size_t furnitureChunk = out.chunks.size();
    mergeFurniture(std::move(f), out.vertices, out.chunks, out.glows, out.sources);
    if (nearOnly) {
        leafCardsNearOnly(furnitureChunk, out);
        for (size_t i = furnitureChunk; i < out.chunks.size(); ++i)
            if (out.chunks[i].detail == mesh::kAnyDistance) out.chunks[i].detail = mesh::kPixelTall;
    }

    // Roundabouts, splitter islands and side streets, the field paths and tracks among them: flat
    // ribbons of a few vertices a metre, which show from afar between the houses' far forms.
    const size_t roadsChunk = out.chunks.size();
    append(std::move(streets), out);
    if (!nearOnly) return;
    size_t streetChunk = out.chunks.size();
    for (const clearance::Source &s : out.sources)
        if (s.kind == kStreetsKind)
            for (size_t i = roadsChunk; i < out.chunks.size() && streetChunk == out.chunks.size(); ++i)
                if (out.chunks[i].firstVertex >= s.firstVertex) streetChunk = i;
    leafCardsNearOnly(streetChunk, out);
}

} // namespace vw::terrain::assembly
