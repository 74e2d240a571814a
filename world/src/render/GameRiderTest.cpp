/*
 * Builds mesh and clip records in memory, byte by byte, and checks what the parsers accept, which
 * error text they refuse with and what they derive from a good record. The helpers start from
 * valid data, so a test spoils one property and can tie the outcome to it. Later tests cut prints
 * out of a small flat cloth whose positions follow directly from u and v. The last ones take the
 * shared built-in rider and check its regions, clips, prints and leg joints against each other.
 */
#include "render/GameRider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "render/GamePrints.h"
#include "render/GameRiderData.h"

namespace vw::skinning::game {
namespace {

// The defaults describe a corner the parser accepts: a normal of length 1, weights that sum to 1,
// u and v inside 0 to 1, and joints below 45. A test therefore changes only the field it is about.
struct Corner {
    float p[3] = {0, 1, 0}, n[3] = {0, 0, 1}, uv[2] = {0.5f, 0.5f};
    uint8_t region = 1;
    uint32_t ja = 3, jb = 4;
    float wa = 1, wb = 0;
};

// Lays out a 16-byte header (8 of magic, the corner count, the bone count) and then 49 packed
// bytes for each corner: 12 + 12 + 8 + 1 + 4 x 4. The bone count is a parameter so that a test can
// put a wrong one in an otherwise good record.
std::vector<uint8_t> meshBytes(const std::vector<Corner> &corners, uint32_t bones = 45) {
    std::vector<uint8_t> b(16 + 49 * corners.size());
    std::memcpy(b.data(), "VGRD0001", 8);
    const uint32_t n = uint32_t(corners.size());
    std::memcpy(b.data() + 8, &n, 4);
    std::memcpy(b.data() + 12, &bones, 4);
    uint8_t *p = b.data() + 16;
    for (const auto &c : corners) {
        std::memcpy(p, c.p, 12);
        std::memcpy(p + 12, c.n, 12);
        std::memcpy(p + 24, c.uv, 8);
        p[32] = c.region;
        // The single region byte at 32 leaves the fields after it at odd offsets, so they are
        // copied with memcpy instead of being written through a typed pointer.
        std::memcpy(p + 33, &c.ja, 4);
        std::memcpy(p + 37, &c.jb, 4);
        std::memcpy(p + 41, &c.wa, 4);
        std::memcpy(p + 45, &c.wb, 4);
        p += 49;
    }
    return b;
}

// The corners lie at (0, 1, 0), (0.1, 1, 0) and (0, 1.1, 0). They have to differ, since the parser
// merges equal corners and the expected count of 3 would no longer hold.
std::vector<Corner> triangle(uint8_t region = 1) {
    std::vector<Corner> t(3);
    for (auto &c : t) c.region = region;
    t[1].p[0] = 0.1f;
    t[2].p[1] = 1.1f;
    return t;
}

// Folds both results of a parse into one string so that a table can compare them. The number after
// "ok" counts vertices after merging, not corners in the record: six corners that repeat a
// triangle give "ok 3".
std::string meshOutcome(const std::vector<uint8_t> &b, uint32_t limit = 100) {
    auto r = mesh::Mesh::parse(b.data(), b.size(), limit);
    if (auto *e = std::get_if<ParseError>(&r)) return e->text;
    return "ok " + std::to_string(std::get<mesh::Mesh>(r).vertices.size());
}

TEST(GameRiderMesh, RecordsAndTheirFaults) {
    auto spans = triangle();
    spans[2].region = 2;
    auto region6 = triangle(6), region17 = triangle(17);
    auto badNormal = triangle();
    badNormal[1].n[2] = 0.7f; // squared 0.49
    auto badWeights = triangle();
    // Each weight is in range by itself; only their sum, 1.0011, is out of tolerance.
    badWeights[0].wa = 0.6f;
    badWeights[0].wb = 0.4011f;
    auto badJoint = triangle();
    // Bones run from 0 to 44, so 45 is the first number out of range. This corner gives the joint
    // a weight of 0, which shows that the index is checked even where it has no influence.
    badJoint[2].jb = 45;
    auto badUv = triangle();
    badUv[0].uv[1] = 1.01f;
    auto far = triangle();
    far[0].p[2] = -3.01f;
    auto twice = triangle();
    twice.insert(twice.end(), twice.begin(), twice.end());
    auto shortRecord = meshBytes(triangle());
    shortRecord.pop_back();
    struct Case {
        const char *name;
        std::vector<uint8_t> bytes;
        std::string want;
        uint32_t limit = 100;
    };
    // The doubled triangle appears twice on purpose. Under a limit of 100 it parses to 3 vertices,
    // while under a limit of 5 it is refused, so the limit applies to the 6 corners stored and not
    // to the 3 left after merging.
    const std::vector<Case> cases = {
        {"a triangle", meshBytes(triangle()), "ok 3"},
        {"equal corners merge", meshBytes(twice), "ok 3"},
        {"wrong magic", [] { auto b = meshBytes(triangle()); b[7] = '2'; return b; }(), "unsupported game rider mesh header"},
        {"too short", std::vector<uint8_t>(15, 0), "unsupported game rider mesh header"},
        {"one byte short", shortRecord, "game rider mesh counts do not match its length"},
        {"44 bones", meshBytes(triangle(), 44), "game rider mesh counts do not match its length"},
        {"over the limit", meshBytes(twice), "game rider mesh counts do not match its length", 5},
        {"two corners", meshBytes({Corner {}, Corner {}}), "game rider mesh counts do not match its length"},
        {"regions 1, 1, 2", meshBytes(spans), "a game rider triangle spans two regions"},
        {"region 6", meshBytes(region6), "unknown game rider region"},
        {"region 17", meshBytes(region17), "unknown game rider region"},
        {"region 21", meshBytes(triangle(21)), "ok 3"},
        {"normal 0.7 long", meshBytes(badNormal), "invalid game rider vertex, uv or skin weights"},
        {"weights sum 1.0011", meshBytes(badWeights), "invalid game rider vertex, uv or skin weights"},
        {"joint 45", meshBytes(badJoint), "invalid game rider vertex, uv or skin weights"},
        {"v over 1", meshBytes(badUv), "invalid game rider vertex, uv or skin weights"},
        {"a corner 3.01 m out", meshBytes(far), "invalid game rider vertex, uv or skin weights"},
    };
    for (const auto &c : cases) EXPECT_EQ(meshOutcome(c.bytes, c.limit), c.want) << c.name;
    // A huge count in a short record never reaches an allocation.
    auto huge = meshBytes(triangle());
    // The count is a multiple of three and lies below the limit passed in, so neither of those
    // rules can account for the refusal; the record's length has to.
    const uint32_t lots = 0xfffffff0u;
    std::memcpy(huge.data() + 8, &lots, 4);
    EXPECT_EQ(meshOutcome(huge, 0xffffffffu), "game rider mesh counts do not match its length");
}

TEST(GameRiderMesh, VerticesTakeTheirRegionAndTheHeavierJointFirst) {
    auto cards = triangle(21);
    cards[0].ja = 5;
    cards[0].jb = 9;
    cards[0].wa = 0.4f;
    cards[0].wb = 0.6f;
    auto bytes = meshBytes(cards);
    auto m = std::get<mesh::Mesh>(mesh::Mesh::parse(bytes.data(), bytes.size(), 100));
    const SkinVertex &v = m.vertices[0];
    EXPECT_EQ(v.extra[0], 3);
    EXPECT_EQ(v.extra[3], 21);            // cards keep their own region
    EXPECT_FLOAT_EQ(v.color[0], 0.0110f); // coloured as a wheel (region 11)
    EXPECT_FLOAT_EQ(v.extra[1], 0.15f);
    // The record names joint 5 first with weight 0.4 and joint 9 second with 0.6, so the parser
    // has to swap the joints and their weights together.
    EXPECT_EQ(v.joints[0], 9u);
    EXPECT_EQ(v.joints[1], 5u);
    EXPECT_FLOAT_EQ(v.weights[0], 0.6f);
    EXPECT_EQ(m.indices, (std::vector<uint32_t> {0, 1, 2}));
    // The corners carry u and v of 0.5, yet region 16 comes out with u at -1, so the parser
    // overrides the stored value for this region.
    auto untextured = meshBytes(triangle(16));
    auto u = std::get<mesh::Mesh>(mesh::Mesh::parse(untextured.data(), untextured.size(), 100));
    EXPECT_EQ(u.vertices[0].uv[0], -1);
    EXPECT_EQ(u.vertices[0].extra[2], 0);
}

// Writes a 20-byte header and then the frames one after another, 1440 bytes each: 45 bones of 32
// bytes, the real part before the dual. Bone 7 of frame 1 starts at 20 + 1440 + 7 x 32 = 1684. The
// callback is asked once for each bone of each frame.
std::vector<uint8_t> clipBytes(uint32_t frames, const std::function<DualQuat(uint32_t frame, uint32_t bone)> &q, float rate = 30) {
    std::vector<uint8_t> b(20 + size_t(frames) * 1440);
    std::memcpy(b.data(), "VGAN0001", 8);
    const uint32_t bones = 45;
    std::memcpy(b.data() + 8, &bones, 4);
    std::memcpy(b.data() + 12, &frames, 4);
    std::memcpy(b.data() + 16, &rate, 4);
    for (uint32_t f = 0; f < frames; ++f)
        for (uint32_t k = 0; k < 45; ++k) {
            const DualQuat d = q(f, k);
            std::memcpy(b.data() + 20 + f * 1440 + k * 32, d.real.data(), 16);
            std::memcpy(b.data() + 20 + f * 1440 + k * 32 + 16, d.dual.data(), 16);
        }
    return b;
}

// A crank clip turning the crank by `turn(f)` radians in frame f.
std::vector<uint8_t> crankClip(uint32_t frames, const std::function<float(uint32_t)> &turn) {
    // Just one bone moves, about an axis through the bracket's height, and the others stay at
    // identity. The parser therefore has to read the turn from clip::kPedalBone.
    return clipBytes(frames, [&](uint32_t f, uint32_t bone) {
        if (bone == clip::kPedalBone) return DualQuat::aboutPivot({1, 0, 0}, turn(f), {0, 0.25624f, 0});
        return DualQuat::identity();
    });
}

std::string clipOutcome(const std::vector<uint8_t> &b, bool crank) {
    auto r = clip::Clip::parse(b.data(), b.size(), crank);
    if (auto *e = std::get_if<ParseError>(&r)) return e->text;
    return "ok";
}

TEST(GameRiderClip, RecordsAndTheirFaults) {
    // Twenty-two frames make 21 steps of about 0.3 radians, so the last frame closes the turn at
    // 2π and poses the crank as frame 0 does.
    const auto once = [](uint32_t f) { return 6.2831853f * float(f) / 21; };
    EXPECT_EQ(clipOutcome(crankClip(22, once), true), "ok");
    // This and the next two checks pin the range of frame counts: 1801 is one too many, 1800 is
    // accepted, and a single frame is too few.
    auto still = clipBytes(1801, [](uint32_t, uint32_t) { return DualQuat::identity(); });
    EXPECT_EQ(clipOutcome(still, false), "game rider clip counts do not match its length");
    EXPECT_EQ(clipOutcome(clipBytes(1800, [](uint32_t, uint32_t) { return DualQuat::identity(); }), false), "ok");
    EXPECT_EQ(clipOutcome(clipBytes(1, [](uint32_t, uint32_t) { return DualQuat::identity(); }), false),
              "game rider clip counts do not match its length");
    EXPECT_EQ(clipOutcome(clipBytes(
                              2, [](uint32_t, uint32_t) { return DualQuat::identity(); }, 0),
                          false),
              "game rider clip counts do not match its length");
    EXPECT_EQ(clipOutcome(std::vector<uint8_t>(19, 0), false), "unsupported game rider clip header");
    auto scaled = clipBytes(2, [](uint32_t f, uint32_t b) {
        DualQuat d;
        // One quaternion of length 1.002 is enough to refuse the clip. It sits in the second
        // frame, so checking the first alone would not find it.
        if (f == 1 && b == 7) d.real[3] = 1.002f;
        return d;
    });
    EXPECT_EQ(clipOutcome(scaled, false), "invalid game rider clip pose");
    // Backwards between two frames, or 2π + 0.06 over the clip.
    EXPECT_EQ(clipOutcome(crankClip(22, [&](uint32_t f) { return f == 5 ? once(3) : once(f); }), true),
              "game rider crank clip does not turn its cranks once");
    EXPECT_EQ(clipOutcome(crankClip(22, [](uint32_t f) { return (6.2831853f + 0.06f) * float(f) / 21; }), true),
              "game rider crank clip does not turn its cranks once");
    // Still cranks are fine for a clip that is not a crank clip.
    EXPECT_EQ(clipOutcome(crankClip(22, [](uint32_t) { return 0.0f; }), false), "ok");
}

TEST(GameRiderClip, CrankAnglesRiseAndCloseTheLoopAndTheUpperBodyIsDamped) {
    auto bytes = clipBytes(22, [](uint32_t f, uint32_t bone) {
        const float a = 6.2831853f * float(f) / 21;
        if (bone == clip::kPedalBone) return DualQuat::aboutPivot({1, 0, 0}, a, {0, 0.25624f, 0});
        if (bone == 12) return DualQuat::aboutPivot({0, 0, 1}, 0.2f * std::sin(a), {0, 1, 0});
        return DualQuat::identity();
    });
    auto c = std::get<clip::Clip>(clip::Clip::parse(bytes.data(), bytes.size(), true));
    ASSERT_EQ(c.crank.size(), 22u);
    // The angles are unwrapped: the last is a full turn above the first instead of returning to
    // it, which is what lets the strict rise below hold through the final frame.
    EXPECT_FLOAT_EQ(c.crank.back(), c.crank.front() + 6.2831853f);
    for (size_t i = 1; i < 22; ++i) EXPECT_GT(c.crank[i], c.crank[i - 1]);
    // Bone 12 swings half as far once damped towards its mean (which is the rest pose).
    const int quarter = 5; // about a quarter turn
    const float raw = 0.2f * std::sin(6.2831853f * quarter / 21);
    // For a turn about z, the quaternion's z component is the sine of half the angle, so twice its
    // arcsine gives the angle back. The absolute value is needed because a quaternion and its
    // negative stand for the same rotation. At frame 5 the raw swing is about 0.199 and the damped
    // one should be near 0.1.
    const float damped = 2 * std::asin(std::fabs(c.frames[quarter][12].real[2]));
    EXPECT_NEAR(damped, raw / 2, 0.01f);
    // Bones outside 10-30 are as stored.
    EXPECT_EQ(c.frames[quarter][clip::kCrankBone].real[3], 1);
}

TEST(GameRiderClip, BlendsNormaliseBackToRigidTransforms) {
    DualQuat zero;
    // A real part of zero has no direction to normalise, so the result has to be the identity,
    // with the dual part dropped as well.
    zero.real = {0, 0, 0, 0};
    zero.dual = {1, 2, 3, 4};
    EXPECT_EQ(zero.normalised().real, (std::array<float, 4> {0, 0, 0, 1}));
    EXPECT_EQ(zero.normalised().dual, (std::array<float, 4> {0, 0, 0, 0}));
    // The quaternion has length 1, as 0.36 + 0.64 = 1. Doubling both parts below leaves the
    // transform they stand for unchanged, so normalising has to return the same translation.
    DualQuat t = DualQuat::fromRotationTranslation({0, 0.6f, 0, 0.8f}, {1, 2, 3});
    DualQuat scaled;
    for (int i = 0; i < 4; ++i) {
        scaled.real[i] = 2 * t.real[i];
        scaled.dual[i] = 2 * t.dual[i];
    }
    auto back = scaled.normalised().translation();
    EXPECT_NEAR(back[0], 1, 1e-5);
    EXPECT_NEAR(back[1], 2, 1e-5);
    EXPECT_NEAR(back[2], 3, 1e-5);
}

TEST(GameRiderPrints, PiecesAreShortAndAPointOffTheClothDropsOnlyItsPiece) {
    std::vector<prints::UvTriangle> pieces;
    // The longest edge is 0.1414. Two halvings leave 0.0354, over the 0.025 allowed, and three
    // leave 0.0177. Each halving turns a triangle into four, hence 4 x 4 x 4 = 64.
    prints::split({{{0, 0}, {0.1f, 0}, {0, 0.1f}}}, 1, 1, pieces);
    EXPECT_EQ(pieces.size(), 64u); // 0.1 m edges: three halvings
    for (const auto &p : pieces)
        for (int k = 0; k < 3; ++k)
            EXPECT_LE(std::hypot(p[k][0] - p[(k + 1) % 3][0], p[k][1] - p[(k + 1) % 3][1]), 0.025f);

    // A flat square of jersey, 1 m per unit of u and v, and a print whose shape reaches past it.
    mesh::Mesh cloth;
    auto vertex = [](float u, float v) {
        SkinVertex s {};
        s.position[0] = u;
        // The height falls as v grows, and the cloth lies at z = 0 facing +z. Any lift along the
        // normal therefore shows up in z alone.
        s.position[1] = 1 - v;
        s.normal[2] = 1;
        s.extra[3] = 1;
        s.joints[0] = s.joints[1] = 11; // one joint: the print doubles it at weight 0
        s.weights[0] = 1;
        s.uv[0] = u;
        s.uv[1] = v;
        return s;
    };
    // A grid of 21 by 21 vertices, 0.01 apart, covers u and v from 0.4 to 0.6.
    for (int r = 0; r <= 20; ++r)
        for (int c = 0; c <= 20; ++c) cloth.vertices.push_back(vertex(0.4f + 0.01f * c, 0.4f + 0.01f * r));
    for (uint32_t r = 0; r < 20; ++r)
        for (uint32_t c = 0; c < 20; ++c) {
            // `a` is a cell's first corner; a + 1 is its neighbour in the row, a + 21 the one in
            // the next row and a + 22 the one diagonally across. Both triangles share the edge
            // from a to a + 22, so the cell has no gap.
            const uint32_t a = r * 21 + c;
            cloth.indices.insert(cloth.indices.end(), {a, a + 1, a + 22, a, a + 22, a + 21});
        }
    prints::Shape square;
    square.points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    square.triangles = {{0, 1, 2}, {0, 2, 3}};
    prints::Shape reaching = square;
    reaching.points.push_back({5, 0});
    reaching.points.push_back({5, 1});
    reaching.triangles.push_back({1, 4, 5});
    // 10 cm high: the square covers u and v 0.45 to 0.55, the long triangle reaches to u 0.95.
    const auto squareOnly = prints::onCloth(cloth, {prints::Print {{square}, 0.5f, 0.5f, 1, 0.1f}});
    const auto out = prints::onCloth(cloth, {prints::Print {{reaching}, 0.5f, 0.5f, 1, 0.1f}});
    ASSERT_FALSE(squareOnly.empty());
    // The long triangle runs off the cloth at u 0.6, but its pieces between 0.55 and 0.6 have to
    // survive. Equal sizes would mean that one missed point had dropped the whole triangle.
    EXPECT_GT(out.size(), squareOnly.size());
    EXPECT_EQ(out.size() % 3, 0u);
    for (const auto &v : out) {
        EXPECT_LE(v.position[0], 0.6f + 1e-4f); // nothing off the cloth
        // The print floats 2 mm above the cloth along its normal.
        EXPECT_NEAR(v.position[2], 0.002f, 1e-6);
        EXPECT_EQ(v.extra[3], 6);
        EXPECT_EQ(v.extra[2], 7);
        EXPECT_EQ(v.joints[0], 11u);
        EXPECT_EQ(v.joints[1], 11u);
        EXPECT_EQ(v.weights[1], 0);
        EXPECT_EQ(v.uv[0], -1);
    }
}

TEST(GameRider, TheBuiltInRiderIsWholeAndTheSameEveryTime) {
    const GameRider &g = GameRider::shared();
    EXPECT_EQ(&g, &GameRider::shared());
    // Our generator's numbers.
    EXPECT_GT(g.body.vertices.size(), 1000u);
    EXPECT_GT(g.equipment.vertices.size(), 1000u);
    EXPECT_EQ(g.body.indices.size() % 3, 0u);
    std::set<int> bodyRegions, equipmentRegions;
    for (const auto &v : g.body.vertices) bodyRegions.insert(int(v.extra[3]));
    for (const auto &v : g.equipment.vertices) equipmentRegions.insert(int(v.extra[3]));
    // Region 6 is absent from the body because the prints carry it, and the mesh parser refuses it
    // in a record.
    EXPECT_EQ(bodyRegions, (std::set<int> {0, 1, 2, 3, 4, 5, 7, 8, 9}));
    EXPECT_EQ(equipmentRegions, (std::set<int> {10, 11, 12, 13, 14, 15, 16, 20, 21, 22, 23}));
    // Frame count and rate for each role, in role order. The first two are the crank clips, so
    // they alone have crank angles below.
    const std::pair<size_t, float> clips[4] = {{22, 30}, {22, 30}, {48, 7.5f}, {2, 30}};
    for (int role = 0; role < 4; ++role) {
        EXPECT_EQ(g.clips[size_t(role)].frames.size(), clips[role].first) << role;
        EXPECT_EQ(g.clips[size_t(role)].rate, clips[role].second) << role;
        EXPECT_EQ(g.clips[size_t(role)].crank.empty(), role >= 2) << role;
    }
    // Both prints land on the jersey: some in front (below u 0.695 of the cloth they came from:
    // z forward on the chest) and some on the back.
    ASSERT_FALSE(g.prints.empty());
    size_t front = 0, back = 0;
    // A normal that points steeply down counts as front even when its z is not positive.
    for (const auto &v : g.prints) (v.normal[2] > 0 || v.normal[1] < -0.5f ? front : back)++;
    EXPECT_GT(front, 0u);
    EXPECT_GT(back, 0u);
    // No jersey triangle is stretched across the texture (a seam face would ruin the prints' scale).
    for (size_t i = 0; i + 2 < g.body.indices.size(); i += 3) {
        const SkinVertex *t[3] = {&g.body.vertices[g.body.indices[i]], &g.body.vertices[g.body.indices[i + 1]],
                                  &g.body.vertices[g.body.indices[i + 2]]};
        if (t[0]->extra[3] != 1) continue;
        // A face joining u 0.98 to u 0.02 would span 0.96 of the texture; the limit of 0.1 rejects
        // it while leaving room for ordinary triangles.
        for (int k = 0; k < 3; ++k) ASSERT_LT(std::fabs(t[k]->uv[0] - t[(k + 1) % 3]->uv[0]), 0.1f) << i;
    }
    // The two records make the same meshes on every build.
    EXPECT_EQ(data::bodyRecord(), data::bodyRecord());
}

TEST(GameRider, ThePedallingClipKeepsTheFeetOnThePedals) {
    const GameRider &g = GameRider::shared();
    const auto &bones = data::skeleton();
    const auto &c = g.clips[Pedalling];
    for (size_t f = 0; f < c.frames.size(); f += 5) {
        // The ankle rides at a fixed offset over its pedal.
        for (auto [foot, pedal] : {std::pair {4u, 41u}, std::pair {7u, 42u}}) {
            // A bone's transform carries bind pose points to the frame's pose, so applying it to
            // the bone's head gives where that joint is now.
            const auto ankle = c.frames[f][foot].apply(bones[foot].head);
            const auto p = c.frames[f][pedal].apply(bones[pedal].head);
            // The two offsets are the y and z of kAnkleOverPedal; x is not compared.
            EXPECT_NEAR(ankle[1] - p[1], 0.075f, 1e-3) << f;
            EXPECT_NEAR(ankle[2] - p[2], -0.02f, 1e-3) << f;
            // The shin's far end meets the ankle: the leg holds together.
            const auto shinEnd = c.frames[f][foot - 1].apply(bones[foot - 1].tail);
            EXPECT_NEAR(shinEnd[1], ankle[1], 2e-3) << f;
            EXPECT_NEAR(shinEnd[2], ankle[2], 2e-3) << f;
        }
    }
}

} // namespace
} // namespace vw::skinning::game
