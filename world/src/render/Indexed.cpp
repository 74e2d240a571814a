/*
 * Packs mesh vertices into 40 bytes and decides which index ranges of a chunked mesh are drawn,
 * and in what order. Ahead of drawing, pack shrinks the vertices and layOutByKinds puts chunks of
 * the same kinds side by side in the index list. Per view, visibleRuns drops chunks by detail
 * level, frustum and horizon and joins neighbours into runs; groupedByPipeline orders the runs of
 * one part, surfaceOrder those of several. The functions share no state: chunks carry index
 * positions, so ranges hold only for the index list the chunks were laid out with.
 */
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

// Rounds to the nearest half float, ties to even. Infinity stays infinity, and a NaN stays a NaN
// because a mantissa bit is set for it.
uint16_t toHalf(float f) {
    uint32_t x = std::bit_cast<uint32_t>(f);
    uint32_t sign = (x >> 16) & 0x8000;
    int32_t exp = int32_t((x >> 23) & 0xff) - 127 + 15;
    uint32_t mant = x & 0x7fffff;
    if (((x >> 23) & 0xff) == 0xff) return uint16_t(sign | 0x7c00 | (mant ? 0x200 : 0));
    if (exp >= 31) return uint16_t(sign | 0x7c00);
    if (exp <= 0) {
        // Below 2^-25 a value is under half the smallest half float, 2^-24, and becomes a signed
        // zero. Exactly 2^-25 goes on to the tie rule below and also ends at zero.
        if (exp < -10) return uint16_t(sign);
        mant |= 0x800000;
        uint32_t shift = uint32_t(14 - exp);
        uint32_t half = mant >> shift;
        uint32_t rem = mant & ((1u << shift) - 1), mid = 1u << (shift - 1);
        if (rem > mid || (rem == mid && (half & 1))) ++half;
        return uint16_t(sign | half);
    }
    uint32_t half = sign | (uint32_t(exp) << 10) | (mant >> 13);
    uint32_t rem = mant & 0x1fff;
    // The carry may run from the mantissa into the exponent, which is still the right number:
    // 65520 gives 0x7bff with a tie, and rounds up to 0x7c00, infinity.
    if (rem > 0x1000 || (rem == 0x1000 && (half & 1))) ++half;
    return uint16_t(half);
}

// The normal is folded onto an octahedron about the y axis and kept as two numbers. A zero or
// non-finite normal leaves both at 0, which is the code for straight up.
PackedVertex pack(const mesh::Vertex &v) {
    PackedVertex p {};
    p.position[0] = v.position.x;
    p.position[1] = v.position.y;
    p.position[2] = v.position.z;
    p.extraZw[0] = v.extra.z;
    p.extraZw[1] = v.extra.w;
    p.colorXy[0] = v.color.x;
    p.colorXy[1] = v.color.y;
    float x = v.normal.x, y = v.normal.y, z = v.normal.z;
    float s = std::fabs(x) + std::fabs(y) + std::fabs(z);
    float ex = 0, ez = 0;
    if (s > 0 && std::isfinite(s)) {
        ex = x / s;
        ez = z / s;
        if (y < 0) {
            float ox = ex, oz = ez;
            // The lower half folds outwards over the corners. copysign gives ±1 even for a zero,
            // so straight down becomes (1, 1) and not (0, 0), which means up.
            ex = std::copysign(1.0f, ox) * (1 - std::fabs(oz));
            ez = std::copysign(1.0f, oz) * (1 - std::fabs(ox));
        }
    }
    auto snorm = [](float f) { return int16_t(std::clamp(std::round(std::clamp(f, -1.0f, 1.0f) * 32767.0f), -32768.0f, 32767.0f)); };
    p.normal[0] = snorm(ex);
    p.normal[1] = snorm(ez);
    int kind = int(std::lround(v.extra.x));
    p.colorZ[0] = toHalf(v.color.z);
    // For kind 1 the value is kept relative to the vertex's height, since a half float is coarse
    // far from zero: between 512 and 1024 it steps by 0.5, so 812.3 would become 812.5, while 2.3
    // above a vertex at 810 survives closely. A reader must add the height back.
    p.colorZ[1] = toHalf(kind == 1 ? v.extra.y - v.position.y : v.extra.y);
    // The kind is stored as a fraction of 32, so it comes back slightly off and needs rounding: 18
    // is stored as 36863, which reads as about 17.9998.
    p.material[0] = uint16_t(std::lround(std::clamp(v.extra.x / 32.0f, 0.0f, 1.0f) * 65535.0f));
    p.material[1] = 0;
    return p;
}

// A point is inside where all five sums are at least 0: left, right, bottom, top, and w itself. No
// plane comes from the depth row, so distance alone culls nothing. The planes are not normalised.
Planes frustumPlanes(const Mat4 &vp) {
    Vec4 r0 = vp.row(0), r1 = vp.row(1), r3 = vp.row(3);
    auto add = [](Vec4 a, Vec4 b) { return Vec4 {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; };
    auto sub = [](Vec4 a, Vec4 b) { return Vec4 {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; };
    return {add(r3, r0), sub(r3, r0), add(r3, r1), sub(r3, r1), r3};
}

bool sphereVisible(const Planes &planes, Vec3 p, float r) {
    for (const auto &pl : planes) {
        float nl = std::sqrt(pl.x * pl.x + pl.y * pl.y + pl.z * pl.z);
        // Scaling the radius by the normal's length replaces a division, so a plane without a
        // normal, as w gives under a parallel projection, does no harm.
        if (pl.x * p.x + pl.y * p.y + pl.z * p.z + pl.w < -r * nl) return false;
    }
    return true;
}

// Kinds 6 to 10 share one bit, and a number without a case of its own falls to 128.
uint32_t surfaceKindBit(float extraX) {
    long kind = std::lround(extraX);
    if (kind >= 0 && kind <= 5) return 1u << kind;
    if (kind >= 6 && kind <= 10) return 64u;
    switch (kind) {
    case 13: return kCutLeafKind;
    case 14: return kBarkKind;
    case 15: return kTwigKind;
    case 18: return kImpostorKind;
    default: return 128u;
    }
}

// The way back from a set of bits to its one kind, or -1 where the set mixes kinds or names none.
// The qualifying bits are masked off first, as they do not change the kind.
int32_t singleSurfaceKind(uint32_t kinds) {
    const uint32_t buildings = kinds & kBuildingKinds;
    switch (kinds & ~(kCoveredGround | kFarCrowns | kFarLand | kFacetedGround | kBuildingKinds)) {
    case 1u: return 0;
    case 2u: return 1;
    case 4u: return 2;
    case 8u: return 3;
    case 16u: return 4;
    case 32u: return 5;
    // The shared bit cannot tell 6 to 10 apart, so the bits from 15 up do: bit 17 alone gives 6 +
    // 2 = 8. None or several of them give -1.
    case 64u: return std::popcount(buildings) == 1 ? 6 + std::countr_zero(buildings >> 15) : -1;
    case kCutLeafKind: return 13;
    case kBarkKind: return 14;
    case kTwigKind: return 15;
    case kImpostorKind: return 18;
    default: return -1;
    }
}

namespace {

bool chunkVisible(const PartChunk &c, const Planes &planes) {
    for (const auto &pl : planes) {
        // Only the corner farthest along the plane's normal is tested: if that one is outside, the
        // whole box is. A box near a frustum corner may pass though it does not show.
        float x = pl.x >= 0 ? c.max.x : c.min.x, y = pl.y >= 0 ? c.max.y : c.min.y, z = pl.z >= 0 ? c.max.z : c.min.z;
        if (pl.x * x + pl.y * y + pl.z * z + pl.w < 0) return false;
    }
    return true;
}

} // namespace

// Chunks that follow each other in the index list become one range: 0–300 and 300–450 give 0–450.
// Only the last range is compared, so the chunks' order decides how much joins.
std::vector<Range> visibleIn(const std::vector<PartChunk> &chunks, const Planes &planes) {
    std::vector<Range> out;
    for (const auto &c : chunks) {
        if (!chunkVisible(c, planes)) continue;
        if (!out.empty() && out.back().end == c.firstIndex) out.back().end = c.firstIndex + c.indexCount;
        else out.push_back({c.firstIndex, c.firstIndex + c.indexCount});
    }
    return out;
}

// False only when all eight corners lie beyond the same side. There is no division by w, so the
// matrix must be a parallel projection. A box in front of the depth range still counts as
// reaching.
bool shadowReaches(const Mat4 &lvp, const PartChunk &c) {
    // A little beyond the square: the shader looks a normal's 2 cm off the surface and four taps wide.
    const float edge = 1.02f;
    bool allLeft = true, allRight = true, allBelow = true, allAbove = true, allBeyond = true;
    for (int i = 0; i < 8; ++i) {
        Vec4 p = lvp * Vec4 {i & 1 ? c.max.x : c.min.x, i & 2 ? c.max.y : c.min.y, i & 4 ? c.max.z : c.min.z, 1};
        allLeft = allLeft && p.x < -edge;
        allRight = allRight && p.x > edge;
        allBelow = allBelow && p.y < -edge;
        allAbove = allAbove && p.y > edge;
        allBeyond = allBeyond && p.z > 1.02f;
    }
    return !(allLeft || allRight || allBelow || allAbove || allBeyond);
}

// Without a switch the choice is fixed: the near, fine and pixel-tall levels show, their coarser
// partners do not.
bool detailShown(const PartChunk &c, const DetailSwitch *detail) {
    if (detail && !detail->farLand && ((c.kinds & kFarLand) || c.detail == mesh::kFarCurtain)) return false;
    if (c.detail == mesh::kAnyDistance) return true;
    if (c.detail == mesh::kBeyondCut) return !detail || detail->beyondCut;
    const bool fine = c.detail == mesh::kFineDetail || c.detail == mesh::kPlainDetail;
    if (!detail) return c.detail == mesh::kNearDetail || c.detail == mesh::kFineDetail || c.detail == mesh::kPixelTall;
    const Vec3 &e = detail->eye;
    // An inverted switch box means none was given, and the chunk's own box serves. Two levels of
    // one thing must measure from the same box, or both or neither could show at some distance.
    const bool piece = c.switchMin.x <= c.switchMax.x;
    const Vec3 &lo = piece ? c.switchMin : c.min, &hi = piece ? c.switchMax : c.max;
    const float dx = std::max({lo.x - e.x, 0.0f, e.x - hi.x});
    const float dy = std::max({lo.y - e.y, 0.0f, e.y - hi.y});
    const float dz = std::max({lo.z - e.z, 0.0f, e.z - hi.z});
    const float d2 = dx * dx + dy * dy + dz * dz;
    if (c.detail == mesh::kPixelTall) {
        // Its box's height, at least a few centimetres: a flat piece still stands on its edge.
        const float reach = std::max(c.max.y - c.min.y, 0.05f) * detail->pixelsPerMetre;
        // Shown while nearer than height times pixelsPerMetre: 2 m at 800 lasts to 1600 m. The
        // negated test keeps a chunk whose distance is not a number.
        return !(d2 >= reach * reach);
    }
    const bool near = d2 < detail->distance * detail->distance;
    // A small thing's pair (a sign's letters or their plain boxes) shows at any distance, as the
    // furniture it belongs to does: the letters where they can be read, the plain level beyond.
    if (fine) return (d2 < detail->fineDistance * detail->fineDistance) == (c.detail == mesh::kFineDetail);
    return near == (c.detail == mesh::kNearDetail);
}

float groundDetailFrom(float metres, float renderScale) {
    return metres * std::clamp(std::isfinite(renderScale) ? renderScale : 1.0f, 0.25f, 1.0f);
}

// Each band after 0 is twice as deep as the last: five times kNearBand is 0.625 · 2^3, so band 3.
// Infinity is caught before frexp, which leaves its exponent unspecified.
uint8_t distanceBand(Vec3 e, Vec3 min, Vec3 max) {
    const float dx = std::max({min.x - e.x, 0.0f, e.x - max.x});
    const float dy = std::max({min.y - e.y, 0.0f, e.y - max.y});
    const float dz = std::max({min.z - e.z, 0.0f, e.z - max.z});
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(d >= kNearBand)) return 0; // within the near band, or a box of no number
    if (std::isinf(d)) return 15;
    int exponent = 0;
    std::frexp(d / kNearBand, &exponent);
    return uint8_t(std::clamp(exponent, 1, 15));
}

// A run grows only while the indices adjoin and kinds, shadow and band all agree, so one run needs
// one pipeline. Without a detail switch every band is 0.
std::vector<KindRange> visibleRuns(const std::vector<PartChunk> &chunks, const Planes &planes, const Mat4 *lvp,
                                   const DetailSwitch *detail, bool banded) {
    std::vector<KindRange> out;
    for (const auto &c : chunks) {
        if (!detailShown(c, detail) || !chunkVisible(c, planes)) continue;
        // The horizon answers for the eye of its last look, so that look must already have been
        // made from this view's eye.
        if (detail && detail->horizon && detail->horizon->hides(c.min, c.max)) continue;
        // The distant land lies beyond the ground's edge, kilometres from the rider's few metres of
        // shadow: only its chunks' wide boxes reach the shadow's square, never its triangles.
        const bool shadowed = lvp && !(c.kinds & kFarLand) && shadowReaches(*lvp, c);
        const uint8_t band = banded && detail ? distanceBand(detail->eye, c.min, c.max) : 0;
        if (!out.empty() && out.back().range.end == c.firstIndex && out.back().kinds == c.kinds &&
            out.back().shadowed == shadowed && out.back().band == band)
            out.back().range.end = c.firstIndex + c.indexCount;
        else
            out.push_back({{c.firstIndex, c.firstIndex + c.indexCount}, c.kinds, shadowed, band});
    }
    return out;
}

// Sorts by band first, then by kinds and shadow in order of first appearance, keeping the incoming
// order within a group.
std::vector<KindRange> groupedByPipeline(const std::vector<KindRange> &runs) {
    std::vector<std::pair<uint32_t, bool>> keys; // the groups by first appearance
    for (const auto &r : runs)
        if (std::find(keys.begin(), keys.end(), std::pair {r.kinds, r.shadowed}) == keys.end())
            keys.emplace_back(r.kinds, r.shadowed);
    uint8_t lastBand = 0;
    for (const auto &r : runs) lastBand = std::max(lastBand, r.band);
    std::vector<KindRange> out;
    out.reserve(runs.size());
    for (uint32_t band = 0; band <= lastBand; ++band)
        for (const auto &[kinds, shadowed] : keys)
            for (const auto &r : runs) {
                if (r.band != band || r.kinds != kinds || r.shadowed != shadowed) continue;
                // Runs that others stood between can join here. The band is not compared, so a run
                // that continues into the next band keeps the nearer number.
                if (!out.empty() && out.back().kinds == kinds && out.back().shadowed == shadowed &&
                    out.back().range.end == r.range.start)
                    out.back().range.end = r.range.end;
                else
                    out.push_back(r);
            }
    return out;
}

// Within a band, sets holding kind 2 or 4 come first, across all parts, but the band outranks
// that: a near house precedes a far road. Runs are not joined, and each keeps the index of its
// part.
std::vector<PartRun> surfaceOrder(const std::vector<std::vector<KindRange>> &visible) {
    constexpr uint32_t road = (1u << 2) | (1u << 4);
    std::vector<std::pair<uint32_t, bool>> keys; // the road's sets, then the others, by first appearance
    for (const bool roads : {true, false})
        for (const auto &runs : visible)
            for (const auto &r : runs)
                if (((r.kinds & road) != 0) == roads && std::find(keys.begin(), keys.end(), std::pair {r.kinds, r.shadowed}) == keys.end())
                    keys.emplace_back(r.kinds, r.shadowed);
    uint8_t lastBand = 0;
    size_t count = 0;
    for (const auto &runs : visible)
        for (const auto &r : runs) lastBand = std::max(lastBand, r.band), ++count;
    std::vector<PartRun> out;
    out.reserve(count);
    for (uint32_t band = 0; band <= lastBand; ++band)
        for (const auto &[kinds, shadowed] : keys)
            for (size_t p = 0; p < visible.size(); ++p)
                for (const auto &r : visible[p])
                    if (r.band == band && r.kinds == kinds && r.shadowed == shadowed) out.push_back({p, r});
    return out;
}

// The caller must have set the pipeline. The buffers are touched only when there is a range to
// draw.
void Indexed::draw(gpu::RenderPass &pass, const std::vector<Range> &ranges) const {
    if (ranges.empty()) return;
    pass.setVertexBuffer(0, *vertices);
    pass.setIndexBuffer(*indices);
    for (const auto &r : ranges)
        if (r.end > r.start) pass.drawIndexed(r.end - r.start, 1, r.start, 0, 0);
}

// The offsets and the stride of 40 must match the fields pack fills; change both together.
std::vector<gpu::VertexBufferLayout> packedLayout() {
    return {{40, false, {{0, VK_FORMAT_R32G32B32_SFLOAT, 0}, {1, VK_FORMAT_R32G32_SFLOAT, 12}, {2, VK_FORMAT_R32G32_SFLOAT, 20}, {3, VK_FORMAT_R16G16_SNORM, 28}, {4, VK_FORMAT_R16G16_SFLOAT, 32}, {5, VK_FORMAT_R16G16_UNORM, 36}}}};
}

// Makes chunks of equal kinds adjoin, so that visibleRuns can join them. Indices no chunk covers
// are dropped, and ranges taken before the call no longer fit.
void layOutByKinds(std::vector<PartChunk> &chunks, std::vector<uint32_t> &indices) {
    std::vector<uint32_t> keys;
    for (const auto &c : chunks)
        if (std::find(keys.begin(), keys.end(), c.kinds) == keys.end()) keys.push_back(c.kinds);
    std::vector<PartChunk> laid;
    std::vector<uint32_t> out;
    laid.reserve(chunks.size());
    out.reserve(indices.size());
    for (uint32_t k : keys)
        for (const auto &c : chunks) {
            if (c.kinds != k) continue;
            // The sum is taken in 64 bits, as in 32 it could wrap round and pass the test.
            if (uint64_t(c.firstIndex) + c.indexCount > indices.size()) VW_FAULT("chunk outside the index list");
            PartChunk moved = c;
            moved.firstIndex = uint32_t(out.size());
            out.insert(out.end(), indices.begin() + long(c.firstIndex), indices.begin() + long(c.firstIndex + c.indexCount));
            laid.push_back(moved);
        }
    chunks = std::move(laid);
    indices = std::move(out);
}

} // namespace vw::renderer
