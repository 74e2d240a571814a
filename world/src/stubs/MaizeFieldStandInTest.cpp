#include "stubs/MaizeFieldStandIn.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vw::stubs {
namespace {

// A straight route north, 600 m long, on flat ground.
route::Route straight() {
    route::RouteInput in;
    for (int i = 0; i <= 60; ++i) in.points.push_back({46 + i * 10 / 111194.9266, 14, 100});
    return std::get<route::Route>(route::Route::prepareRound(in, {}));
}

TEST(MaizeFieldStandIn, CardsCarryWhatTheMaizeShadingReads) {
    const route::Route route = straight();
    const MaizeCardMesh mesh = MaizeFieldStandIn::cards(route, [](float, float) { return 0.0f; });
    ASSERT_FALSE(mesh.vertices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (uint32_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size());
    size_t rows = 0, plants = 0;
    for (const auto &v : mesh.vertices) {
        EXPECT_EQ(v.extra.x, 16.0f);
        EXPECT_GE(v.extra.y, 0.0f);
        EXPECT_LE(v.extra.y, 1.0f);
        // The card's height on the texture is its height over the ground.
        EXPECT_TRUE(v.extra.w == -0.05f || v.extra.w == 3.35f) << v.extra.w;
        EXPECT_FLOAT_EQ(v.position.y, v.extra.w);
        if (v.extra.z < 1999) {
            ++rows;
            EXPECT_GE(v.extra.z, 1000.0f);
        } else {
            ++plants;
            EXPECT_GE(v.extra.z, 2000.0f);
            EXPECT_LE(v.extra.z, 2004.0f);
            // A plant card spans one whole tile: its corners sit on whole numbers.
            EXPECT_EQ(v.extra.z, std::floor(v.extra.z));
        }
        EXPECT_NEAR(std::hypot(v.normal.x, v.normal.z), 1.0f, 1e-5f);
        EXPECT_EQ(v.normal.y, 0.0f);
    }
    EXPECT_GT(rows, 0u);
    EXPECT_GT(plants, 0u);
}

TEST(MaizeFieldStandIn, RowCodesRunAlongTheRowAtAMetreAMetre) {
    const route::Route route = straight();
    const MaizeCardMesh mesh = MaizeFieldStandIn::cards(route, [](float, float) { return 0.0f; });
    // Each row card's two feet: the code grows by the metres between them.
    for (size_t q = 0; q + 3 < mesh.vertices.size(); q += 4) {
        const auto &a = mesh.vertices[q], &b = mesh.vertices[q + 2];
        const float span = std::hypot(b.position.x - a.position.x, b.position.z - a.position.z);
        if (a.extra.z < 1999) {
            EXPECT_NEAR(b.extra.z - a.extra.z, span, 1e-3f) << q;
        }
        else EXPECT_FLOAT_EQ(b.extra.z - a.extra.z, 1.0f) << q;
    }
}

TEST(MaizeFieldStandIn, ShortRoutesAndMissingGroundHaveNoField) {
    route::RouteInput in;
    for (int i = 0; i <= 8; ++i) in.points.push_back({46 + i * 10 / 111194.9266, 14, 100});
    const route::Route shortRoute = std::get<route::Route>(route::Route::prepareRound(in, {}));
    EXPECT_TRUE(MaizeFieldStandIn::cards(shortRoute, [](float, float) { return 0.0f; }).vertices.empty());
    // Outside the ground the cards stand on the route's height.
    const route::Route route = straight();
    const MaizeCardMesh mesh = MaizeFieldStandIn::cards(route, [](float, float) { return -2e30f; });
    ASSERT_FALSE(mesh.vertices.empty());
    for (const auto &v : mesh.vertices) EXPECT_LT(std::fabs(v.position.y - v.extra.w), 50.0f);
}

} // namespace
} // namespace vw::stubs
