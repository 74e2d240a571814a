#include "signs/VillageSignBuild.h"

#include "signs/SignPlate.h"

namespace vw::terrain::village_signs {

Placed locate(const route::Route &route, const scenery::Scenery &scenery, const SpotSearch &search) {
    const scenery::Point off = scenery.offset();
    return place(plan(route, scenery.data(), {off[0], off[1]}), search);
}

void draw(const Placed &placed, std::vector<mesh::Vertex> &vertices, std::vector<mesh::Chunk> &chunks) {
    for (const PlacedPost &post : placed.posts) {
        const size_t first = vertices.size();
        sign_plate::draw(post, vertices);
        chunks.push_back(mesh::chunkOf(vertices, first, vertices.size()));
    }
}

} // namespace vw::terrain::village_signs
