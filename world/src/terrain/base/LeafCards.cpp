#include "terrain/base/LeafCards.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vw::mesh {
namespace {

bool isCard(const Vertex &v) { return std::round(v.extra.x) == 15; }

} // namespace

LeafMesh takeLeafCards(std::vector<Vertex> &vertices, std::vector<Chunk> &chunks) {
    LeafMesh leaves;
    const size_t triangles = vertices.size() / 3;
    size_t cards = 0;
    for (size_t t = 0; t < triangles; ++t) cards += isCard(vertices[3 * t]) ? 1 : 0;
    if (cards == 0) return leaves;
    // Sized once: grown triangle by triangle, each move held the old room and the new.
    leaves.vertices.reserve(3 * cards);
    leaves.indices.reserve(3 * cards);
    // kept[t]: the vertices kept before triangle t, so every chunk finds its new place.
    std::vector<uint32_t> kept(triangles + 1);
    size_t at = 0;
    for (size_t t = 0; t < triangles; ++t) {
        kept[t] = uint32_t(at);
        if (isCard(vertices[3 * t])) {
            for (size_t k = 0; k < 3; ++k) {
                leaves.indices.push_back(uint32_t(leaves.vertices.size()));
                leaves.vertices.push_back(vertices[3 * t + k]);
            }
        } else {
            for (size_t k = 0; k < 3; ++k) vertices[at++] = vertices[3 * t + k];
        }
    }
    kept[triangles] = uint32_t(at);
    // A trailing part-triangle stays where it was, after the kept ones.
    for (size_t i = 3 * triangles; i < vertices.size(); ++i) vertices[at++] = vertices[i];
    vertices.resize(at);
    auto placed = [&](size_t index) {
        const size_t t = std::min(index / 3, triangles);
        return size_t(kept[t]) + (index / 3 >= triangles ? index - 3 * triangles : 0);
    };
    std::vector<Chunk> out;
    out.reserve(chunks.size());
    for (Chunk c : chunks) {
        const size_t first = placed(c.firstVertex), end = placed(size_t(c.firstVertex) + c.vertexCount);
        if (end <= first) continue;
        c.firstVertex = uint32_t(first);
        c.vertexCount = uint32_t(end - first);
        out.push_back(c);
    }
    chunks = std::move(out);
    return leaves;
}

} // namespace vw::mesh
