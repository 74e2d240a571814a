/*
 * Turns a record of packed triangle corners into an indexed mesh for skinning, and holds the look
 * that each region gives its vertices. Mesh::parse walks the record twice: the first walk refuses
 * the whole record at the first bad region, coordinate or weight, and the second copies fields
 * without checking them again. Both walks and the table lookup send region numbers through base(),
 * so cards need no rows of their own.
 */
#include "render/GameMesh.h"

#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace vw::skinning::game::mesh {
namespace {

constexpr Region kRegions[17] = {
    {{0.4851f, 0.2346f, 0.1384f}, 0.015f, 0}, // skin
    {{1, 1, 1}, 0.03f, 1},                    // jersey
    {{0.0091f, 0.0110f, 0.0168f}, 0.012f, 2}, // bib shorts
    {{1, 1, 1}, 0.03f, 3},                    // gloves and grippers
    {{0.7835f, 0.7991f, 0.7913f}, 0.015f, 4}, // socks
    {{0.0273f, 0.0152f, 0.0097f}, 0.015f, 5}, // hair
    {{0, 0, 0}, 0, 0},                        // prints, never in a mesh
    {{0.8714f, 0.8714f, 0.8388f}, 0.15f, 0},  // rider part
    {{0.0423f, 0.0452f, 0.0513f}, 0.3f, 0},   // rider cards
    {{0.8070f, 0.8070f, 0.7758f}, 0.2f, 0},   // rider part
    {{1, 1, 1}, 0.4f, 0},                     // bike frame
    {{0.0110f, 0.0116f, 0.0144f}, 0.15f, 0},  // wheel
    {{0.0110f, 0.0116f, 0.0144f}, 0.15f, 0},  // wheel
    {{0.0232f, 0.0242f, 0.0284f}, 0.3f, 0},   // crankset
    {{0.8714f, 0.8714f, 0.8388f}, 0.4f, 0},   // helmet
    {{0.0110f, 0.0116f, 0.0144f}, 0.3f, 0},   // glasses
    {{0.0685f, 0.1195f, 0.1878f}, 0.6f, 0},   // untextured part
};

// Maps 20 to 10 and 23 to 13. A number such as 24 passes unchanged and so fails the tests against
// 17.
uint8_t base(uint8_t r) { return r >= 20 && r <= 23 ? uint8_t(r - 10) : r; }

// Copies instead of casting because the joints and weights start at offsets 33 to 45, after a
// single region byte, and are not aligned.
template <class T> T read(const uint8_t *p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

bool inUnit(float v) { return v >= 0 && v <= 1; }

// Offsets within a corner: position 0, normal 12, uv 24, region 32, joints 33 and 37, weights 41
// and 45.
bool cornerValid(const uint8_t *c) {
    float m = 0;
    for (int i = 0; i < 3; ++i) {
        float v = read<float>(c + 4 * i);
        if (!std::isfinite(v)) return false;
        m = std::max(m, std::fabs(v));
    }
    if (!(m <= 3)) return false;
    float n2 = 0;
    for (int i = 0; i < 3; ++i) {
        float v = read<float>(c + 12 + 4 * i);
        if (!std::isfinite(v)) return false;
        n2 += v * v;
    }
    // Bounds the squared length, so normals from about 0.71 to 1.22 long pass; parse() copies them
    // without normalising.
    if (!(n2 >= 0.5f && n2 <= 1.5f)) return false;
    if (!inUnit(read<float>(c + 24)) || !inUnit(read<float>(c + 28))) return false;
    if (read<uint32_t>(c + 33) > kBones - 1 || read<uint32_t>(c + 37) > kBones - 1) return false;
    float a = read<float>(c + 41), b = read<float>(c + 45);
    return inUnit(a) && inUnit(b) && std::fabs(a + b - 1) <= 0.001f;
}

} // namespace

bool regionKnown(uint8_t r) {
    uint8_t b = base(r);
    return b < 17 && b != 6;
}

// An unknown region gets row 0, so the index stays inside the table even for callers that did not
// ask regionKnown().
const Region &region(uint8_t r) { return kRegions[base(r) < 17 ? base(r) : 0]; }

std::variant<Mesh, ParseError> Mesh::parse(const uint8_t *bytes, size_t length, uint32_t limit) {
    if (!bytes || length < 16 || std::memcmp(bytes, "VGRD0001", 8) != 0) return ParseError {"unsupported game rider mesh header"};
    const uint32_t corners = read<uint32_t>(bytes + 8), bones = read<uint32_t>(bytes + 12);
    // The sum is done in 64 bits because 49 times the corner count would wrap 32 bits above
    // 87,652,393 corners. Three corners need 16 + 147 = 163 bytes.
    if (corners == 0 || corners % 3 != 0 || corners > limit || bones != kBones ||
        uint64_t(length) != 16 + uint64_t(kCornerBytes) * corners)
        return ParseError {"game rider mesh counts do not match its length"};
    const uint8_t *c0 = bytes + 16;
    for (uint32_t t = 0; t < corners / 3; ++t) {
        const uint8_t *c = c0 + size_t(t) * 3 * kCornerBytes;
        const uint8_t r = c[32];
        if (c[32 + kCornerBytes] != r || c[32 + 2 * kCornerBytes] != r) return ParseError {"a game rider triangle spans two regions"};
        if (!regionKnown(r)) return ParseError {"unknown game rider region"};
        for (int k = 0; k < 3; ++k)
            if (!cornerValid(c + k * kCornerBytes)) return ParseError {"invalid game rider vertex, uv or skin weights"};
    }
    Mesh m;
    m.indices.reserve(corners);
    // The keys are views into the input bytes, not copies, so the input must stay unchanged while
    // this map is in use.
    std::unordered_map<std::string_view, uint32_t> seen;
    seen.reserve(corners);
    for (uint32_t i = 0; i < corners; ++i) {
        const uint8_t *c = c0 + size_t(i) * kCornerBytes;
        // The value offered is the index the new vertex will get; for a repeated corner it is
        // ignored and the earlier index is kept.
        auto [it, fresh] = seen.try_emplace(std::string_view(reinterpret_cast<const char *>(c), kCornerBytes),
                                            uint32_t(m.vertices.size()));
        m.indices.push_back(it->second);
        if (!fresh) continue;
        const uint8_t r = c[32];
        const Region &reg = region(r);
        SkinVertex v {};
        for (int k = 0; k < 3; ++k) {
            v.position[k] = read<float>(c + 4 * k);
            v.normal[k] = read<float>(c + 12 + 4 * k);
            v.color[k] = reg.color[k];
        }
        v.extra[0] = 3;
        v.extra[1] = reg.gloss;
        v.extra[2] = reg.kit;
        // Keeps the region as read, not its base: a card of region 20 takes the colour of row 10
        // but still says 20 here.
        v.extra[3] = float(r);
        uint32_t ja = read<uint32_t>(c + 33), jb = read<uint32_t>(c + 37);
        float wa = read<float>(c + 41), wb = read<float>(c + 45);
        // Puts the heavier joint first, swapping joints and weights together so that each weight
        // stays with its bone.
        if (wb > wa) {
            std::swap(ja, jb);
            std::swap(wa, wb);
        }
        v.joints[0] = ja;
        v.joints[1] = jb;
        v.weights[0] = wa;
        v.weights[1] = wb;
        // Parsed coordinates lie within 0 to 1, so -1 cannot be mistaken for a real texture place.
        if (base(r) == 16) {
            v.uv[0] = v.uv[1] = -1;
        } else {
            v.uv[0] = read<float>(c + 24);
            v.uv[1] = read<float>(c + 28);
        }
        m.vertices.push_back(v);
    }
    return m;
}

} // namespace vw::skinning::game::mesh
