#include "ride/screen/FollowMapMesh.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace tarvik {
namespace {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0; // premultiplied
};

// What the GPU would show at one point: every triangle covering it, blended over the last in
// drawing order (premultiplied "over"), with colours interpolated across the triangle.
Rgba shade(const FollowMapMesh& mesh, float x, float y)
{
    Rgba out;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const auto& a = mesh.vertices[mesh.indices[t]];
        const auto& b = mesh.vertices[mesh.indices[t + 1]];
        const auto& c = mesh.vertices[mesh.indices[t + 2]];
        const float det = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
        if (std::abs(det) < 1e-9f)
            continue;
        const float wa = ((b.y - c.y) * (x - c.x) + (c.x - b.x) * (y - c.y)) / det;
        const float wb = ((c.y - a.y) * (x - c.x) + (a.x - c.x) * (y - c.y)) / det;
        const float wc = 1 - wa - wb;
        if (wa < 0 || wb < 0 || wc < 0)
            continue;
        const auto mix = [&](std::uint8_t FollowMapMesh::Vertex::*channel) {
            return (wa * a.*channel + wb * b.*channel + wc * c.*channel) / 255.0f;
        };
        const Rgba src {mix(&FollowMapMesh::Vertex::r), mix(&FollowMapMesh::Vertex::g), mix(&FollowMapMesh::Vertex::b),
                        mix(&FollowMapMesh::Vertex::a)};
        out = {src.r + out.r * (1 - src.a), src.g + out.g * (1 - src.a), src.b + out.b * (1 - src.a),
               src.a + out.a * (1 - src.a)};
    }
    return out;
}

::testing::AssertionResult near(const Rgba& seen, std::uint32_t hex, float tolerance = 0.02f)
{
    const auto want = FollowMapMesh::Color::rgb(hex);
    if (std::abs(seen.r - want.r) <= tolerance && std::abs(seen.g - want.g) <= tolerance &&
        std::abs(seen.b - want.b) <= tolerance && std::abs(seen.a - 1) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "saw (" << seen.r << ", " << seen.g << ", " << seen.b << ", " << seen.a
                                         << "), wanted #" << std::hex << hex;
}

TEST(FollowMapMesh, ASegmentCoversItsWidthAndSquareEndsWithAOnePixelRimThatFadesOut)
{
    FollowMapMesh mesh;
    mesh.reset(1);
    mesh.rect(-20, -20, 60, 40, FollowMapMesh::Color::rgb(0xFFFFFF));
    mesh.segment({0, 0}, {10, 0}, 4, FollowMapMesh::Color::rgb(0xFF0000));
    for (const auto i : mesh.indices)
        ASSERT_LT(i, mesh.vertices.size());

    EXPECT_TRUE(near(shade(mesh, 5, 0), 0xFF0000));
    EXPECT_TRUE(near(shade(mesh, 5, 1.4f), 0xFF0000)) << "inside the half width";
    EXPECT_TRUE(near(shade(mesh, 11.4f, 0), 0xFF0000)) << "the square end reaches half the width past the point";
    EXPECT_TRUE(near(shade(mesh, 5, 2.6f), 0xFFFFFF)) << "past the rim";
    EXPECT_TRUE(near(shade(mesh, 12.6f, 0), 0xFFFFFF));
    // On the edge itself, about half the line's colour.
    const Rgba edge = shade(mesh, 5, 2);
    EXPECT_NEAR(edge.r, 1, 0.02);
    EXPECT_NEAR(edge.g, 0.5, 0.05);

    // A point-long segment still draws, as a square.
    mesh.reset(1);
    mesh.segment({3, 3}, {3, 3}, 4, FollowMapMesh::Color::rgb(0x0000FF));
    EXPECT_NEAR(shade(mesh, 3, 3).b, 1, 0.02);
    EXPECT_NEAR(shade(mesh, 4.4f, 4.4f).b, 1, 0.02);
}

TEST(FollowMapMesh, ColoursArePremultipliedAndHairlinesFadeInsteadOfVanishing)
{
    FollowMapMesh mesh;
    mesh.reset(1);
    mesh.rect(0, 0, 1, 1, {1, 0.5f, 0, 0.5f});
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[0].r, 128);
    EXPECT_EQ(mesh.vertices[0].g, 64);
    EXPECT_EQ(mesh.vertices[0].a, 128);

    // On a display of twice the density a 1 pt grid line is two pixels wide and solid; a line
    // thinner than a pixel keeps its colour, fainter.
    mesh.reset(0.5f);
    mesh.segment({0, 0}, {10, 0}, 1, FollowMapMesh::Color::rgb(0x000000));
    EXPECT_NEAR(shade(mesh, 5, 0).a, 1, 0.02);
    mesh.reset(1);
    mesh.segment({0, 0}, {10, 0}, 0.5f, FollowMapMesh::Color::rgb(0x000000));
    // (Samples stay off the edges two triangles share: a GPU covers such a point once, this
    // shader twice.)
    EXPECT_GT(shade(mesh, 5, 0.1f).a, 0.2);
    EXPECT_LT(shade(mesh, 5, 0.1f).a, 0.6);
}

TEST(FollowMapMesh, ADiscIsRoundWithASoftRim)
{
    FollowMapMesh mesh;
    mesh.reset(1);
    mesh.disc({0, 0}, 9, FollowMapMesh::Color::rgb(0x00FF00));
    for (const float angle : {0.0f, 0.4f, 1.3f, 2.9f, 4.4f}) {
        SCOPED_TRACE(angle);
        EXPECT_NEAR(shade(mesh, 8.3f * std::cos(angle), 8.3f * std::sin(angle)).a, 1, 0.03) << "inside";
        EXPECT_NEAR(shade(mesh, 9.7f * std::cos(angle), 9.7f * std::sin(angle)).a, 0, 0.03) << "outside";
    }
}

// A course straight north from 47° N over 2 km, flat then steep, seen from its middle.
TEST(FollowMapMesh, AFrameShowsGroundGridCasingRunsAndMarksInDrawingOrder)
{
    Route route;
    route.id = "mesh-north";
    route.lengthMeters = 2000;
    for (int i = 0; i <= 40; ++i) {
        const double d = 50.0 * i;
        route.points.push_back({d, 47.0 + d / RideFollowMap::metresPerDegreeLatitude, 8.0, 0, i < 20 ? 0.0 : 0.08});
    }
    const auto follow = RideFollowMap::of(route);
    ASSERT_TRUE(follow);
    const DeskFollowMapData data(*follow);

    FollowMapCamera camera;
    const RoutePosition middle = data.follow.route.position(1000, true);
    camera.lat = middle.lat;
    camera.lon = middle.lon;
    camera.heading = 0;
    camera.width = 400;
    camera.height = 600;
    FollowMapMesh::Look look;
    look.ground = FollowMapMesh::Color::rgb(0xEEEEE8);
    look.grid = {0, 0, 0, 0.05f};
    look.casingOpacity = 0.25f;
    look.startCentre = FollowMapMesh::Color::rgb(0x34C759);
    FollowMapMesh mesh;
    FollowMapFrame scratch;
    mesh.draw(data, camera, look, 1, scratch);

    // The course runs up the middle of the view, flat (green) below the centre, steep (red) above.
    const float cx = 200;
    EXPECT_TRUE(near(shade(mesh, cx, 450), DeskFollowMapData::color(RouteGradeBand::flat)));
    EXPECT_TRUE(near(shade(mesh, cx, 150), DeskFollowMapData::color(RouteGradeBand::steep)));
    // Beside the 7 pt line, inside the 12 pt casing: the ground darkened by a quarter.
    const Rgba casing = shade(mesh, cx + 4.8f, 450);
    EXPECT_NEAR(casing.r, 0xEE / 255.0 * 0.75, 0.02);
    EXPECT_NEAR(casing.a, 1, 0.01);
    // Away from the course, between grid lines: the ground, only faintly shaded at most.
    const Rgba open = shade(mesh, cx + 100, 360);
    EXPECT_TRUE(near(open, 0xEEEEE8, 0.005));

    // The grid crosses the whole view every 250 m: the camera stands 1000 m north of the start,
    // so one line runs through the centre, a little darker than the ground.
    const Rgba onGrid = shade(mesh, cx + 100, 300.1f);
    EXPECT_NEAR(onGrid.r, 0xEE / 255.0 * 0.955, 0.01);

    // The start mark (white ring, green centre, the course has a finish) sits off the bottom of
    // the view; the finish mark (white ring, black centre) off the top. Move the camera to each.
    for (const auto& [metres, centre] : std::array<std::pair<double, std::uint32_t>, 2> {{{0.0, 0x34C759}, {2000.0, 0x000000}}}) {
        const RoutePosition p = data.follow.route.position(metres, true);
        camera.lat = p.lat;
        camera.lon = p.lon;
        mesh.draw(data, camera, look, 1, scratch);
        EXPECT_TRUE(near(shade(mesh, 200, 300), centre)) << metres;
        EXPECT_TRUE(near(shade(mesh, 200 + 7.5f, 300), 0xFFFFFF)) << metres;
    }
}

} // namespace
} // namespace tarvik
