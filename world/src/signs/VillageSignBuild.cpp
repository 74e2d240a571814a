#include "signs/VillageSignBuild.h"

#include "signs/SignPlate.h"

namespace vw::terrain::village_signs {

Placed build(const route::Route &route, const scenery::Scenery &scenery, const SpotSearch &search,
             std::vector<mesh::Vertex> &vertices, std::vector<mesh::Chunk> &chunks) {
    const scenery::Point off = scenery.offset();
    Placed placed = place(plan(route, scenery.data(), {off[0], off[1]}), search);
    for (const PlacedPost &post : placed.posts) {
        const size_t first = vertices.size();
        sign_plate::draw(post, vertices);
        chunks.push_back(mesh::chunkOf(vertices, first, vertices.size()));
    }
    return placed;
}

} // namespace vw::terrain::village_signs
