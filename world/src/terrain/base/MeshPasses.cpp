/*
 * Readies chunks for splitInto, which packs output 0 into the front of its own input and so must
 * not write past what it has read.
 */
#include "terrain/base/MeshPasses.h"

#include <algorithm>

namespace vw::mesh::detail {

Chunk boundsOf(const std::vector<Vertex> &vertices, size_t first, size_t end, uint32_t level) {
    Chunk c = chunkOf(vertices, first, end);
    c.detail = level;
    return c;
}

void inOrder(std::vector<Vertex> &vertices, std::vector<Chunk> &chunks) {
    bool ordered = true;
    // Gaps between chunks pass; starts of 12, 0 and 6 with six vertices each fail at once, as 18 >
    // 0.
    for (size_t i = 0; i + 1 < chunks.size() && ordered; ++i)
        ordered = uint32_t(chunks[i].firstVertex + chunks[i].vertexCount) <= chunks[i + 1].firstVertex;
    if (ordered) return;
    std::vector<Vertex> laid;
    std::vector<Chunk> again;
    again.reserve(chunks.size());
    for (Chunk c : chunks) {
        const size_t first = std::min<size_t>(c.firstVertex, vertices.size());
        const size_t end = std::min<size_t>(size_t(c.firstVertex) + c.vertexCount, vertices.size());
        c.firstVertex = uint32_t(laid.size());
        // Copied, not moved: overlapping chunks may share these vertices.
        laid.insert(laid.end(), vertices.begin() + long(first), vertices.begin() + long(end));
        again.push_back(c);
    }
    vertices = std::move(laid);
    chunks = std::move(again);
}

} // namespace vw::mesh::detail
