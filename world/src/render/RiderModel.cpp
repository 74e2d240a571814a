/*
 * Assembles the painted rider mesh from the shared game rider, derives coarser levels from it and
 * blends the bone pose for a moment of riding. withBody orders the indices as regular triangles,
 * prints, then cards, and stores the size of the last two parts; lods subtracts these to find the
 * triangles that clustered may merge. withBody also packs kit colours and measurements into three
 * slots, which pose puts into the bone array beside the real transforms. lods and pose only read
 * the model.
 */
#include "render/RiderModel.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "render/GameRider.h"
#include "render/Lod.h"

namespace vw::rider {
namespace {

using skinning::DualQuat;
using skinning::SkinVertex;

constexpr Vec3 kLightPrint {0.921582f, 0.9130987f, 0.8713672f};
constexpr Vec3 kDarkPrint {0.011612245f, 0.012286487f, 0.015996292f};

// Takes the whole part, held to 0…255: 3.7 gives 3, while negative values and NaN give 0. The
// bounds come before the cast because converting a float out of range is undefined.
uint32_t regionOf(const SkinVertex &v) {
    const float w = v.extra[3];
    if (!(w > 0)) return 0;
    return w >= 255 ? 255u : uint32_t(w);
}

void paint(SkinVertex &v, Vec3 c) {
    v.color[0] = c.x;
    v.color[1] = c.y;
    v.color[2] = c.z;
}

Vec3 pos(const SkinVertex &v) { return {v.position[0], v.position[1], v.position[2]}; }
Vec3 nrm(const SkinVertex &v) { return {v.normal[0], v.normal[1], v.normal[2]}; }

// Uses a DualQuat as a container for eight floats. The result is no transform and must not be
// blended or normalised.
DualQuat slot(Vec3 a, float aw, Vec3 b, float bw) {
    DualQuat d;
    d.real = {a.x, a.y, a.z, aw};
    d.dual = {b.x, b.y, b.z, bw};
    return d;
}

// The joint is part of the key, so vertices led by different bones never merge, even within one
// cell of space.
struct CellKey {
    uint32_t joint;
    int64_t x, y, z;
    bool operator==(const CellKey &) const = default;
};
struct CellHash {
    size_t operator()(const CellKey &k) const {
        uint64_t h = k.joint * 0x9e3779b97f4a7c15ull;
        for (int64_t c : {k.x, k.y, k.z}) h = (h ^ uint64_t(c)) * 0xff51afd7ed558ccdull;
        return size_t(h ^ (h >> 29));
    }
};

// floor keeps the cells equally wide across zero: with c = 0.02, x = -0.01 falls in cell -1 and x
// = 0.01 in cell 0. The clamp keeps the cast within int64_t.
int64_t cellOf(float x, float c) {
    const float f = std::floor(x / c);
    return std::isfinite(f) ? int64_t(std::clamp(f, -1e15f, 1e15f)) : 0;
}

} // namespace

Vec3 RiderModel::printColorOn(Vec3 c) {
    const float luminance = 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z;
    return luminance < 0.2f ? kLightPrint : kDarkPrint;
}

// On equal weights the later entry wins: four times 0.25 gives joints[3].
uint32_t RiderModel::dominantJoint(const SkinVertex &v) {
    uint32_t best = 0;
    for (uint32_t i = 1; i < 4; ++i)
        if (v.weights[i] >= v.weights[best]) best = i;
    return v.joints[best];
}

// body is only stored here; the mesh comes from the shared game rider for either value.
RiderModel RiderModel::withBody(uint8_t body, const RiderColors &colors) {
    const auto &game = skinning::game::GameRider::shared();
    RiderModel m;
    m.body = body;
    m.vertices.reserve(game.body.vertices.size() + game.equipment.vertices.size() + game.prints.size());
    m.vertices.insert(m.vertices.end(), game.body.vertices.begin(), game.body.vertices.end());
    m.vertices.insert(m.vertices.end(), game.equipment.vertices.begin(), game.equipment.vertices.end());
    for (auto &v : m.vertices) {
        const uint32_t r = regionOf(v);
        if (r == 1) paint(v, colors.jerseyPrimary);
        else if (r == 3) paint(v, colors.jerseySecondary);
        else if (r == 10) paint(v, colors.frame);
    }
    std::vector<uint32_t> regular, cards;
    const uint32_t base = uint32_t(game.body.vertices.size());
    auto sort = [&](const std::vector<uint32_t> &indices, uint32_t offset) {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            // The first corner decides for the whole triangle.
            const uint32_t r = regionOf(m.vertices[indices[i] + offset]);
            auto &to = (r == 8 || r > 16) ? cards : regular;
            for (size_t k = 0; k < 3; ++k) to.push_back(indices[i + k] + offset);
        }
    };
    sort(game.body.indices, 0);
    sort(game.equipment.indices, base);

    // Prints in the colour that stands out on the cloth beneath: the front on A, the back on B.
    Vec3 A = colors.jerseyPrimary, B = colors.jerseyPrimary;
    // Design 1 has the second colour on the back, design 3 on the front; otherwise both sides are
    // judged on the primary.
    if (colors.jerseyDesign == 1) B = colors.jerseySecondary;
    else if (colors.jerseyDesign == 3) A = colors.jerseySecondary;
    const Vec3 front = printColorOn(A), back = printColorOn(B);
    m.indices = std::move(regular);
    // Prints come without indices, three vertices in a row to a triangle, so each gets an index of
    // its own. They must sit between the regular triangles and the cards, since lods counts both
    // off the end.
    for (SkinVertex v : game.prints) {
        paint(v, v.normal[2] > 0 ? front : back);
        m.indices.push_back(uint32_t(m.vertices.size()));
        m.vertices.push_back(v);
    }
    m.printIndexCount = uint32_t(game.prints.size());
    m.cardIndexCount = uint32_t(cards.size());
    m.indices.insert(m.indices.end(), cards.begin(), cards.end());

    m.trimSlot = slot(colors.jerseySecondary, float(colors.jerseyDesign), colors.jerseyTertiary, 0);
    m.bibSlot = slot(colors.bibMain, float(colors.bibDesign), colors.bibAccent, 0);
    // The hem: the lowest point of the jersey's back near the middle.
    constexpr float kNeck = 1.34913f;
    // Starting at the neck shows whether anything was found: if no vertex lies lower, a fixed
    // height takes over.
    float hem = kNeck;
    for (const auto &v : game.body.vertices)
        if (std::lround(v.extra[2]) == 1 && std::fabs(v.position[0]) < 0.04f && v.normal[2] < 0) hem = std::min(hem, v.position[1]);
    if (!(hem < kNeck)) hem = 1.132f;
    m.kitSlot = slot({hem, hem, 0}, kNeck, {0.14066f, 1.34422f, 0.18852f}, 1.032f);
    return m;
}

// Merges vertices that share a cell of edge c and a leading bone, and moves them to the mean
// position of their cluster. The corners lod::cluster returns are still numbers of source
// vertices, which is how colour, uv and kit data carry over.
RiderLod RiderModel::clustered(const std::vector<SkinVertex> &vertices, const std::vector<uint32_t> &indices,
                               size_t regularIndices, float c) {
    std::unordered_map<CellKey, size_t, CellHash> clusters;
    std::vector<size_t> clusterOf(vertices.size());
    std::vector<Vec3> sums;
    std::vector<uint32_t> counts, representative;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const auto &v = vertices[i];
        const CellKey key {dominantJoint(v), cellOf(v.position[0], c), cellOf(v.position[1], c), cellOf(v.position[2], c)};
        // A new cluster takes the next free number, so sums, counts and representative must grow
        // together.
        auto [it, fresh] = clusters.try_emplace(key, sums.size());
        if (fresh) {
            sums.push_back({});
            counts.push_back(0);
            representative.push_back(uint32_t(i));
        }
        sums[it->second] += pos(v);
        ++counts[it->second];
        clusterOf[i] = it->second;
    }
    std::vector<Vec3> centroids(sums.size());
    for (size_t k = 0; k < sums.size(); ++k) centroids[k] = sums[k] / float(counts[k]);

    std::vector<std::array<uint32_t, 3>> triangles;
    triangles.reserve(regularIndices / 3);
    for (size_t i = 0; i + 2 < regularIndices && i + 2 < indices.size(); i += 3)
        triangles.push_back({indices[i], indices[i + 1], indices[i + 2]});
    RiderLod lod;
    // A corner that keeps its own normal is the same vertex in every triangle it ends up in: one
    // vertex for them all, so that a coarser level shades fewer vertices than the model it stands
    // in for (a CPU device shades them on one thread). A corner given its face's normal is its own.
    std::unordered_map<uint32_t, uint32_t> shared;
    for (const auto &t : lod::cluster(triangles, clusterOf, centroids)) {
        const Vec3 c0 = centroids[clusterOf[t[0]]], c1 = centroids[clusterOf[t[1]]], c2 = centroids[clusterOf[t[2]]];
        Vec3 face = cross(c1 - c0, c2 - c0);
        const float len = length(face);
        face = (len > 0 && std::isfinite(len)) ? face / len : Vec3 {};
        // Turns the face normal to the side the corners' own normals point to on the whole.
        if (dot(face, nrm(vertices[t[0]]) + nrm(vertices[t[1]]) + nrm(vertices[t[2]])) < 0) face = -face;
        for (uint32_t corner : t) {
            SkinVertex v = vertices[corner];
            const auto &rep = vertices[representative[clusterOf[corner]]];
            const Vec3 p = centroids[clusterOf[corner]];
            v.position[0] = p.x;
            v.position[1] = p.y;
            v.position[2] = p.z;
            const bool ownNormal = dot(nrm(v), face) > 0;
            if (ownNormal) {
                // The key is the source vertex, not its cluster, so corners at one place with
                // different colours or uv stay apart.
                const auto [it, fresh] = shared.try_emplace(corner, uint32_t(lod.vertices.size()));
                if (!fresh) {
                    lod.indices.push_back(it->second);
                    continue;
                }
            } else {
                v.normal[0] = face.x;
                v.normal[1] = face.y;
                v.normal[2] = face.z;
            }
            // Corners of one cluster must move as one: with their own weights they would part when
            // the skeleton bends, and gaps would open.
            std::copy(std::begin(rep.joints), std::end(rep.joints), std::begin(v.joints));
            std::copy(std::begin(rep.weights), std::end(rep.weights), std::begin(v.weights));
            lod.indices.push_back(uint32_t(lod.vertices.size()));
            lod.vertices.push_back(v);
        }
    }
    return lod;
}

// Level 0 is the full model. Each coarser one is clustered from that full mesh, not from the level
// before, and has no prints or cards.
std::vector<RiderLod> RiderModel::lods() const {
    std::vector<RiderLod> out;
    out.push_back({vertices, indices, cardIndexCount});
    const size_t regular = indices.size() - printIndexCount - cardIndexCount;
    for (size_t level = 1; level < kCellSizes.size(); ++level) out.push_back(clustered(vertices, indices, regular, kCellSizes[level]));
    return out;
}

skinning::SkinPose RiderModel::pose(const animation::PoseInput &in) const {
    using namespace skinning::game;
    const GameRider &game = GameRider::shared();
    // Replaces NaN only; infinite blends are left to the clamps.
    auto finite = [](float x) { return std::isnan(x) ? 0.0f : x; };
    const float o = std::clamp(finite(in.besideBlend), 0.0f, 1.0f);
    // The ramp begins at a stopBlend of 0.25 and is complete at about 0.667.
    const float h = smootherstep01((std::clamp(finite(in.stopBlend), 0.0f, 1.0f) - 0.25f) / 0.41666663f);
    const float t = std::clamp(finite(in.coastBlend), 0.0f, 1.0f);
    // The four weights add up to 1: o = 0.2, h = 0.5, t = 0.25 give 0.3, 0.1, 0.4 and 0.2.
    const std::array<float, 4> weights {(1 - o) * (1 - h) * (1 - t), (1 - o) * (1 - h) * t, (1 - o) * h, o};

    std::array<DualQuat, kBones> sum;
    // The weighted sum has to start from zero, not from a rotation.
    for (auto &b : sum) b.real = {0, 0, 0, 0};
    for (size_t role = 0; role < 4; ++role) {
        if (!(weights[role] > 0)) continue;
        const clip::Clip &c = game.clips[role];
        const size_t F = c.frames.size();
        size_t index;
        float e;
        if (role <= Coasting) {
            const auto &a = c.crank;
            const float w = animation::turn(finite(in.crank) - a[0]);
            // The frames whose angle from the first is at most w.
            size_t k = size_t(std::upper_bound(a.begin(), a.end(), w, [&](float x, float ai) { return x < ai - a[0]; }) - a.begin());
            // Keeps k and k - 1 both valid frames, which needs at least two. With angles 0, 0.1
            // and 0.3 from the first and w = 0.2, k is 2, index 1 and e 0.5.
            k = std::clamp<size_t>(k, 1, F - 1);
            index = k - 1;
            const float span = a[k] - a[index];
            e = span > 0 ? (w - (a[index] - a[0])) / span : 0.0f;
        } else {
            // F frames span F - 1 steps, after which the clip repeats. A negative clock wraps
            // round: with F = 5, -0.5 becomes 3.5.
            const float v = std::fmod(finite(in.clock) * c.rate, float(F - 1));
            const float vv = v < 0 ? v + float(F - 1) : v;
            // A tiny negative v can round up to F - 1 exactly; the limit then gives the last step
            // with e = 1.
            index = std::min(F - 2, size_t(std::floor(vv)));
            e = vv - float(index);
        }
        for (uint32_t b = 0; b < kBones; ++b) DualQuat::addAligned(sum[b], c.boneBetween(index, e, b), weights[role]);
    }
    skinning::SkinPose out;
    // A weighted sum of unit dual quaternions is in general not of unit length.
    for (uint32_t b = 0; b < kBones; ++b) out.bones[b] = sum[b].normalised();

    // The wheels turn about their hubs wherever the clip carries them.
    const float theta = finite(in.wheel);
    const std::array<float, 4> q {std::sin(theta / 2), 0, 0, std::cos(theta / 2)};
    constexpr std::array<std::pair<uint32_t, std::array<float, 3>>, 2> wheels {
        {{39, {-0.00087f, 0.32316f, 0.57861f}}, {43, {-0.00087f, 0.32316f, -0.39549f}}}};
    for (const auto &[bone, pivot] : wheels) {
        DualQuat &d = out.bones[bone];
        // P is where the clip carries the hub. The translation P - r below sends the hub to P
        // again after the added spin, so the wheel turns in place.
        const auto P = d.apply(pivot);
        const auto real = DualQuat::mul(q, d.real);
        const auto r = DualQuat::rotate(real, pivot);
        d = DualQuat::fromRotationTranslation(real, {P[0] - r[0], P[1] - r[1], P[2] - r[2]});
    }
    // Written after the blending and normalising, which would alter the packed values.
    out.bones[skinning::TRIM_SLOT] = trimSlot;
    out.bones[skinning::BIB_SLOT] = bibSlot;
    out.bones[skinning::KIT_SLOT] = kitSlot;
    return out;
}

} // namespace vw::rider
