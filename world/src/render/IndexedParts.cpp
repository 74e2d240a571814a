// The surface's parts: its chunks packed into vertex and index buffers, faceted where the ground is
// lit by face, grouped by the pipelines that draw them.

#include "render/Indexed.h"
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include "core/base/Fault.h"
#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/Device.h"
#include "gpu/RenderPipeline.h"
#include "render/Horizon.h"
#include "terrain/base/ParallelMap.h"

namespace vw::renderer {

namespace {

// A packed vertex's bytes hashed, to find the vertices a chunk shares.
struct KeyHash {
    size_t operator()(const std::array<uint8_t, 40> &k) const {
        uint64_t h = 1469598103934665603ull;
        for (uint8_t b : k) h = (h ^ b) * 1099511628211ull;
        return size_t(h);
    }
};

// One chunk packed: its distinct vertices, its indices into them, and its triangles grouped by the
// kinds they shade, each group a chunk of its own with the same box, in their first order (a
// verge's fragments then skip the road's shading and the road's the ground's). Within a group the
// order stays.
struct PackedChunk {
    std::vector<PackedVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<PartChunk> chunks;
};

// The road kinds (2 and 4), which a map view widens by up to 3.8 m times 3 and lifts by up to 3.6 m.
constexpr uint32_t kRoadKinds = (1u << 2) | (1u << 4);
constexpr float kRoadWidening = 11.5f, kRoadLift = 3.7f;

// A kind set's triangles (by their number in the chunk) in pieces of at most about `most` each, cut
// by a grid over where their centres lie across the ground, the cells in a snake's order so that
// neighbouring pieces follow each other; within a piece the triangles keep their order. One piece of
// all when `most` is 0 or they are no more.
std::vector<std::vector<uint32_t>> pieces(const PageVector<mesh::Vertex> &vertices, const mesh::Chunk &c,
                                          const std::vector<uint32_t> &list, uint32_t most) {
    if (most == 0 || list.size() <= most) return {list};
    auto centre = [&](uint32_t t) {
        Vec3 s {0, 0, 0};
        uint32_t n = 0;
        for (uint32_t k = 0; k < 3 && 3 * t + k < c.vertexCount; ++k, ++n) s = s + vertices[c.firstVertex + 3 * t + k].position;
        return n ? s * (1.0f / float(n)) : s;
    };
    std::vector<std::array<float, 2>> at(list.size());
    float x0 = 3.4028235e38f, z0 = 3.4028235e38f, x1 = -3.4028235e38f, z1 = -3.4028235e38f;
    for (size_t i = 0; i < list.size(); ++i) {
        const Vec3 p = centre(list[i]);
        // A centre of no number goes to the first cell.
        at[i] = {std::isfinite(p.x) ? p.x : 0.0f, std::isfinite(p.z) ? p.z : 0.0f};
        x0 = std::min(x0, at[i][0]), x1 = std::max(x1, at[i][0]);
        z0 = std::min(z0, at[i][1]), z1 = std::max(z1, at[i][1]);
    }
    const float ex = std::max(x1 - x0, 1e-3f), ez = std::max(z1 - z0, 1e-3f);
    const double cells = std::ceil(double(list.size()) / most);
    const uint32_t gx = uint32_t(std::clamp(std::round(std::sqrt(cells * ex / ez)), 1.0, cells));
    const uint32_t gz = uint32_t(std::ceil(cells / gx));
    std::vector<std::vector<uint32_t>> grid(size_t(gx) * gz);
    for (size_t i = 0; i < list.size(); ++i) {
        const uint32_t cx = std::min(uint32_t(std::max((at[i][0] - x0) / ex * float(gx), 0.0f)), gx - 1);
        const uint32_t cz = std::min(uint32_t(std::max((at[i][1] - z0) / ez * float(gz), 0.0f)), gz - 1);
        grid[size_t(cz) * gx + (cz % 2 ? gx - 1 - cx : cx)].push_back(list[i]);
    }
    std::vector<std::vector<uint32_t>> out;
    for (auto &cell : grid)
        if (!cell.empty()) out.push_back(std::move(cell));
    return out;
}

// Whether the ground's triangles that face up have their corners' cross product pointing up (the
// pipeline's front wound so on the frame), and how steep one still counts as facing up: its
// normal's height at least this share of it.
constexpr bool kUpWound = false;
constexpr float kSteepGround = 0.2f;

// What of a packed vertex is its triangle's face on faceted ground (colour, normal, kind), and what
// its corner's own (position, occlusion, baked shade).
bool sameFace(const PackedVertex &a, const PackedVertex &b) {
    return std::memcmp(a.colorXy, b.colorXy, sizeof a.colorXy) == 0 && std::memcmp(a.normal, b.normal, sizeof a.normal) == 0 &&
           a.colorZ[0] == b.colorZ[0] && std::memcmp(a.material, b.material, sizeof a.material) == 0;
}
using CornerKey = std::array<uint8_t, 22>;
CornerKey cornerKey(const PackedVertex &v) {
    CornerKey k;
    std::memcpy(k.data(), v.position, 12);
    std::memcpy(k.data() + 12, v.extraZw, 8);
    std::memcpy(k.data() + 20, &v.colorZ[1], 2);
    return k;
}
struct CornerHash {
    size_t operator()(const CornerKey &k) const {
        uint64_t h = 1469598103934665603ull;
        for (uint8_t b : k) h = (h ^ b) * 1099511628211ull;
        return size_t(h);
    }
};

// A piece of plain ground's triangles split into those that are faceted (one face and one light at
// all three corners: one colour, normal, kind, baked shade and occlusion) and the rest, each in
// its order; the piece whole, not faceted, where `facets` is false.
std::vector<std::pair<std::vector<uint32_t>, bool>> facetedSplit(const PageVector<mesh::Vertex> &vertices, const mesh::Chunk &c,
                                                                 const std::vector<uint32_t> &piece, bool facets) {
    if (!facets) return {{piece, false}};
    std::vector<uint32_t> faceted, rest;
    for (uint32_t t : piece) {
        bool one = 3 * t + 3 <= c.vertexCount;
        if (one) {
            const PackedVertex a = pack(vertices[c.firstVertex + 3 * t]);
            for (uint32_t k = 1; k < 3 && one; ++k) {
                const PackedVertex b = pack(vertices[c.firstVertex + 3 * t + k]);
                one = sameFace(a, b) && a.extraZw[0] == b.extraZw[0] && a.colorZ[1] == b.colorZ[1];
            }
        }
        (one ? faceted : rest).push_back(t);
    }
    std::vector<std::pair<std::vector<uint32_t>, bool>> out;
    if (!faceted.empty()) out.emplace_back(std::move(faceted), true);
    if (!rest.empty()) out.emplace_back(std::move(rest), false);
    return out;
}

// Faceted ground's triangles (corners in drawing order, three a triangle) onto shared corners: each
// triangle turned, its winding kept, so that its first corner is one that no other triangle of
// another face takes first; a corner is made anew only where none is free.
void layOutFaces(const std::vector<PackedVertex> &corners, std::vector<PackedVertex> &vertices, std::vector<uint32_t> &indices) {
    std::unordered_map<CornerKey, std::vector<uint32_t>, CornerHash> at;
    std::vector<bool> owned; // by vertex, counted from the first this call adds
    const uint32_t base = uint32_t(vertices.size());
    auto add = [&](const PackedVertex &v) {
        const uint32_t id = uint32_t(vertices.size());
        vertices.push_back(v);
        owned.push_back(false);
        at[cornerKey(v)].push_back(id);
        return id;
    };
    for (size_t t = 0; t + 3 <= corners.size(); t += 3) {
        const PackedVertex *c = &corners[t];
        uint32_t first = 0, id = 0;
        bool found = false;
        for (uint32_t k = 0; k < 3 && !found; ++k)
            if (auto it = at.find(cornerKey(c[k])); it != at.end())
                for (uint32_t v : it->second)
                    if (!owned[v - base] || sameFace(vertices[v], c[k])) {
                        first = k, id = v, found = true;
                        break;
                    }
        if (!found) id = add(c[0]);
        PackedVertex &f = vertices[id];
        std::memcpy(f.colorXy, c[first].colorXy, sizeof f.colorXy);
        std::memcpy(f.normal, c[first].normal, sizeof f.normal);
        f.colorZ[0] = c[first].colorZ[0];
        std::memcpy(f.material, c[first].material, sizeof f.material);
        owned[id - base] = true;
        indices.push_back(id);
        for (uint32_t j = 1; j < 3; ++j) {
            const PackedVertex &corner = c[(first + j) % 3];
            auto it = at.find(cornerKey(corner));
            indices.push_back(it != at.end() ? it->second.back() : add(corner));
        }
    }
}

PackedChunk packChunk(const PageVector<mesh::Vertex> &vertices, const mesh::Chunk &c, bool split) {
    PackedChunk out;
    std::unordered_map<std::array<uint8_t, 40>, uint32_t, KeyHash> seen;
    auto bitsOf = [&](uint32_t t) {
        uint32_t b = 0;
        for (uint32_t k = 0; k < 3 && 3 * t + k < c.vertexCount; ++k) {
            const auto &v = vertices[c.firstVertex + 3 * t + k];
            b |= surfaceBits(v.extra.x, v.extra.w);
        }
        return b;
    };
    const uint32_t triangles = (c.vertexCount + 2) / 3;
    std::vector<std::pair<uint32_t, std::vector<uint32_t>>> groupsByBits;
    for (uint32_t t = 0; t < triangles; ++t) {
        const uint32_t b = bitsOf(t);
        auto it = std::find_if(groupsByBits.begin(), groupsByBits.end(), [b](const auto &g) { return g.first == b; });
        if (it == groupsByBits.end()) it = groupsByBits.insert(groupsByBits.end(), {b, {}});
        it->second.push_back(t);
    }
    // How a ground triangle faces (see groundOnly): 0 up, 1 steep, 2 down, 3 without area.
    auto facing = [&](uint32_t t) {
        const mesh::Vertex *v = &vertices[c.firstVertex + 3 * t];
        const Vec3 n = cross(v[1].position - v[0].position, v[2].position - v[0].position);
        const float l = length(n);
        // Lit as facing up as well: the underside of a crown is wound as the ground is, but lit facing down.
        const Vec3 lit = v[0].normal + v[1].normal + v[2].normal;
        if (!(l > 0)) return 3;
        if ((kUpWound ? n.y : -n.y) >= kSteepGround * l && lit.y >= kSteepGround * length(lit)) return 0;
        return std::fabs(n.y) < kSteepGround * l ? 1 : 2;
    };
    for (const auto &[bits, list] : groupsByBits) {
        // Only ground that faces up or stands steep all through is the ground's face: anything
        // facing down in it (an arch, a crown, the other side of a bank) is something standing on
        // it, which shows both ways whole.
        const bool cullable = groundOnly(bits);
        // A chunk that faces one way lays each triangle out as built, whatever the group holds.
        bool face = cullable && !c.oneWay;
        for (size_t i = 0; face && i < list.size(); ++i)
            if (3 * list[i] + 3 <= c.vertexCount && facing(list[i]) == 2) face = false;
        std::vector<std::pair<std::vector<uint32_t>, bool>> laid; // the pieces, faceted or not
        for (const std::vector<uint32_t> &whole : pieces(vertices, c, list, split ? ((bits & kFarLand) ? kFarLandPieceTriangles : kPieceTriangles) : 0))
            for (auto &part : facetedSplit(vertices, c, whole, bits == 1u)) laid.push_back(std::move(part));
        for (const auto &[piece, faceted] : laid) {
            PartChunk pc;
            pc.firstIndex = uint32_t(out.indices.size());
            pc.min = c.min;
            pc.max = c.max;
            pc.kinds = bits;
            pc.detail = c.detail;
            if (split) {
                // Its own box for what it holds; the chunk's for the detail switch (the terrain
                // gives a tile's near and far levels one box, so that one of them shows).
                pc.switchMin = c.min;
                pc.switchMax = c.max;
                pc.min = {3.4028235e38f, 3.4028235e38f, 3.4028235e38f};
                pc.max = {-3.4028235e38f, -3.4028235e38f, -3.4028235e38f};
            }
            if (faceted) pc.kinds |= kFacetedGround;
            std::vector<PackedVertex> corners;
            for (uint32_t t : piece) {
                const uint32_t count = std::min(3u, c.vertexCount - 3 * t);
                // The corners in their order; a triangle of the ground's face facing up wound as
                // the pipeline's front, any other of such chunks once each way, unless the chunk
                // faces one way (mesh::Chunk::oneWay): then each once as built.
                std::array<uint32_t, 6> order {0, 1, 2, 0, 2, 1};
                uint32_t emitted = count;
                if (cullable && count == 3 && !c.oneWay) {
                    const int f = facing(t);
                    if (face && f == 0) {
                        if (!kUpWound) order = {0, 2, 1, 0, 1, 2};
                    } else if (f != 3) {
                        emitted = 6;
                    }
                }
                for (uint32_t e = 0; e < emitted; ++e) {
                    const uint32_t k = order[e];
                    const mesh::Vertex &v = vertices[c.firstVertex + 3 * t + k];
                    if (split) {
                        pc.min = {std::min(pc.min.x, v.position.x), std::min(pc.min.y, v.position.y), std::min(pc.min.z, v.position.z)};
                        pc.max = {std::max(pc.max.x, v.position.x), std::max(pc.max.y, v.position.y), std::max(pc.max.z, v.position.z)};
                    }
                    PackedVertex pv = pack(v);
                    if (faceted) {
                        corners.push_back(pv);
                        continue;
                    }
                    std::array<uint8_t, 40> key;
                    std::memcpy(key.data(), &pv, 40);
                    auto [it, fresh] = seen.emplace(key, uint32_t(out.vertices.size()));
                    if (fresh) out.vertices.push_back(pv);
                    out.indices.push_back(it->second);
                }
            }
            if (faceted) layOutFaces(corners, out.vertices, out.indices);
            if (split && (bits & kRoadKinds)) {
                // A map view widens and lifts the road away from the eye (see world_vertex).
                pc.min = pc.min - Vec3 {kRoadWidening, 0, kRoadWidening};
                pc.max = pc.max + Vec3 {kRoadWidening, kRoadLift, kRoadWidening};
            }
            pc.indexCount = uint32_t(out.indices.size()) - pc.firstIndex;
            out.chunks.push_back(pc);
        }
    }
    return out;
}

} // namespace

namespace {

// The chunks a part packs: neighbours in the list together while they fit the part's budget.
struct PartGroup {
    size_t first, end;
    std::vector<mesh::Chunk> chunks;
};
std::vector<PartGroup> groupsOf(const gpu::Device &device, const std::vector<mesh::Chunk> &chunks, uint64_t partBytes) {
    const uint64_t budget = std::max<uint64_t>(std::min<uint64_t>(device.maxBufferSize(), partBytes) / 40, 1);
    std::vector<PartGroup> groups;
    for (const auto &c : chunks) {
        if (!groups.empty() && uint64_t(c.firstVertex) + c.vertexCount - groups.back().first <= budget) {
            groups.back().end = c.firstVertex + c.vertexCount;
            groups.back().chunks.push_back(c);
        } else {
            groups.push_back({c.firstVertex, size_t(c.firstVertex) + c.vertexCount, {c}});
        }
    }
    return groups;
}

} // namespace

size_t partCount(const gpu::Device &device, const std::vector<mesh::Chunk> &chunks, uint64_t partBytes) {
    return groupsOf(device, chunks, partBytes).size();
}

std::vector<Part> parts(gpu::Device &device, const std::string &label, PageVector<mesh::Vertex> &vertices,
                        std::vector<mesh::Chunk> chunks, bool byKinds, unsigned threads, uint64_t partBytes,
                        const StoredPart &stored) {
    for (const auto &c : chunks)
        if (uint64_t(c.firstVertex) + c.vertexCount > vertices.size()) VW_FAULT("chunk outside the vertex list");
    std::vector<PartGroup> groups = groupsOf(device, chunks, partBytes);
    if (threads == 0) threads = terrain::buildThreads();
    std::vector<Part> out;
    for (size_t gi = groups.size(); gi-- > 0;) {
        PartGroup &gr = groups[gi];
        if (stored)
            if (std::optional<Part> made = stored(gi, groups.size())) {
                vertices.resize(std::min(vertices.size(), gr.first));
                releaseSpare(vertices);
                out.push_back(std::move(*made));
                continue;
            }
        // Each chunk packs on its own (its duplicates are found within it alone), so the chunks
        // of a part pack side by side on the build workers and join in their order.
        std::vector<PackedChunk> each(gr.chunks.size());
        terrain::parallelFor(gr.chunks.size(), threads,
                             [&](size_t i) { each[i] = packChunk(vertices, gr.chunks[i], byKinds); });
        // Where each chunk's vertices and indices go; they are then copied there side by side.
        std::vector<uint32_t> vertexAt(each.size()), indexAt(each.size());
        uint64_t vertexTotal = 0, indexTotal = 0;
        Part part;
        for (size_t i = 0; i < each.size(); ++i) {
            vertexAt[i] = uint32_t(vertexTotal);
            indexAt[i] = uint32_t(indexTotal);
            for (PartChunk pc : each[i].chunks) {
                pc.firstIndex += indexAt[i];
                part.chunks.push_back(pc);
            }
            vertexTotal += each[i].vertices.size();
            indexTotal += each[i].indices.size();
        }
        // The vertices go straight into the mapped buffer; the indices are laid out first.
        const uint64_t vb = vertexTotal * 40, ib = indexTotal * 4;
        part.mesh.vertices = std::make_unique<gpu::Buffer>(device, (label + " vertices").c_str(), vb, gpu::BufferVertex, true);
        auto *into = static_cast<uint8_t *>(part.mesh.vertices->mapped());
        std::vector<uint32_t> indices(indexTotal);
        terrain::parallelFor(each.size(), threads, [&](size_t i) {
            PackedChunk &e = each[i];
            if (!e.vertices.empty()) std::memcpy(into + uint64_t(vertexAt[i]) * 40, e.vertices.data(), e.vertices.size() * 40);
            uint32_t *to = indices.data() + indexAt[i];
            for (uint32_t k : e.indices) *to++ = vertexAt[i] + k;
            e = {};
        });
        if (byKinds) layOutByKinds(part.chunks, indices);
        // The groups go from the last: what they took of the list goes back at once, so the
        // list and the packed buffers never stand whole side by side.
        vertices.resize(std::min(vertices.size(), gr.first));
        releaseSpare(vertices);
        part.mesh.indices = std::make_unique<gpu::Buffer>(device, (label + " indices").c_str(), ib, gpu::BufferIndex, true);
        if (ib) std::memcpy(part.mesh.indices->mapped(), indices.data(), ib);
        part.mesh.byteSize = vb + ib;
        part.mesh.indexCount = uint32_t(indices.size());
        out.push_back(std::move(part));
    }
    std::reverse(out.begin(), out.end());
    return out;
}

std::vector<Part> farLevelParts(gpu::Device &device, const std::string &label, const PageVector<mesh::Vertex> &vertices,
                                const std::vector<mesh::Chunk> &chunks,
                                const std::function<std::vector<mesh::Vertex>(std::span<const mesh::Vertex>)> &far,
                                uint64_t partBytes) {
    PageVector<mesh::Vertex> farVertices;
    std::vector<mesh::Chunk> farChunks;
    farChunks.reserve(chunks.size());
    for (const mesh::Chunk &c : chunks) {
        const std::vector<mesh::Vertex> cards = far(std::span(vertices).subspan(c.firstVertex, c.vertexCount));
        mesh::Chunk f = c;
        f.firstVertex = uint32_t(farVertices.size());
        f.vertexCount = uint32_t(cards.size());
        farVertices.insert(farVertices.end(), cards.begin(), cards.end());
        farChunks.push_back(f);
    }
    return parts(device, label, farVertices, std::move(farChunks), false, 0, partBytes);
}

} // namespace vw::renderer
