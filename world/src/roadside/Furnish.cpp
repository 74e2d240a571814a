#include "roadside/Furnish.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "buildings/HouseDetail.h"
#include "terrain/base/MeshPrimitives.h"
#include "trees/Round.h"

namespace vw::terrain::roadside {
namespace {

constexpr Vec4 kPostExtra {0, 0, 0.15f, 1};
constexpr Vec4 kPoleExtra {0, 0, 0.12f, 1};
constexpr Vec4 kLitGlass {5, 0, 0, 1};
// A wire's vertices are marked by w 1.25, which the ground's other uses of w leave alone (1 and
// more is plain colour, 1.5 and more sways): the world's vertex stage keeps a far wire about a
// pixel across (world.glsl), about an axis kWireRadius off along their normals.
constexpr Vec4 kWireExtra {0, 0, 0, 1.25f};
constexpr float kWireRadius = 0.014f;
// Wires hang between poles nearer than this; a gap left by a refused pole is too wide to span.
constexpr float kLongestSpan = 67.2f;

// The three wire points of a pole: the crossarm's two ends and the pole's top.
using WirePoints = std::array<Vec3, 3>;

Vec3 at(Plan p, float y) { return {p.x, y, p.z}; }

bool nearSign(std::span<const PlacedSign> signs, Plan p, float margin) {
    for (const PlacedSign &s : signs)
        if (road_lines::length(p - Plan {s.position.x, s.position.z}) < margin + s.halfWidth) return true;
    return false;
}

// Delineators and lamps stay off lawns and paving, out of villages and away from sign posts.
bool keptOff(const Site &site, Plan p, std::span<const PlacedSign> signs) {
    const std::optional<uint8_t> land = site.rasterClass(p.x, p.z);
    return land == uint8_t(9) || land == uint8_t(10) || site.nearBuilding(p.x, p.z, 22) || nearSign(signs, p, 1);
}

// Whether route metre r lies within 4 m of an arch, across the start of a loop too.
bool underArch(const route::Route &route, std::span<const float> arches, float r) {
    for (float a : arches) {
        const float gap = std::fabs(r - a);
        if (gap < 4 || (route.isLoop && route.length - gap < 4)) return true;
    }
    return false;
}

void delineator(std::vector<mesh::Vertex> &v, Plan p, float y, Plan t, float side) {
    house_detail::block(v, srgbToLinear(0xeeeeea), kPostExtra, p.x, p.z, t.x, t.z, 0.06f, 0.09f, y - 0.2f, y + 0.8f);
    house_detail::block(v, srgbToLinear(0x202022), kPostExtra, p.x, p.z, t.x, t.z, 0.062f, 0.092f, y + 0.8f, y + 1.05f);
    // The reflector looks along the route on the left and back against it on the right.
    const Plan f = side < 0 ? t : -t;
    const Plan c = p + f * 0.065f, q = Plan {f.z, -f.x} * 0.035f;
    mesh::pushQuad(v, at(c - q, y + 0.86f), at(c + q, y + 0.86f), at(c + q, y + 0.98f), at(c - q, y + 0.98f), at(p, y + 0.9f),
                   srgbToLinear(side < 0 ? 0xf4f4f0 : 0xf0a020), kPostExtra);
}

// A street lamp at p whose arm reaches 1.4 m along r, over the road.
void lamp(Out out, const Settings &settings, Plan p, float y, Plan r) {
    std::vector<mesh::Vertex> &v = out.vertices;
    const Vec3 pole = srgbToLinear(0x6d7175);
    round::cylinder(v, at(p, y - 0.2f), at(p, y + 7), 12, pole, kPoleExtra, 0.1f, 0.06f);
    round::cylinder(v, at(p, y - 0.2f), at(p, y + 0.5f), 12, pole * 0.85f, kPoleExtra, 0.14f, 0.13f);
    const Plan e = p + r * 1.4f;
    round::cylinder(v, at(p, y + 6.95f), at(e, y + 6.95f), 8, pole, kPoleExtra, 0.045f, 0.035f);
    house_detail::block(v, pole * 0.8f, kPoleExtra, e.x, e.z, r.x, r.z, 0.32f, 0.16f, y + 6.78f, y + 6.98f);
    if (settings.dusk) {
        const Vec3 light = settings.look.color(look::Key::lamp_color).lin();
        house_detail::block(v, light * 3, kLitGlass, e.x, e.z, r.x, r.z, 0.26f, 0.12f, y + 6.74f, y + 6.79f);
        out.glows.push_back({at(e, y + 6.6f), light * 0.5f, 3.2f, 0});
    } else {
        house_detail::block(v, srgbToLinear(0xdcdcd6), kPoleExtra, e.x, e.z, r.x, r.z, 0.26f, 0.12f, y + 6.74f, y + 6.79f);
    }
}

// A pole at p whose crossarm runs along l; its insulators stand 0.75 m along r and back.
WirePoints utilityPole(std::vector<mesh::Vertex> &v, const look::Look &look, Plan p, float y, Plan l, Plan r) {
    const Vec3 timber = look.color(look::Key::timber).lin() * 0.8f;
    round::cylinder(v, at(p, y - 0.3f), at(p, y + 8.3f), 14, timber, kPoleExtra, 0.15f, 0.1f);
    house_detail::block(v, timber, kPoleExtra, p.x, p.z, l.x, l.z, 0.85f, 0.06f, y + 7.75f, y + 7.87f);
    const Vec3 porcelain = srgbToLinear(0xd8d2c4);
    const Plan ahead = p + r * 0.75f, back = p - r * 0.75f;
    round::cylinder(v, at(ahead, y + 7.87f), at(ahead, y + 8.05f), 10, porcelain, kPoleExtra, 0.05f, 0.035f);
    round::cylinder(v, at(back, y + 7.87f), at(back, y + 8.05f), 10, porcelain, kPoleExtra, 0.05f, 0.035f);
    round::cylinder(v, at(p, y + 8.12f), at(p, y + 8.3f), 10, porcelain, kPoleExtra, 0.05f, 0.035f);
    return {at(ahead, y + 8.05f), at(p, y + 8.3f), at(back, y + 8.05f)};
}

// One wire from a to b, sagging by 0.012 of its length + 0.25 m at the middle, in four pieces.
void wire(std::vector<mesh::Vertex> &v, Vec3 a, Vec3 b) {
    const Vec3 down {0, 1, 0};
    const Vec3 m = (a + b) * 0.5f - down * (0.012f * length(b - a) + 0.25f);
    const Vec3 q1 = (a + m) * 0.5f - down * 0.06f, q3 = (m + b) * 0.5f - down * 0.06f;
    const Vec3 colour = srgbToLinear(0x26282a);
    const Vec3 path[5] = {a, q1, m, q3, b};
    for (int i = 0; i < 4; ++i) round::cylinder(v, path[i], path[i + 1], 4, colour, kWireExtra, kWireRadius, kWireRadius);
}

} // namespace

void routeFurniture(const route::Route &route, const Site &site, const Settings &settings,
                    std::span<const PlacedSign> villageSigns, Out out) {
    if (!(route.length > 0)) return;
    std::vector<mesh::Vertex> &v = out.vertices;
    size_t chunkStart = v.size();
    int64_t limit = kChunkRun;
    // A wire is a few centimetres thick: far off it is a fraction of a pixel, which a picture drawn
    // single-sampled breaks into dashes hanging in the air. Each span's wires are a small thing's
    // fine detail of their own, after the stretch's other furniture, and like a sign's letters they
    // are drawn only where such detail stands tall enough in the picture, with nothing beyond.
    std::vector<mesh::Vertex> spans;
    std::vector<size_t> spanEnds;
    auto closeChunk = [&] {
        if (v.size() > chunkStart) out.chunks.push_back(mesh::chunkOf(v, chunkStart, v.size()));
        size_t from = 0;
        for (size_t end : spanEnds) {
            const size_t first = v.size();
            v.insert(v.end(), spans.begin() + std::ptrdiff_t(from), spans.begin() + std::ptrdiff_t(end));
            mesh::Chunk c = mesh::chunkOf(v, first, v.size());
            c.detail = mesh::kFineDetail;
            out.chunks.push_back(c);
            from = end;
        }
        spans.clear();
        spanEnds.clear();
        chunkStart = v.size();
    };
    std::optional<WirePoints> previous;
    Plan previousFoot;
    for (int64_t r = 0; float(r) < route.length; ++r) {
        if (r >= limit) {
            closeChunk();
            limit += kChunkRun;
        }
        if (r % kDelineatorStep != 0 && r % kLampStep != 0 && r % kPoleStep != 0) continue;
        const route::Sample s = route.sample(float(r));
        const Plan p {s.position.x, s.position.z}, t {s.dx, s.dz};
        // Across the route to the rider's right, and to the left.
        const Plan right {-t.z, t.x}, left {t.z, -t.x};
        const bool arch = underArch(route, settings.arches, float(r));
        if (r % kDelineatorStep == 0 && !settings.dusk && !arch)
            for (float side : {-1.0f, 1.0f}) {
                const Plan q = p + right * (4.9f * side);
                if (keptOff(site, q, villageSigns)) continue;
                if (const Spot spot = site.free(q.x, q.z, 4.9f, 0.6f); spot.free) delineator(v, q, spot.y, t, side);
            }
        if (r % kLampStep == 0 && !arch) {
            const Plan q = p + right * 5.4f;
            if (!keptOff(site, q, villageSigns))
                if (const Spot spot = site.free(q.x, q.z, 5.4f, 1.0f); spot.free) lamp(out, settings, q, spot.y, left);
        }
        if (r % kPoleStep == 0 && !settings.dense) {
            const Plan q = p + left * 7.2f;
            const Spot spot = site.free(q.x, q.z, 7.2f, 1.2f);
            if (!spot.free) {
                previous.reset();
                continue;
            }
            const WirePoints points = utilityPole(v, settings.look, q, spot.y, right, left);
            if (previous && length((*previous)[1] - points[1]) < kLongestSpan && !site.buildingNearSegment(previousFoot, q, 2.5f)) {
                for (int k = 0; k < 3; ++k) wire(spans, (*previous)[k], points[k]);
                spanEnds.push_back(spans.size());
            }
            previous = points;
            previousFoot = q;
        }
    }
    closeChunk();
}

std::vector<PlacedSign> furnish(const route::Route &route, const Site &site, const Settings &settings,
                                std::span<const PlacedSign> villageSigns, Out out) {
    routeFurniture(route, site, settings, villageSigns, out);
    return giveWaySigns(site, out);
}

} // namespace vw::terrain::roadside
