/*
 * Writes and checks one binary rider format: a header with three counts, the rig block, the
 * vertices and then the indices, packed without gaps. referenceRider builds a simple body around a
 * built-in skeleton and packs it; parse takes such bytes apart again and accepts them only if each
 * section passes. Both use the same rig table and size constants, so a change to the layout must
 * reach the writer, the vertex check and the parser together. The rig also tells the bodies apart:
 * the one whose block matches byte for byte gives the body number.
 */
#include "render/RiderAsset.h"

#include <cmath>
#include <cstring>

namespace vw::skinning {
namespace {

// The rig blocks of the two built-in skeletons: 22 bones of head and tail, transcribed from the
// reference riders. The check is a byte comparison, so every float must keep its bit pattern
// (each literal is the shortest text of its float).
constexpr float kRigs[2][22][6] = {
    {
        // body 0
        {0.0f, 0.93780863f, -0.0028852464f, 1.0842022e-19f, 0.94567215f, 0.0077750855f},
        {1.0842022e-19f, 0.94567215f, 0.0077750855f, 1.0842022e-19f, 1.0299706f, -0.02441602f},
        {1.0842022e-19f, 1.0299706f, -0.02441602f, 0.0f, 1.0986998f, -0.015158099f},
        {0.0f, 1.0986998f, -0.015158099f, 2.1684043e-19f, 1.1584144f, -0.023892252f},
        {2.1684043e-19f, 1.1584144f, -0.023892252f, 0.0f, 1.2978531f, -0.04538784f},
        {0.0f, 1.2978531f, -0.04538784f, 0.0f, 1.5124421f, 0.015109844f},
        {0.0f, 1.5124421f, 0.015109844f, -2.8912057e-18f, 1.5357906f, 0.0196002f},
        {-2.8912057e-18f, 1.5357906f, 0.0196002f, 1.1564824e-18f, 1.572498f, 0.030396381f},
        {1.1564824e-18f, 1.572498f, 0.030396381f, 0.0f, 1.6093743f, 0.04713933f},
        {0.0f, 1.6093743f, 0.04713933f, 0.0f, 1.7563075f, 0.04676743f},
        {0.10946444f, 0.93780863f, -0.0028852464f, 0.1515644f, 0.5086453f, 0.030913353f},
        {0.1515644f, 0.5086453f, 0.030913353f, 0.19740061f, 0.07271173f, 0.019015482f},
        {0.19740061f, 0.07271173f, 0.019015482f, 0.19880302f, 0.040540475f, 0.08325745f},
        {0.18912639f, 1.4068621f, 0.021594612f, 0.36696312f, 1.2030371f, 0.019196369f},
        {0.36696312f, 1.2030371f, 0.019196369f, 0.5007024f, 1.075987f, 0.20778973f},
        {0.5007024f, 1.075987f, 0.20778973f, 0.55025923f, 1.0227269f, 0.29552686f},
        {-0.10946444f, 0.93780863f, -0.0028852464f, -0.1515644f, 0.5086453f, 0.030913353f},
        {-0.1515644f, 0.5086453f, 0.030913353f, -0.19740061f, 0.07271173f, 0.019015482f},
        {-0.19740061f, 0.07271173f, 0.019015482f, -0.19880302f, 0.040540475f, 0.08325745f},
        {-0.18912639f, 1.4068621f, 0.021594612f, -0.36696312f, 1.2030371f, 0.019196369f},
        {-0.36696312f, 1.2030371f, 0.019196369f, -0.5007024f, 1.075987f, 0.20778973f},
        {-0.5007024f, 1.075987f, 0.20778973f, -0.55025923f, 1.0227269f, 0.29552686f},
    },
    {
        // body 1
        {0.0f, 0.8626931f, 0.018168617f, 0.0f, 0.87441885f, 0.024669219f},
        {0.0f, 0.87441885f, 0.024669219f, 0.0f, 0.95097214f, -0.023252051f},
        {0.0f, 0.95097214f, -0.023252051f, 0.0f, 1.0175055f, -4.723893e-05f},
        {0.0f, 1.0175055f, -4.723893e-05f, 0.0f, 1.1131382f, 0.012775506f},
        {0.0f, 1.1131382f, 0.012775506f, 0.0f, 1.2745011f, 0.013069437f},
        {0.0f, 1.2745011f, 0.013069437f, -1.0842022e-19f, 1.4259753f, -0.0012282121f},
        {-1.0842022e-19f, 1.4259753f, -0.0012282121f, 1.7347235e-18f, 1.4684597f, 0.019353809f},
        {1.7347235e-18f, 1.4684597f, 0.019353809f, 2.891206e-19f, 1.5055712f, 0.029710138f},
        {2.891206e-19f, 1.5055712f, 0.029710138f, 0.0f, 1.5432801f, 0.042610187f},
        {0.0f, 1.5432801f, 0.042610187f, 0.0f, 1.6812431f, 0.036808867f},
        {0.100214764f, 0.8626931f, 0.018168617f, 0.14213932f, 0.47197726f, 0.05025697f},
        {0.14213932f, 0.47197726f, 0.05025697f, 0.17438513f, 0.07224145f, 0.03119344f},
        {0.17438513f, 0.07224145f, 0.03119344f, 0.17795561f, 0.04188912f, 0.088611044f},
        {0.16314489f, 1.3383261f, 0.021918863f, 0.33866355f, 1.1462288f, 0.026219042f},
        {0.33866355f, 1.1462288f, 0.026219042f, 0.45460817f, 1.0193591f, 0.16899115f},
        {0.45460817f, 1.0193591f, 0.16899115f, 0.49709174f, 0.96730053f, 0.23971045f},
        {-0.100214764f, 0.8626931f, 0.018168617f, -0.14213932f, 0.47197726f, 0.05025697f},
        {-0.14213932f, 0.47197726f, 0.05025697f, -0.17438513f, 0.07224145f, 0.03119344f},
        {-0.17438513f, 0.07224145f, 0.03119344f, -0.17795561f, 0.04188912f, 0.088611044f},
        {-0.16314489f, 1.3383261f, 0.021918863f, -0.33866355f, 1.1462288f, 0.026219042f},
        {-0.33866355f, 1.1462288f, 0.026219042f, -0.45460817f, 1.0193591f, 0.16899115f},
        {-0.45460817f, 1.0193591f, 0.16899115f, -0.49709174f, 0.96730053f, 0.23971045f},
    },
};

// The header is 8 bytes of tag and three 4-byte counts; a rig is 22 bones of 6 floats, 528 bytes;
// a vertex is 21 values of 4 bytes.
constexpr size_t kHeader = 20, kRig = 528, kVertex = 84;

// Copied byte by byte because the asset's bytes need not be aligned for a float. The value is read
// in the machine's own byte order, as the writer stores it.
float f32(const uint8_t *p) {
    float v;
    std::memcpy(&v, p, 4);
    return v;
}

uint32_t u32(const uint8_t *p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// NaN fails both comparisons, so it counts as outside.
bool in01(float v) { return v >= 0 && v <= 1; }

// Reads one packed vertex by byte offset: position at 0, normal at 12, colour at 24, four extra
// values at 36, joints at 52 and weights at 68. The caller must have made sure that all 84 bytes
// are there.
bool vertexOk(const uint8_t *v) {
    for (int i = 0; i < 3; ++i) {
        float p = f32(v + 4 * i);
        if (!std::isfinite(p) || !(std::fabs(p) <= 3)) return false;
    }
    float n2 = 0;
    for (int i = 0; i < 3; ++i) {
        float n = f32(v + 12 + 4 * i);
        if (!std::isfinite(n)) return false;
        n2 += n * n;
    }
    // n2 is the squared length, so normals from about 0.71 to 1.22 long pass. Written as a negated
    // range, the test also turns away a sum that overflowed to infinity.
    if (!(n2 >= 0.5f && n2 <= 1.5f)) return false;
    for (int i = 0; i < 3; ++i)
        if (!in01(f32(v + 24 + 4 * i))) return false;
    if (f32(v + 36) != 3.0f || !in01(f32(v + 40))) return false;
    // The kit value is stored as a float but must be a whole number from 0 to 4; 2.5 fails.
    const float kit = f32(v + 44);
    if (!(kit >= 0 && kit <= 4) || kit != std::floor(kit)) return false;
    if (f32(v + 48) != 0.0f) return false;
    // Joints index the 22 bones, so 21 is the last. All four are checked, even those whose weight
    // is 0.
    for (int i = 0; i < 4; ++i)
        if (u32(v + 52 + 4 * i) > 21) return false;
    float sum = 0;
    for (int i = 0; i < 4; ++i) {
        float w = f32(v + 68 + 4 * i);
        if (!std::isfinite(w) || !in01(w)) return false;
        sum += w;
    }
    // The weights need to add up to 1 only within 0.001, which leaves room for rounding.
    return std::fabs(sum - 1.0f) <= 0.001f;
}

} // namespace

// Points at 132 floats in a row, head then tail for each bone, in storage that lasts as long as
// the program. Only the lowest bit of body counts, so 2 gives body 0 again.
const float *rigBlock(int body) { return &kRigs[body & 1][0][0]; }

// Wraps each bone in a bulging tube of 7 rings of 8 vertices. The 22 bones come to 1232 vertices
// and 6336 indices, well under the 18000 that parse allows for either.
std::vector<uint8_t> referenceRider(int body) {
    const auto &rig = kRigs[body & 1];
    struct Vertex {
        float position[3], normal[3], colour[3], extra[4];
        uint32_t joints[4];
        float weights[4];
    };
    // The vertices are copied out as one block, so padding in the struct would shift every field
    // that vertexOk reads.
    static_assert(sizeof(Vertex) == kVertex);
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    constexpr int kSides = 8, kRings = 6;
    for (uint32_t bone = 0; bone < 22; ++bone) {
        const float *h = rig[bone], *t = rig[bone] + 3;
        float axis[3] = {t[0] - h[0], t[1] - h[1], t[2] - h[2]};
        const float len = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
        // A bone without length has no direction to divide by.
        if (len < 1e-4f) continue;
        for (float &a : axis) a /= len;
        // Two directions across the bone.
        float u[3] = {axis[1], -axis[0], 0};
        // The direction above is made from the axis's x and y and shrinks to nothing as the bone
        // nears z. There the x axis takes over, which keeps the division below away from 0.
        if (std::fabs(axis[2]) > 0.9f) u[0] = 1, u[1] = 0, u[2] = 0;
        float ul = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
        for (float &c : u) c /= ul;
        const float w[3] = {axis[1] * u[2] - axis[2] * u[1], axis[2] * u[0] - axis[0] * u[2], axis[0] * u[1] - axis[1] * u[0]};
        // Bones 0 to 4 are the thickest and 5 to 9 thinner. From 10 on the limbs come in threes,
        // and bone % 3 == 1 picks the first of each: 10, 13, 16 and 19.
        const float radius = bone <= 9 ? (bone <= 4 ? 0.13f : 0.07f) : (bone % 3 == 1 ? 0.06f : 0.045f);
        const float kit = (bone <= 5 || bone == 13 || bone == 19) ? 1 : (bone == 10 || bone == 16) ? 2
                                                                    : (bone == 12 || bone == 18)   ? 4
                                                                                                   : 0;
        const float colour = kit == 0 ? 0.55f : 0.8f;
        const uint32_t first = uint32_t(vertices.size());
        for (int r = 0; r <= kRings; ++r) {
            const float s = float(r) / kRings;
            // The factor goes from 0.45 at the ends to 1 in the middle: a radius of 0.13 narrows
            // to 0.059 at head and tail.
            const float bulge = std::sin(3.14159265f * (0.15f + 0.7f * s));
            for (int k = 0; k < kSides; ++k) {
                const float a = 6.2831853f * float(k) / kSides;
                Vertex v {};
                for (int c = 0; c < 3; ++c) {
                    v.normal[c] = std::cos(a) * u[c] + std::sin(a) * w[c];
                    v.position[c] = h[c] + axis[c] * len * s + v.normal[c] * radius * bulge;
                    v.colour[c] = colour;
                }
                // vertexOk insists on exactly 3 in the first extra value and 0 in the last.
                v.extra[0] = 3;
                v.extra[1] = 0.1f;
                v.extra[2] = kit;
                v.extra[3] = 0;
                // The vertex follows its one bone rigidly. The other joints and weights stay 0
                // from the initialiser, so the weights still add up to 1.
                v.joints[0] = bone;
                v.weights[0] = 1;
                vertices.push_back(v);
            }
        }
        for (int r = 0; r < kRings; ++r)
            for (int k = 0; k < kSides; ++k) {
                // The modulo closes the ring: after k = 7 the next vertex is 0 again. Adding
                // kSides gives the same place on the next ring, so each quad becomes two
                // triangles.
                const uint32_t a = first + uint32_t(r * kSides + k), b = first + uint32_t(r * kSides + (k + 1) % kSides);
                indices.insert(indices.end(), {a, b, b + kSides, a, b + kSides, a + kSides});
            }
    }
    std::vector<uint8_t> out(kHeader + kRig + kVertex * vertices.size() + 4 * indices.size());
    std::memcpy(out.data(), "VRIG0001", 8);
    // The order is the one parse reads: vertices, indices, bones.
    const uint32_t counts[3] = {uint32_t(vertices.size()), uint32_t(indices.size()), 22};
    std::memcpy(out.data() + 8, counts, 12);
    std::memcpy(out.data() + kHeader, rig, kRig);
    std::memcpy(out.data() + kHeader + kRig, vertices.data(), kVertex * vertices.size());
    std::memcpy(out.data() + kHeader + kRig + kVertex * vertices.size(), indices.data(), 4 * indices.size());
    return out;
}

// The order of the checks matters: each one proves the bytes that the next one reads. The tag and
// counts come first, then the exact length, and only then the rig, vertices and indices. The first
// failure returns its error, and on success the result is built from the body number alone.
std::variant<RiderAsset, RiderAssetError> RiderAsset::parse(const uint8_t *bytes, size_t length) {
    // Null and short input must be turned away before memcmp reads the tag.
    if (!bytes || length < kHeader || std::memcmp(bytes, "VRIG0001", 8) != 0)
        return RiderAssetError {"unsupported rider asset header"};
    const uint32_t vertices = u32(bytes + 8), indices = u32(bytes + 12), bones = u32(bytes + 16);
    if (bones != 22 || vertices < 3 || vertices > 18000 || indices < 3 || indices > 18000 || indices % 3 != 0)
        return RiderAssetError {"invalid or oversized rider mesh counts"};
    // The counts are bounded above, so this size cannot overflow.
    const size_t want = kHeader + kRig + kVertex * size_t(vertices) + 4 * size_t(indices);
    // Extra bytes at the end are refused as well as missing ones. At the largest counts the length
    // is 1,584,548 bytes.
    if (length != want) return RiderAssetError {"rider asset length does not match its counts"};
    // Compares bits, not values: 0.0 and -0.0 would differ here. The loop ends at the first rig
    // that matches, and -1 left over means neither did.
    int body = -1;
    for (int b = 0; b < 2 && body < 0; ++b)
        if (std::memcmp(bytes + kHeader, kRigs[b], kRig) == 0) body = b;
    if (body < 0) return RiderAssetError {"incompatible rider skeleton"};
    const uint8_t *vertex = bytes + kHeader + kRig;
    for (uint32_t i = 0; i < vertices; ++i)
        if (!vertexOk(vertex + kVertex * i)) return RiderAssetError {"invalid rider vertex, material or skin weights"};
    const uint8_t *index = vertex + kVertex * size_t(vertices);
    for (uint32_t i = 0; i < indices; ++i)
        if (u32(index + 4 * i) >= vertices) return RiderAssetError {"rider index is outside the vertex buffer"};
    // One triangle with three different indices is enough. The indices are a multiple of 3, so t +
    // 2 stays inside; positions aren't compared.
    bool usable = false;
    for (uint32_t t = 0; t < indices && !usable; t += 3) {
        const uint32_t a = u32(index + 4 * t), b = u32(index + 4 * t + 4), c = u32(index + 4 * t + 8);
        usable = a != b && b != c && a != c;
    }
    if (!usable) return RiderAssetError {"rider mesh has no usable geometry"};
    return RiderAsset {uint8_t(body)};
}

} // namespace vw::skinning
