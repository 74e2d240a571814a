#pragma once
// World mesh records: the 52-byte world vertex, the 36-byte chunk and the 32-byte glow.
#include <cstdint>

#include "core/base/Math.h"

namespace vw::mesh {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec3 color; // linear
    Vec4 extra; // x material kind, y z w per kind
};
static_assert(sizeof(Vertex) == 52);

// A chunk drawn at every distance, or one of a pair of the same ground: the full mesh near the eye
// and a coarse one beyond the switch distance; or far land beyond a far field's cut box, which a
// skyline draws in its place when the course has one. A small thing's fine detail (a sign's
// letters) has a pair of its own, switched where that detail shrinks below a readable size in the
// picture, at any distance. A coarse ground's curtain below the full level's depth is a far chunk
// of its own, drawn only where the far land it meets is drawn too (not in the map views, where the
// island's edge shows as the full level's). A CPU device draws a piece of furniture (a row of
// barriers, an arch) wherever it stands at least a pixel tall in the picture.
enum Detail : uint32_t {
    kAnyDistance = 0,
    kNearDetail = 1,
    kFarDetail = 2,
    kBeyondCut = 3,
    kFineDetail = 4,
    kPlainDetail = 5,
    kFarCurtain = 6,
    kPixelTall = 7
};

struct Chunk {
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    Vec3 min, max;
    // Which level of detail the chunk belongs to: drawn at any distance, only nearer than the
    // renderer's switch distance, only beyond it, only without a skyline, or one of a small thing's
    // pair (`Detail`).
    uint32_t detail = 0;
    // Whether its ground-kind triangles each face one way, wound towards where they are seen from
    // (a banner's prints and panels, whose backs are never in sight), and are laid out once for the
    // ground's pipelines, which leave out backs. Otherwise a steep one is laid out once each way, as
    // a bank of the land may show either side.
    uint32_t oneWay = 0;
};
static_assert(sizeof(Chunk) == 40);

struct Glow {
    Vec3 position;
    Vec3 color;
    float size = 0;
    float value = 0;
};
static_assert(sizeof(Glow) == 32);

// Grows a chunk's bounds over vertices [first, end).
template <class List> Chunk chunkOf(const List &vertices, size_t first, size_t end) {
    Chunk c;
    c.firstVertex = uint32_t(first);
    c.vertexCount = uint32_t(end - first);
    c.min = {3.4028235e38f, 3.4028235e38f, 3.4028235e38f};
    c.max = {-3.4028235e38f, -3.4028235e38f, -3.4028235e38f};
    for (size_t i = first; i < end; ++i) {
        const Vec3 &p = vertices[i].position;
        c.min = {std::min(c.min.x, p.x), std::min(c.min.y, p.y), std::min(c.min.z, p.z)};
        c.max = {std::max(c.max.x, p.x), std::max(c.max.y, p.y), std::max(c.max.z, p.z)};
    }
    return c;
}

} // namespace vw::mesh
