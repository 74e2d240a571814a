/*
 * Checks the window and railing meshes by counting vertices, six to a quad, and by reading chosen
 * elements at fixed indices. The index checks hold only while the window appends its frame first
 * and its pane second. A change to the order or number of parts must be carried over to the
 * expected sums here.
 */
#include "buildings/HouseParts.h"

#include <gtest/gtest.h>

using namespace vw;
using namespace vw::terrain;

namespace {

house_detail::WindowStyle style(float halfWidth, bool recessed, bool detailed, std::optional<Vec3> shutters = {}) {
    house_detail::WindowStyle s;
    s.frame = {0.3f, 0.3f, 0.3f};
    s.halfWidth = halfWidth;
    s.recessed = recessed;
    s.detailed = detailed;
    s.shutters = shutters;
    return s;
}

// A window on the wall plane z = 0 facing −z, centred at x = 0, 1 m up and `height` tall.
std::vector<mesh::Vertex> windowOf(const house_detail::WindowStyle &s, bool lit, float height = 1.2f) {
    std::vector<mesh::Vertex> v;
    // The template's second and third values differ from each other and from what a lit pane
    // writes, so a test can tell whether they were kept.
    house_parts::window(v, lit, s, look::Look::builtIn(true), {0, 0.3f, 0.1f, 1}, 0, 0, 1, 0, 0, -1, 1, height);
    return v;
}

} // namespace

TEST(HouseWindow, ElementCountsByStyle) {
    const Vec3 brown {0.2f, 0.1f, 0.05f};
    struct Case {
        const char *name;
        house_detail::WindowStyle style;
        float height;
        size_t quads;
    };
    // Frame 1, pane 1, reveal 4, surround 2 + lintel 4, sill slab 4 or band 1, mullion 1, transom 1,
    // shutters 2 × (slab 4 + battens 2) or 2 × 1.
    const Case cases[] = {
        {"narrow flat", style(0.5f, false, true), 1.2f, 1 + 1 + 4 + 1 + 1},
        {"wide: no transom", style(0.66f, false, true), 1.2f, 1 + 1 + 4 + 1},
        {"plain sill band", style(0.5f, false, false), 1.2f, 1 + 1 + 1 + 1 + 1},
        {"recessed", style(0.5f, true, true), 1.2f, 1 + 1 + 4 + 4 + 1 + 1},
        {"recessed with shutters", style(0.5f, true, true, brown), 1.2f, 1 + 1 + 4 + 2 + 4 + 4 + 1 + 1 + 12},
        {"flat shutters", style(0.5f, false, false, brown), 1.2f, 1 + 1 + 1 + 1 + 1 + 2},
        {"two metres tall: no shutters", style(0.5f, true, true, brown), 2.0f, 1 + 1 + 4 + 2 + 4 + 4 + 1 + 1},
    };
    // The fullest case, recessed with shutters, adds up to 30 quads and so 180 vertices.
    for (const Case &c : cases) EXPECT_EQ(windowOf(c.style, false, c.height).size(), 6 * c.quads) << c.name;
}

TEST(HouseWindow, LitPaneGlowsAndUnlitKeepsTheBakedShade) {
    const look::Look look = look::Look::builtIn(true);
    const std::vector<mesh::Vertex> lit = windowOf(style(0.5f, false, true), true);
    const std::vector<mesh::Vertex> dark = windowOf(style(0.5f, false, true), false);
    // The pane is the second element.
    for (size_t i = 6; i < 12; ++i) {
        // The template held 0.3 in y, so the zero below shows that lighting replaces the baked
        // shade instead of scaling it.
        EXPECT_EQ(lit[i].extra.x, 5);
        EXPECT_EQ(lit[i].extra.y, 0);
        EXPECT_EQ(lit[i].extra.w, 1);
        EXPECT_EQ(lit[i].color, look.color(look::Key::window_light).lin() * look.num(look::Key::window_light_intensity));
        EXPECT_EQ(dark[i].extra.x, 8);
        EXPECT_EQ(dark[i].extra.y, 0.3f);
        EXPECT_EQ(dark[i].extra.z, 0.1f);
        EXPECT_EQ(dark[i].color, look.color(look::Key::window_glass).lin());
        EXPECT_EQ(dark[i].normal, (Vec3 {0, 0, -1}));
    }
}

TEST(HouseWindow, FramePlateStandsInFrontOrBehindTheWallPlane) {
    // The wall's outward normal is −z, so a distance out of the wall is −z.
    const std::vector<mesh::Vertex> flat = windowOf(style(0.5f, false, true), false);
    const std::vector<mesh::Vertex> deep = windowOf(style(0.5f, true, true), false);
    // Vertex 0 belongs to the frame and vertex 6 to the pane. The pane lies 0.025 m in front of
    // the frame in both styles, which keeps the two from fighting for depth.
    EXPECT_NEAR(-flat[0].position.z, 0.03f, 1e-6f);
    EXPECT_NEAR(-flat[6].position.z, 0.055f, 1e-6f);
    EXPECT_NEAR(-deep[0].position.z, -0.22f, 1e-6f);
    EXPECT_NEAR(-deep[6].position.z, -0.195f, 1e-6f);
}

TEST(HouseRail, BalustersEvery40CentimetresBothEndsIncluded) {
    const struct {
        float length;
        size_t balusters;
    } cases[] = {{0.4f, 2}, {0.41f, 3}, {1.2f, 4}, {2.0f, 6}};
    // The two rails make 60 vertices, five quads each, and each baluster adds 12. A length of 0.41
    // needs two gaps and so three balusters, 96 vertices in all.
    for (const auto &c : cases) {
        std::vector<mesh::Vertex> v;
        house_parts::rail(v, {0.4f, 0.3f, 0.2f}, {9, 0, 0.1f, 1}, 0, 0, c.length, 0, 0);
        EXPECT_EQ(v.size(), 60 + 12 * c.balusters) << c.length;
        // Each baluster's first rectangle faces +V = (0, 0, 1), its second −U = (−1, 0, 0).
        for (size_t b = 60; b < v.size(); b += 12) {
            EXPECT_EQ(v[b].normal, (Vec3 {0, 0, 1}));
            EXPECT_EQ(v[b + 6].normal, (Vec3 {-1, 0, 0}));
        }
    }
}
