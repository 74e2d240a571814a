/*
 * Checks the box, the slab and the window look through the vertices and values they return. The
 * geometry tests lean on the fixed order of the quads, six vertices each, to tell sides from top,
 * so reordering the quads in the builders breaks them even if the shape stays the same.
 */
#include "buildings/HouseDetail.h"

#include <gtest/gtest.h>

using namespace vw;
using namespace vw::terrain;

namespace {

Vec3 centroid(const std::vector<mesh::Vertex> &v, size_t first, size_t count) {
    // The sum relies on a default Vec3 being zero.
    Vec3 c;
    for (size_t i = first; i < first + count; ++i) c += v[i].position;
    return c / float(count);
}

} // namespace

TEST(HouseBlock, FourSidesAndABrighterTopAllFacingOut) {
    std::vector<mesh::Vertex> v;
    const Vec3 colour {0.4f, 0.3f, 0.2f};
    // 0.6² + 0.8² = 1, so the axis is a unit vector, and being oblique it would expose swapped or
    // missign-ed components.
    const float s = 0.6f, c = 0.8f; // a turned axis
    house_detail::block(v, colour, {9, 0.5f, 0.1f, 1}, 3, -2, c, s, 2, 1, 0.5f, 2.5f);
    ASSERT_EQ(v.size(), 30u);
    const Vec3 centre {3, 1.5f, -2};
    for (size_t t = 0; t < 30; t += 3) {
        // The offset from the box's centre to a triangle's centroid points outward on a convex
        // box, so a positive dot product means an outward normal.
        EXPECT_GT(dot(v[t].normal, centroid(v, t, 3) - centre), 0) << "triangle " << t / 3;
        // The first 24 vertices are the four sides; the last six are the top.
        EXPECT_EQ(v[t].color, t < 24 ? colour : colour * 1.05f);
    }
    // The box reaches 2 along the axis and 1 across it.
    float along = 0, across = 0;
    for (const mesh::Vertex &p : v) {
        const float dx = p.position.x - 3, dz = p.position.z + 2;
        along = std::max(along, std::abs(dx * c + dz * s));
        // Projects onto the perpendicular of the axis; the absolute value makes its sign
        // irrelevant.
        across = std::max(across, std::abs(-dx * s + dz * c));
    }
    EXPECT_NEAR(along, 2, 1e-5f);
    EXPECT_NEAR(across, 1, 1e-5f);
}

TEST(HouseBlock, ReliefSlabHasDarkerSidesAndStandsOutOfTheWall) {
    std::vector<mesh::Vertex> v;
    const Vec3 colour {0.5f, 0.5f, 0.5f};
    // Wall along +x, outward normal −z.
    house_detail::relief(v, colour, {0, 0, 0.1f, 1}, 1, 0, 1, 0, 0, -1, 0.4f, 1, 1.2f, 0.3f);
    ASSERT_EQ(v.size(), 24u);
    // Indices 0, 6, 12 and 18 are the first vertices of the front, the two sides and the top.
    EXPECT_EQ(v[0].color, colour);
    EXPECT_EQ(v[6].color, colour * 0.92f);
    EXPECT_EQ(v[12].color, colour * 0.92f);
    EXPECT_EQ(v[18].color, colour);
    EXPECT_EQ(v[0].normal, (Vec3 {0, 0, -1}));
    EXPECT_EQ(v[6].normal, (Vec3 {-1, 0, 0}));
    EXPECT_EQ(v[12].normal, (Vec3 {1, 0, 0}));
    EXPECT_EQ(v[18].normal, (Vec3 {0, 1, 0}));
    // The outward normal is −z, so no vertex may lie behind the wall plane at z = 0.
    for (const mesh::Vertex &p : v) EXPECT_LE(p.position.z, 0.0f);
}

TEST(WindowStyleOf, FrameWidthAndShuttersByKindAndFraction) {
    const look::Look look = look::Look::builtIn(false);
    // Expected colours come from the same look as the tested call, so changing the palette does
    // not break the table.
    const Vec3 timber = look.color(look::Key::timber).lin(), frame = look.color(look::Key::window_frame).lin();
    const Vec3 shutter = look.color(look::Key::shutter).lin();
    struct Case {
        uint8_t kind;
        float r;
        Vec3 frame;
        std::optional<Vec3> shutters;
        float halfWidth;
    };
    // The rows at 0.35, 0.4, 0.6 and 0.7 sit exactly on the thresholds and pin which side each
    // belongs to: 0.35 already has the narrow window, and 0.6 still has no shutters.
    const Case cases[] = {
        {0, 0.3f, timber, std::nullopt, 0.66f},
        {0, 0.35f, timber, std::nullopt, 0.5f},
        {0, 0.4f, frame, std::nullopt, 0.5f},
        {0, 0.6f, frame, std::nullopt, 0.5f},
        {0, 0.65f, frame, timber, 0.5f},
        {0, 0.7f, frame, timber, 0.5f},
        {0, 0.75f, frame, shutter, 0.5f},
        {5, 0.9f, frame, std::nullopt, 0.72f},
        {5, 0.1f, timber, std::nullopt, 0.72f},
        {2, 0.9f, frame, std::nullopt, 0.5f},
    };
    for (const Case &c : cases) {
        const house_detail::WindowStyle s = house_detail::WindowStyle::of(c.kind, look, c.r);
        EXPECT_EQ(s.frame, c.frame) << int(c.kind) << " " << c.r;
        EXPECT_EQ(s.shutters, c.shutters) << int(c.kind) << " " << c.r;
        EXPECT_EQ(s.halfWidth, c.halfWidth) << int(c.kind) << " " << c.r;
        EXPECT_FALSE(s.recessed);
        EXPECT_TRUE(s.detailed);
    }
}
