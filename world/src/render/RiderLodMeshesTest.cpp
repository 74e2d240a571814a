#include "render/RiderLodMeshes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "render/Renderer.h"
#include "render/RiderPass.h"

namespace vw::renderer {
namespace {

using skinning::SkinVertex;

SkinVertex vertex(float region, bool textured) {
    SkinVertex v{};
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
    EXPECT_EQ(order, (std::vector<uint32_t>{3, 4, 5, 15, 16, 17, 0, 1, 2, 12, 13, 14, 6, 7, 8, 9, 10, 11, 18, 19, 20}));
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

TEST(RiderLodMeshes, KitFabricIdsAreThoseTheShadingDresses) {
    struct Case {
        float kit;
        bool fabric;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{3, true}, Case{4, true}, Case{5, false},
                         Case{6, true}, Case{7, false}, Case{1.45f, true}, Case{4.6f, false}, Case{0.52f, true},
                         Case{-1, false}, Case{std::nanf(""), true}, Case{INFINITY, true}})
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
    EXPECT_EQ(order, (std::vector<uint32_t>{3, 4, 5, 0, 1, 2, 9, 10, 11, 6, 7, 8, 12, 13, 14, 15, 16, 17}));
    EXPECT_EQ(m.clothEnd, 6u);
    EXPECT_EQ(m.riderEnd, 12u);
    EXPECT_EQ(m.cardsStart, 15u);
    EXPECT_EQ(m.fabricEnds, (std::array<uint32_t, 3>{3, 9, 12}));
}

TEST(RiderDrawOrder, TheFirstVisibleStaysFirstAndTheRestGoByLevel) {
    // An all-accepting frustum, and one that keeps only x ≥ 0 (a sphere just touching is kept).
    const Planes all{Vec4{0, 0, 0, 1}, Vec4{0, 0, 0, 1}, Vec4{0, 0, 0, 1}, Vec4{0, 0, 0, 1}};
    const Planes right{Vec4{2, 0, 0, 0}, Vec4{0, 0, 0, 1}, Vec4{0, 0, 0, 1}, Vec4{0, 0, 0, 1}};
    std::vector<RiderDraw> draws = {{{0, 0, 0}, 1, 2, 0, 0}, {{0, 0, 0}, 1, 0, 1, 1}, {{0, 0, 0}, 1, 1, 2, 2}, {{0, 0, 0}, 1, 0, 3, 3}};
    std::vector<uint32_t> slots;
    for (const RiderDraw *d : RiderPass::mainPassOrder(draws, all)) slots.push_back(d->matrixSlot);
    EXPECT_EQ(slots, (std::vector<uint32_t>{0, 1, 3, 2}));
    draws[0].centre = {-1.5f, 0, 0}; // outside: the next visible leads
    draws[1].centre = {-1.0f, 0, 0}; // touching the plane: drawn
    slots.clear();
    for (const RiderDraw *d : RiderPass::mainPassOrder(draws, right)) slots.push_back(d->matrixSlot);
    EXPECT_EQ(slots, (std::vector<uint32_t>{1, 3, 2}));
}

} // namespace
} // namespace vw::renderer
