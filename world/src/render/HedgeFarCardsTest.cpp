// The hedges' far level: which cards stay, how they grow, where each level shows and which device
// draws it.
#include "render/HedgeFarCards.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "gpu/Buffer.h"
#include "gpu/Device.h"
#include "gpu/RenderPipeline.h"
#include "render/LeafPass.h"

namespace vw::leaves {
namespace {

// A twig card as the twigs lay it down: c0, c1, c2, c0, c2, c3, here upright in the x-y plane,
// `width` wide and `height` tall from (x, 0, z), its atlas corners and light on each corner.
void card(std::vector<mesh::Vertex> &out, float x, float z, float width = 0.4f, float height = 0.6f) {
    const Vec3 c[4] = {{x, 0, z}, {x + width, 0, z}, {x + width, height, z}, {x, height, z}};
    const float us[4] = {0.1f, 0.2f, 0.2f, 0.1f}, vs[4] = {0.3f, 0.3f, 0.2f, 0.2f};
    auto v = [&](int i) { return mesh::Vertex {c[i], {0, 0, 1}, {0.3f, 0.5f, 0.2f}, {15.2f, 0.1f * float(i), us[i], vs[i]}}; };
    for (int i : {0, 1, 2, 0, 2, 3}) out.push_back(v(i));
}

Vec3 centreOf(const mesh::Vertex *v) { return (v[0].position + v[2].position) * 0.5f; }
float area(const mesh::Vertex *v) {
    const Vec3 a = v[1].position - v[0].position, b = v[5].position - v[0].position;
    return std::sqrt(dot(a, a) * dot(b, b));
}

TEST(HedgeFarCards, EveryKeptCardGrowsAboutItsCentreSoTheHedgeKeepsItsCover) {
    struct Case {
        uint32_t cards, keep;
        std::vector<uint32_t> kept; // which of the near cards the far ones are
    };
    for (const Case &c : {Case {7, 3, {0, 3, 6}}, Case {6, 3, {0, 3}}, Case {2, 3, {0}}, Case {5, 2, {0, 2, 4}},
                          Case {3, 1, {0, 1, 2}}, Case {3, 0, {0, 1, 2}}, Case {0, 3, {}}}) {
        SCOPED_TRACE(testing::Message() << c.cards << " cards, one in " << c.keep);
        std::vector<mesh::Vertex> near;
        for (uint32_t i = 0; i < c.cards; ++i) card(near, float(i), 0.1f * float(i));
        const auto far = farHedgeCards(near, c.keep);
        ASSERT_EQ(far.size(), c.kept.size() * 6);
        const float grow = float(std::max(c.keep, 1u));
        float nearArea = 0, farArea = 0;
        for (uint32_t i = 0; i < c.cards; ++i) nearArea += area(&near[6 * i]);
        for (size_t k = 0; k < c.kept.size(); ++k) {
            const mesh::Vertex *f = &far[6 * k], *n = &near[6 * c.kept[k]];
            farArea += area(f);
            const Vec3 a = centreOf(f), b = centreOf(n);
            EXPECT_NEAR(a.x, b.x, 1e-5f);
            EXPECT_NEAR(a.y, b.y, 1e-5f);
            EXPECT_NEAR(a.z, b.z, 1e-5f);
            EXPECT_NEAR(area(f), area(n) * grow, 1e-4f);
            for (int i = 0; i < 6; ++i) {
                // Light, colour, normal and atlas corner stay with each corner.
                EXPECT_EQ(f[i].extra.x, n[i].extra.x);
                EXPECT_EQ(f[i].extra.y, n[i].extra.y);
                EXPECT_EQ(f[i].extra.z, n[i].extra.z);
                EXPECT_EQ(f[i].extra.w, n[i].extra.w);
                EXPECT_EQ(f[i].color.x, n[i].color.x);
                EXPECT_EQ(f[i].normal.z, n[i].normal.z);
            }
            // Still one card: its triangles share the first and the third corner.
            EXPECT_EQ(f[3].position.x, f[0].position.x);
            EXPECT_EQ(f[4].position.y, f[2].position.y);
        }
        // A run whose cards divide evenly keeps its cover.
        if (c.cards % std::max(c.keep, 1u) == 0 && c.cards > 0) {
            EXPECT_NEAR(farArea, nearArea, 1e-3f);
        }
    }
}

TEST(HedgeFarCards, TrianglesThatAreNoCardAndAPartialTailPassAsTheyAre) {
    std::vector<mesh::Vertex> near;
    card(near, 0, 0);
    card(near, 1, 0);
    // Two triangles that share no corners: no card, kept whole and not counted among the cards.
    std::vector<mesh::Vertex> loose;
    card(loose, 5, 0);
    loose[3].position.x += 0.5f;
    near.insert(near.end(), loose.begin(), loose.end());
    card(near, 2, 0);
    card(near, 3, 0);
    near.push_back(near.front());
    const auto far = farHedgeCards(near, 2);
    // Card 0 (grown), the loose pair, card 2 (grown: the second card in a run of two), the tail.
    ASSERT_EQ(far.size(), 3u * 6 + 1);
    EXPECT_EQ(far[6].position.x, loose[0].position.x);
    EXPECT_EQ(far[9].position.x, loose[3].position.x);
    EXPECT_NEAR(centreOf(&far[12]).x, 2.2f, 1e-5f);
    EXPECT_EQ(far.back().position.x, near.back().position.x);
    EXPECT_TRUE(farHedgeCards(std::span<const mesh::Vertex>()).empty());
}

TEST(HedgeFarCards, TheSwitchFollowsTheRenderScale) {
    struct Scale {
        float scale, metres;
    };
    for (const Scale s : {Scale {1, 130}, Scale {0.35f, 45.5f}, Scale {0.25f, 32.5f}, Scale {0.1f, 32.5f}, Scale {2, 130},
                          Scale {NAN, 130}}) {
        SCOPED_TRACE(s.scale);
        EXPECT_NEAR(hedgeFarFrom(s.scale), s.metres, 1e-3);
    }
}

// Fewer cards far off are a CPU device's choice; the world's picture chooses on either device.
TEST(HedgeFarCards, ACpuDeviceDrawsTheFarLevelUnlessThePictureSaysOtherwise) {
    struct Case {
        bool software;
        std::optional<bool> chosen;
        bool on;
    };
    for (const Case &c : {Case {true, std::nullopt, true}, Case {false, std::nullopt, false}, Case {true, false, false},
                          Case {false, true, true}}) {
        WorldSwitches::Picture picture;
        picture.hedgeFarCards = c.chosen;
        gpu::DeviceFeatures features;
        features.software = c.software;
        EXPECT_EQ(hedgeFarCardsOn(features, picture), c.on) << c.software << " " << c.chosen.value_or(-1);
    }
}

// A run of near cards whose box lies `metres` along x from the origin.
renderer::PartChunk runAt(float metres, uint32_t first) {
    renderer::PartChunk c {};
    c.min = {metres, 0, -1};
    c.max = {metres + 10, 2, 1};
    c.firstIndex = first;
    c.indexCount = 30;
    c.detail = mesh::kNearDetail;
    return c;
}

TEST(HedgeFarCards, EachRunShowsAtExactlyOneLevel) {
    const std::vector<float> metres {0, 20, 45, 46, 200, 400, NAN};
    auto partOf = [&] {
        renderer::Part p;
        for (size_t i = 0; i < metres.size(); ++i) p.chunks.push_back(runAt(metres[i], uint32_t(30 * i)));
        return p;
    };
    LeafPass pass;
    pass.nearParts.push_back(partOf());
    renderer::DetailSwitch detail;
    detail.eye = {0, 1, 0};
    detail.distance = 300;
    detail.renderScale = 0.35f;
    auto starts = [&](bool far, const renderer::DetailSwitch *d) {
        std::vector<uint32_t> out;
        const auto shown = pass.nearShown(far, d);
        for (const auto &c : shown.at(0)) out.push_back(c.firstIndex);
        return out;
    };
    // Without a far level the near cards show whole, whatever the switch.
    const std::vector<uint32_t> all {0, 30, 60, 90, 120, 150, 180};
    EXPECT_EQ(starts(false, &detail), all);
    EXPECT_TRUE(pass.nearShown(true, &detail).empty());
    pass.nearFarParts.push_back(partOf());
    // From 45.5 m (at 0.35) the far level; beyond the near ground's reach the detail switch of
    // the draw leaves both out. A box of no number keeps the near cards.
    EXPECT_EQ(starts(false, &detail), (std::vector<uint32_t> {0, 30, 60, 180}));
    EXPECT_EQ(starts(true, &detail), (std::vector<uint32_t> {90, 120, 150}));
    // Without a switch (a frame with no eye) only the near cards.
    EXPECT_EQ(starts(false, nullptr), all);
    EXPECT_TRUE(starts(true, nullptr).empty());
}

} // namespace
} // namespace vw::leaves
