#include "signs/VillageSignBuild.h"

#include <utility>

#include "signs/SignPlate.h"

namespace vw::terrain::village_signs {

Placed locate(const route::Route &route, const scenery::Scenery &scenery, const SpotSearch &search) {
    const scenery::Point off = scenery.offset();
    return place(plan(route, scenery.data(), {off[0], off[1]}), search);
}

void draw(const Placed &placed, std::vector<mesh::Vertex> &vertices, std::vector<mesh::Chunk> &chunks) {
    for (const PlacedPost &post : placed.posts) {
        const size_t first = vertices.size();
        sign_plate::Letters letters;
        sign_plate::draw(post, vertices, &letters);
        chunks.push_back(mesh::chunkOf(vertices, first, vertices.size()));
        // The letters and their plain level, each its own chunk; both cover the same lines, so their
        // boxes, which the switch between them measures, are the same.
        for (auto [list, detail] : {std::pair {&letters.shapes, mesh::kFineDetail}, std::pair {&letters.plain, mesh::kPlainDetail}}) {
            if (list->empty()) continue;
            const size_t at = vertices.size();
            vertices.insert(vertices.end(), list->begin(), list->end());
            chunks.push_back(mesh::chunkOf(vertices, at, vertices.size()));
            chunks.back().detail = detail;
        }
    }
}

} // namespace vw::terrain::village_signs
