#pragma once
// Static mesh parts: 40-byte packed vertices and 32-bit indices, split by the device's buffer
// limit, with per-chunk index ranges for culling.
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/base/Math.h"
#include "core/base/PageVector.h"
#include "gpu/RenderPipeline.h"
#include "terrain/base/Mesh.h"

namespace vw::gpu {
class Buffer;
class Device;
class RenderPass;
struct VertexBufferLayout;
} // namespace vw::gpu

namespace vw::renderer {

class Horizon;

struct PackedVertex {
    float position[3];
    float extraZw[2];
    float colorXy[2];
    int16_t normal[2];
    uint16_t colorZ[2]; // IEEE half floats
    uint16_t material[2];
};
static_assert(sizeof(PackedVertex) == 40);

struct PartChunk {
    uint32_t firstIndex = 0, indexCount = 0;
    Vec3 min, max;
    uint32_t kinds = ~0u;                 // the surface kinds of its vertices, as `surfaceKindBit` marks them
    uint32_t detail = mesh::kAnyDistance; // the level of detail of its mesh chunk
    // The box of the mesh chunk it is a piece of, which the switch between detail levels measures,
    // so that all pieces of a level switch where the other level's do; unset (min above max) for a
    // whole chunk, which measures its own box.
    Vec3 switchMin {1, 1, 1}, switchMax {0, 0, 0};
};
// A packed chunk's triangles of one kind set are cut into pieces of about this many triangles, each
// with its own box: the frustum, the horizon and the distance bands then take only what a piece
// holds, where a whole ground tile's box near the eye let its triangles beside and behind the eye
// through to the vertex stage.
constexpr uint32_t kPieceTriangles = 512;
// The far land's pieces are smaller: a CPU device's horizon (`Horizon::hides`) leaves out a piece
// only when its box lies wholly behind the nearer land, and a piece of the far field's coarse cells
// spans a kilometre or more, whose highest peak would let the whole of it through.
constexpr uint32_t kFarLandPieceTriangles = 32;

// Where a pair of detail levels switches: the near level is drawn while the eye is within `distance`
// of the chunk's box, the far level from there on. Without a switch only the near level shows.
struct DetailSwitch {
    Vec3 eye;
    float distance = 3.4028235e38f;
    // Whether the far land beyond a far field's cut box shows: not while a skyline draws it.
    bool beyondCut = true;
    // Whether any far land shows: not in the map views, where it would fill the frame around the
    // course that the sky filled, at several times the sky's cost on a CPU device.
    bool farLand = true;
    // What the land hides from the eye (a CPU device's): such chunks are left out.
    const Horizon *horizon = nullptr;
    // The render scale the frame draws at: what a pixel spans at a distance.
    float renderScale = 1;
    // Where a small thing's fine detail gives way to its plain level (`mesh::kPlainDetail`): beyond
    // it the detail would stand too small in the picture to be made out.
    float fineDistance = 3.4028235e38f;
    // The pixels a metre spans in the picture at a metre's distance: a chunk drawn while it stands
    // a pixel tall (`mesh::kPixelTall`) shows within its height times this.
    float pixelsPerMetre = 3.4028235e38f;
};
bool detailShown(const PartChunk &chunk, const DetailSwitch *detail);
// The switch distance for a ground that gives way to its far level at `metres` at full scale: a lower
// render scale brings it nearer in proportion (down to a quarter), where the far level's coarser
// shape spans no more of a pixel than it does at full scale.
float groundDetailFrom(float metres, float renderScale);

struct Range {
    uint32_t start, end;
};

// A run of visible indices whose chunks share one set of surface kinds and the rider's shadow
// reaching them or not.
struct KindRange {
    Range range;
    uint32_t kinds;
    bool shadowed = false;
    // How far its chunks lie from the eye, in doubling steps (0 within `kNearBand` metres): runs
    // join only within one band, so the surface can be drawn near to far.
    uint8_t band = 0;
};
constexpr float kNearBand = 24.0f;
// The distance band of a box seen from `eye`.
uint8_t distanceBand(Vec3 eye, Vec3 min, Vec3 max);

// The bit of a vertex's surface kind (the integer part of its extra.x) in a pipeline's kind set:
// kinds 0 to 5 one bit each, buildings (6 to 10) one bit, the foliage kinds of the leaf pass (cut
// leaf cards 13, bark 14, twig and grass cards 15, impostors 18) one bit each from bit 10, anything
// else the eighth.
uint32_t surfaceKindBit(float extraX);
constexpr uint32_t kCutLeafKind = 1u << 10, kBarkKind = 1u << 11, kTwigKind = 1u << 12, kImpostorKind = 1u << 13;
// The one surface kind a set of kind bits holds (ground extras aside), or −1: a pipeline that shades
// a single kind then knows it without reading it from each fragment.
int32_t singleSurfaceKind(uint32_t kinds);
// Beside its kind, what of the ground's shading a vertex can reach, interpolated with any other:
// the textured cover of fields (extra.w near 0.25, so any w from 0.15 up) and the far crowns of
// forest ground (extra.w below -2.5).
// The far land (extra.w below -0.5: its edge fade as -1 - fade on the ground, -3 - fade on lids,
// buildings and roads) fades towards the sky, which no other ground pays for.
constexpr uint32_t kCoveredGround = 1u << 8, kFarCrowns = 1u << 9, kFarLand = 1u << 14;
// Plain ground (no cover, crowns or far land) whose every triangle has one colour, normal and kind
// at its three corners, laid out to share its corners: each triangle takes its face from its first
// corner (flat), and only the position, the baked shade and the occlusion are the corners' own. A
// CPU device's one vertex thread then shades about one vertex a triangle instead of two and a half.
// All plain ground is laid out so.
constexpr uint32_t kFacetedGround = 1u << 20;
// Beside the buildings' bit, which of their kinds 6 to 10 a vertex has, bits 15 to 19: each kind's
// grain, courses or boards then go only into the pipelines of chunks that hold it.
constexpr uint32_t kBuildingKinds = 31u << 15;
inline uint32_t surfaceBits(float extraX, float extraW) {
    uint32_t bits = surfaceKindBit(extraX);
    if (bits == 64u) return bits | 1u << (15 + std::lround(extraX) - 6);
    if (bits != 1u) return bits;
    if (extraW >= 0.15f) bits |= kCoveredGround;
    if (extraW < -2.5f) bits |= kFarCrowns;
    if (extraW < -0.5f) bits |= kFarLand;
    return bits;
}
// Whether chunks of these kinds hold the ground alone (its textured cover and far crowns aside),
// not the far land with its woods and blocks. Their pipelines leave out the triangles that face
// away from the eye, as the ground's back lies under its face. Each triangle that may show its
// back is laid out a second time, wound the other way: a steep one, and every one of a chunk that
// holds anything facing down (what stands on the ground: an arch, a crown, a bank's far side).
constexpr bool groundOnly(uint32_t kinds) {
    return (kinds & 1u) && (kinds & ~(1u | kCoveredGround | kFarCrowns | kFacetedGround)) == 0;
}
// The kinds of a list of vertices (anything with `extra`).
template <class Vertices> uint32_t surfaceKindsOf(const Vertices &vertices) {
    uint32_t kinds = 0;
    for (const auto &v : vertices) kinds |= surfaceBits(v.extra.x, v.extra.w);
    return kinds;
}

// The four side planes (a, b, c, d), then the eye's own plane; inside is a·x + b·y + c·z + d ≥ 0.
// A box beside or behind the eye meets each side plane's half on its own, wherever it lies; the
// eye's plane leaves out what lies wholly behind it. A zero plane holds everything.
using Planes = std::array<Vec4, 5>;
Planes frustumPlanes(const Mat4 &viewProj);
bool sphereVisible(const Planes &planes, Vec3 centre, float radius);
std::vector<Range> visibleIn(const std::vector<PartChunk> &chunks, const Planes &planes);
// Whether any of the chunk's box can fall inside the rider's shadow map: the light's orthographic
// view-projection takes some corner within its square and before its far plane, or the box spans it.
bool shadowReaches(const Mat4 &lightViewProj, const PartChunk &chunk);
// As `visibleIn`, but adjacent chunks merge only when they share their kinds and, with a light's
// view-projection given, whether the rider's shadow reaches them, and `banded` with a switch given,
// their distance band from its eye; of a pair of detail levels only the one the switch shows passes, and
// none that the switch's horizon hides.
std::vector<KindRange> visibleRuns(const std::vector<PartChunk> &chunks, const Planes &planes,
                                   const Mat4 *lightViewProj = nullptr, const DetailSwitch *detail = nullptr,
                                   bool banded = false);

// The runs regrouped near to far: band by band, within a band each pipeline bound once (runs of one
// kind set and shadow flag together, the groups in the order their first runs came in the whole
// list, each group's runs in their own order and touching ones joined). Opaque surfaces behind a
// depth test show the same in any order, but the near ones drawn first hide the far ones' fragments
// before they are shaded; a device that shades in software pays for every pipeline change (a far
// view alternates kinds chunk by chunk), so within a band the pipelines are not interleaved.
std::vector<KindRange> groupedByPipeline(const std::vector<KindRange> &runs);

// A run of one of several parts.
struct PartRun {
    size_t part;
    KindRange run;
};
// The visible runs of several parts (each part's as `groupedByPipeline` gives them) in the order the
// opaque surface is drawn: band by band across the parts, as one part's are; within a band the
// road's kind sets first, then the others in the order they first come, each set part by part. The
// road lies on the ground: drawn before it, it hides the ground under it before that is shaded,
// where a later part's road used to be drawn over every band of the ground of the parts before.
std::vector<PartRun> surfaceOrder(const std::vector<std::vector<KindRange>> &visible);

struct Indexed {
    std::unique_ptr<gpu::Buffer> vertices, indices;
    uint64_t byteSize = 0;
    uint32_t indexCount = 0;
    void draw(gpu::RenderPass &pass, const std::vector<Range> &ranges) const;
};

struct Part {
    Indexed mesh;
    std::vector<PartChunk> chunks;
};

PackedVertex pack(const mesh::Vertex &v);
// The vertex buffer layout of `PackedVertex`, locations 0 to 5.
std::vector<gpu::VertexBufferLayout> packedLayout();
uint16_t toHalf(float f);
// A part's chunks and indices laid out kind set by kind set, the sets in the order they first come
// and each set's chunks in their order: neighbouring chunks of one set then join into one draw,
// where a chunk split by kinds left its sets alternating (a CPU device pays for every draw).
void layOutByKinds(std::vector<PartChunk> &chunks, std::vector<uint32_t> &indices);
// The most a part packs at once, in bytes of its packed vertices (40 a vertex of the list, before
// shared corners merge): a part's packing stands beside its stretch of the list and its buffers.
// The world's surfaces, packed while the world is built, take parts of up to 32 MiB; the plants'
// cards, packed after the first frames beside everything the ride holds, parts of up to 8 MiB,
// which keeps the start's peak memory a few tens of megabytes lower for the same draws.
inline constexpr uint64_t kSurfacePartBytes = uint64_t(32) << 20;
inline constexpr uint64_t kCardPartBytes = uint64_t(8) << 20;
// Consumes the vertex list from its end as parts are made; `byKinds` lays each part out by kinds
// and cuts its chunks into pieces (`kPieceTriangles`), for opaque surfaces, whose order behind the
// depth test does not show. The chunks pack on
// `threads` build workers (0: as many as the world build takes); the parts are the same for any count.
// `stored`, given a part's index and the call's part count, may hand over that part made before
// (read back from a cache) in place of packing it; its stretch of the list goes back all the same.
using StoredPart = std::function<std::optional<Part>(size_t index, size_t count)>;
std::vector<Part> parts(gpu::Device &device, const std::string &label, PageVector<mesh::Vertex> &vertices,
                        std::vector<mesh::Chunk> chunks, bool byKinds = false, unsigned threads = 0,
                        uint64_t partBytes = kSurfacePartBytes, const StoredPart &stored = {});
// How many parts `parts` makes of these chunks.
size_t partCount(const gpu::Device &device, const std::vector<mesh::Chunk> &chunks, uint64_t partBytes = kSurfacePartBytes);
// The far level of card runs: each chunk's cards through `far` make the far chunk of the same box,
// so at any eye exactly one of a run's two levels shows. `vertices` is left as it was.
std::vector<Part> farLevelParts(gpu::Device &device, const std::string &label, const PageVector<mesh::Vertex> &vertices,
                                const std::vector<mesh::Chunk> &chunks,
                                const std::function<std::vector<mesh::Vertex>(std::span<const mesh::Vertex>)> &far,
                                uint64_t partBytes = kSurfacePartBytes);

} // namespace vw::renderer
