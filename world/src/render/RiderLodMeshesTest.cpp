#include "render/RiderLodMeshes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "render/Renderer.h"
#include "render/RiderPass.h"

namespace vw::renderer {
namespace {

using skinning::SkinVertex;

SkinVertex vertex(float region, bool textured) {
    SkinVertex v {};
    v.extra[3] = region;
    v.uv[0] = textured ? 0.5f : -1;
    return v;
}

// Triangle t uses vertices 3t … 3t + 2.
rider::RiderLod level(const std::vector<std::pair<float, std::array<bool, 3>>> &triangles, uint32_t cards) {
    rider::RiderLod l;
    for (const auto &[region, textured] : triangles)
        for (bool t : textured) {
            l.indices.push_back(uint32_t(l.vertices.size()));
            l.vertices.push_back(vertex(region, t));
        }
    l.cardIndexCount = cards;
    return l;
}

TEST(RiderLodMeshes, GroupsTrianglesByHowTheyAreShaded) {
    const bool T = true, F = false;
    const auto l = level({{1, {T, T, T}},   // rider-painted
                          {0, {T, T, F}},   // one corner without uv: cloth
                          {7, {T, T, T}},   // region 7: other painted
                          {12, {T, T, T}},  // a wheel: other painted
                          {-3, {T, T, T}},  // a negative region counts as 0: rider-painted
                          {2, {F, F, F}},   // cloth
                          {21, {T, T, T}}}, // a card, whatever its uv
                         3);
    RiderLodMeshes m;
    const auto order = RiderLodMeshes::order(l, m);
    EXPECT_EQ(order, (std::vector<uint32_t> {3, 4, 5, 15, 16, 17, 0, 1, 2, 12, 13, 14, 6, 7, 8, 9, 10, 11, 18, 19, 20}));
    EXPECT_EQ(m.clothEnd, 6u);
    EXPECT_EQ(m.riderEnd, 12u);
    EXPECT_EQ(m.cardsStart, 18u);
    EXPECT_EQ(m.total, 21u);
}

TEST(RiderLodMeshes, ALevelWithoutTexturesIsAllClothAndCardsMustFit) {
    const auto l = level({{1, {false, false, false}}, {3, {false, false, false}}}, 0);
    RiderLodMeshes m;
    RiderLodMeshes::order(l, m);
    EXPECT_EQ(m.clothEnd, 6u);
    EXPECT_EQ(m.riderEnd, 6u);
    EXPECT_EQ(m.cardsStart, 6u);
    auto bad = l;
    bad.cardIndexCount = 7;
    EXPECT_THROW(RiderLodMeshes::order(bad, m), std::exception);
    // A short last group still counts as a group.
    auto shortTail = level({{1, {true, true, true}}}, 0);
    shortTail.indices.push_back(0);
    RiderLodMeshes s;
    EXPECT_EQ(RiderLodMeshes::order(shortTail, s).size(), 4u);
    EXPECT_EQ(s.riderEnd, 4u);
}

// A level of cloth triangles over the given corners (each triangle its own three vertices, as
// the model repeats them where a normal or colour changes).
rider::RiderLod surface(const std::vector<std::array<std::array<float, 3>, 3>> &triangles) {
    rider::RiderLod l;
    for (const auto &t : triangles)
        for (const auto &p : t) {
            SkinVertex v = vertex(0, false);
            std::copy(p.begin(), p.end(), v.position);
            l.indices.push_back(uint32_t(l.vertices.size()));
            l.vertices.push_back(v);
        }
    return l;
}

using Corner = std::array<float, 3>;
using Triangle = std::array<Corner, 3>;

// The four faces of a tetrahedron about `at` of size `s`, wound one way (`flip` the other).
std::vector<Triangle> tetrahedron(Corner at, float s, bool flip) {
    const Corner a {at[0], at[1], at[2]}, b {at[0] + s, at[1], at[2]}, c {at[0], at[1] + s, at[2]}, d {at[0], at[1], at[2] + s};
    std::vector<Triangle> faces {{a, c, b}, {a, b, d}, {a, d, c}, {b, c, d}};
    if (flip)
        for (auto &f : faces) std::swap(f[1], f[2]);
    return faces;
}

TEST(RiderLodMeshes, OnlyTrianglesOfSurfacesClosedAllRoundAndFacingOutShowOneSide) {
    struct Case {
        const char *what;
        std::vector<Triangle> triangles;
        std::vector<bool> twoSided;
    };
    auto join = [](std::vector<Triangle> a, const std::vector<Triangle> &b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Corner o {0, 0, 0}, x {1, 0, 0}, y {0, 1, 0}, xy {1, 1, 0};
    std::vector<Triangle> folded = tetrahedron(o, 1, false);
    std::swap(folded[3][1], folded[3][2]);
    const std::vector<Case> cases {
        {"a closed surface", tetrahedron(o, 1, false), {false, false, false, false}},
        {"an open sheet", {{o, x, xy}, {o, xy, y}}, {true, true}},
        {"a small surface facing in beside a large one facing out",
         join(tetrahedron(o, 2, false), tetrahedron({5, 0, 0}, 1, true)),
         {false, false, false, false, true, true, true, true}},
        {"a face wound the other way, and its neighbours", folded, {true, true, true, true}},
        {"a triangle without area", {{o, x, x}}, {false}},
    };
    for (const Case &c : cases) {
        const rider::RiderLod l = surface(c.triangles);
        EXPECT_EQ(RiderLodMeshes::twoSided(l, l.indices.size()), c.twoSided) << c.what;
    }
}

TEST(RiderLodMeshes, ATwoSidedTriangleIsFollowedByItsOtherSideAndTheGroupsMoveOn) {
    rider::RiderLod l = surface({{Corner {0, 0, 0}, Corner {1, 0, 0}, Corner {1, 1, 0}}});
    // A card after it, drawn as it is.
    l.indices.insert(l.indices.end(), {0, 1, 2});
    l.cardIndexCount = 3;
    RiderLodMeshes m;
    EXPECT_EQ(RiderLodMeshes::order(l, m), (std::vector<uint32_t> {0, 1, 2, 0, 2, 1, 0, 1, 2}));
    EXPECT_EQ(m.fabricEnds[0], 0u);
    EXPECT_EQ(m.clothEnd, 6u);
    EXPECT_EQ(m.riderEnd, 6u);
    EXPECT_EQ(m.cardsStart, 6u);
    EXPECT_EQ(m.total, 9u);
}

TEST(RiderLodMeshes, KitFabricIdsAreThoseTheShadingDresses) {
    struct Case {
        float kit;
        bool fabric;
    };
    for (const Case c : {Case {0, false}, Case {1, true}, Case {2, true}, Case {3, true}, Case {4, true}, Case {5, false},
                         Case {6, true}, Case {7, false}, Case {1.45f, true}, Case {4.6f, false}, Case {0.52f, true},
                         Case {-1, false}, Case {std::nanf(""), true}, Case {INFINITY, true}})
        EXPECT_EQ(RiderLodMeshes::fabric(c.kit), c.fabric) << c.kit;
}

// Each group keeps its fabric first: one corner of the kit's fabric makes the triangle fabric.
TEST(RiderLodMeshes, EachGroupHoldsItsFabricFirst) {
    const bool T = true, F = false;
    auto l = level({{0, {F, F, F}},   // cloth group, skin
                    {0, {F, F, F}},   // cloth group, jersey on one corner
                    {1, {T, T, T}},   // rider group, helmet
                    {1, {T, T, T}},   // rider group, bib
                    {12, {T, T, T}},  // other group, the bike
                    {21, {T, T, T}}}, // a card
                   3);
    l.vertices[5].extra[2] = 1;
    for (int v = 9; v < 12; ++v) l.vertices[v].extra[2] = 2;
    for (int v = 12; v < 15; ++v) l.vertices[v].extra[2] = 8;
    RiderLodMeshes m;
    const auto order = RiderLodMeshes::order(l, m);
    EXPECT_EQ(order, (std::vector<uint32_t> {3, 4, 5, 0, 1, 2, 9, 10, 11, 6, 7, 8, 12, 13, 14, 15, 16, 17}));
    EXPECT_EQ(m.clothEnd, 6u);
    EXPECT_EQ(m.riderEnd, 12u);
    EXPECT_EQ(m.cardsStart, 15u);
    EXPECT_EQ(m.fabricEnds, (std::array<uint32_t, 3> {3, 9, 12}));
}

TEST(RiderDrawOrder, TheFirstVisibleStaysFirstAndTheRestGoByLevel) {
    // An all-accepting frustum, and one that keeps only x ≥ 0 (a sphere just touching is kept).
    const Planes all {Vec4 {0, 0, 0, 1}, Vec4 {0, 0, 0, 1}, Vec4 {0, 0, 0, 1}, Vec4 {0, 0, 0, 1}};
    const Planes right {Vec4 {2, 0, 0, 0}, Vec4 {0, 0, 0, 1}, Vec4 {0, 0, 0, 1}, Vec4 {0, 0, 0, 1}};
    std::vector<RiderDraw> draws = {{{0, 0, 0}, 1, 2, 0, 0}, {{0, 0, 0}, 1, 0, 1, 1}, {{0, 0, 0}, 1, 1, 2, 2}, {{0, 0, 0}, 1, 0, 3, 3}};
    std::vector<uint32_t> slots;
    for (const RiderDraw *d : RiderPass::mainPassOrder(draws, all)) slots.push_back(d->matrixSlot);
    EXPECT_EQ(slots, (std::vector<uint32_t> {0, 1, 3, 2}));
    draws[0].centre = {-1.5f, 0, 0}; // outside: the next visible leads
    draws[1].centre = {-1.0f, 0, 0}; // touching the plane: drawn
    slots.clear();
    for (const RiderDraw *d : RiderPass::mainPassOrder(draws, right)) slots.push_back(d->matrixSlot);
    EXPECT_EQ(slots, (std::vector<uint32_t> {1, 3, 2}));
}

} // namespace
} // namespace vw::renderer
