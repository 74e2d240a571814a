#pragma once
// The static mesh sorted into the four render passes: the world, the swaying leaves, the maize
// cards and the maize field tops. Output 0 reuses the input storage, so the largest pass is never
// copied.
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "terrain/base/Mesh.h"

namespace vw::mesh {

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<Chunk> chunks;
};

// The pass of a triangle by its first vertex: 1 leaves, twigs, grass and swaying faces; 2 maize
// cards; 3 maize field tops; 0 everything else.
inline uint32_t passOf(const Vertex &v) {
    const float m = std::round(v.extra.x), w = v.extra.w;
    if (m == 13 || m == 14 || m == 15 || ((m == 0 || m == 3 || m == 5) && w > 1.5f)) return 1;
    if (m == 16) return 2;
    if (m == 17) return 3;
    return 0;
}

namespace detail {
// Chunks that overlap the next one are laid out again, each range copied in chunk order.
void inOrder(std::vector<Vertex> &vertices, std::vector<Chunk> &chunks);
Chunk boundsOf(const std::vector<Vertex> &vertices, size_t first, size_t end, uint32_t level);
} // namespace detail

// Splits a mesh by select(first vertex of each triangle) < N; each input chunk yields at most one
// chunk per output, in input order, with bounds recomputed. Vertices outside every chunk go.
template <size_t N, class Select>
std::array<Mesh, N> splitInto(std::vector<Vertex> vertices, std::vector<Chunk> chunks, Select select) {
    std::array<Mesh, N> out;
    if (chunks.empty()) return out;
    detail::inOrder(vertices, chunks);
    // Each output's exact size first: grown triangle by triangle, a large one was copied over and
    // over and kept up to twice the room it needs.
    std::array<size_t, N> sizes {};
    for (const Chunk &c : chunks)
        for (size_t t = 0, at = c.firstVertex; t < (size_t(c.vertexCount) + 2) / 3 && at + 3 <= vertices.size(); ++t, at += 3)
            if (const uint32_t o = uint32_t(select(vertices[at])); o > 0 && o < N) sizes[o] += 3;
    for (size_t o = 1; o < N; ++o) out[o].vertices.reserve(sizes[o]);
    size_t kept = 0;
    for (const Chunk &c : chunks) {
        std::array<size_t, N> before;
        for (size_t o = 1; o < N; ++o) before[o] = out[o].vertices.size();
        const size_t keptBefore = kept;
        const size_t triangles = (size_t(c.vertexCount) + 2) / 3;
        for (size_t t = 0; t < triangles; ++t) {
            const size_t at = size_t(c.firstVertex) + 3 * t;
            if (at + 3 > vertices.size()) break; // only whole triangles inside the list
            const uint32_t o = uint32_t(select(vertices[at]));
            if (o == 0 || o >= N) {
                for (size_t k = 0; k < 3; ++k) vertices[kept + k] = vertices[at + k];
                kept += 3;
            } else {
                out[o].vertices.insert(out[o].vertices.end(), vertices.begin() + long(at), vertices.begin() + long(at + 3));
            }
        }
        if (kept > keptBefore) out[0].chunks.push_back(detail::boundsOf(vertices, keptBefore, kept, c.detail));
        for (size_t o = 1; o < N; ++o)
            if (out[o].vertices.size() > before[o])
                out[o].chunks.push_back(detail::boundsOf(out[o].vertices, before[o], out[o].vertices.size(), c.detail));
    }
    vertices.resize(kept);
    out[0].vertices = std::move(vertices);
    return out;
}

inline std::array<Mesh, 4> passes(std::vector<Vertex> vertices, std::vector<Chunk> chunks) {
    return splitInto<4>(std::move(vertices), std::move(chunks), passOf);
}

} // namespace vw::mesh
