// The maize cards' far level: which cards join, which are left out, and where each level shows.
#include "render/MaizeFarCards.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vw::maize {
namespace {

struct End {
    float x, z, foot, top, code;
};

// An upright card laid down as the field edges lay theirs: foot, foot, top, foot, top, top.
void card(std::vector<mesh::Vertex> &out, const End &a, const End &b, float kind = 16) {
    auto v = [&](const End &e, bool top) {
        return mesh::Vertex {{e.x, top ? e.top : e.foot, e.z}, {0, 1, 0}, {0.5f, 0.6f, 0.2f}, {kind, 0.1f, e.code, top ? 3.35f : -0.05f}};
    };
    for (const mesh::Vertex &x : {v(a, false), v(b, false), v(b, true), v(a, false), v(b, true), v(a, true)}) out.push_back(x);
}

// `count` one-metre row cards along x from `x0`, the painting running on at one code a metre.
std::vector<mesh::Vertex> row(uint32_t count, float x0 = 0, float code0 = 1000.5f) {
    std::vector<mesh::Vertex> out;
    for (uint32_t i = 0; i < count; ++i) {
        const float x = x0 + float(i);
        card(out, {x, 0, -0.1f, 3.0f, code0 + float(i)}, {x + 1, 0, -0.1f, 3.0f, code0 + float(i + 1)});
    }
    return out;
}

float footX(const std::vector<mesh::Vertex> &v, size_t card, int end) { return v[card * 6 + (end ? 1 : 0)].position.x; }

TEST(MaizeFarCards, ARowOfMetreCardsJoinsIntoCardsOfAtMostTheLongestWithTheSameEnds) {
    struct Case {
        uint32_t cards;
        float longest;
        std::vector<float> ends; // the joined cards' foot x, start and end in turn
    };
    for (const Case &c : {Case {8, 4, {0, 4, 4, 8}}, Case {6, 4, {0, 4, 4, 6}}, Case {3, 4, {0, 3}}, Case {5, 2, {0, 2, 2, 4, 4, 5}},
                          Case {1, 4, {0, 1}}}) {
        SCOPED_TRACE(testing::Message() << c.cards << " cards, " << c.longest << " m");
        const auto near = row(c.cards);
        const auto far = farCards(near, {.longest = c.longest});
        ASSERT_EQ(far.size(), c.ends.size() / 2 * 6);
        for (size_t k = 0; k < c.ends.size() / 2; ++k) {
            EXPECT_EQ(footX(far, k, 0), c.ends[2 * k]);
            EXPECT_EQ(footX(far, k, 1), c.ends[2 * k + 1]);
            // The painting runs on as it did: its code at each end is the near card's there.
            EXPECT_EQ(far[k * 6].extra.z, 1000.5f + c.ends[2 * k]);
            EXPECT_EQ(far[k * 6 + 1].extra.z, 1000.5f + c.ends[2 * k + 1]);
            // Foot, foot, top, foot, top, top: the same winding as the near cards.
            EXPECT_EQ(far[k * 6 + 2].extra.w, 3.35f);
            EXPECT_EQ(far[k * 6 + 5].position.x, far[k * 6].position.x);
            EXPECT_EQ(far[k * 6 + 3].position.x, far[k * 6].position.x);
        }
    }
}

TEST(MaizeFarCards, CardsThatDoNotContinueOneAnotherStayApart) {
    struct Case {
        const char *what;
        std::vector<mesh::Vertex> cards;
        size_t farCards;
    };
    std::vector<Case> cases;
    {
        // A corner: the second pair runs along z from where the first ends.
        auto v = row(2);
        card(v, {2, 0, -0.1f, 3, 1002.5f}, {2, 1, -0.1f, 3, 1003.5f});
        card(v, {2, 1, -0.1f, 3, 1003.5f}, {2, 2, -0.1f, 3, 1004.5f});
        cases.push_back({"a corner", v, 2});
    }
    {
        // The next layer starts elsewhere, with a painting of its own.
        auto v = row(2);
        const auto next = row(2, 0, 1001.7f);
        v.insert(v.end(), next.begin(), next.end());
        cases.push_back({"two layers", v, 2});
    }
    {
        // The same joint but the painting runs at another rate beyond it.
        auto v = row(2);
        card(v, {2, 0, -0.1f, 3, 1002.5f}, {3, 0, -0.1f, 3, 1004.5f});
        cases.push_back({"a painting that stretches", v, 2});
    }
    {
        // A plant standing high in the middle: joining over it would cut its top by 0.5 m.
        std::vector<mesh::Vertex> v;
        card(v, {0, 0, -0.1f, 3.0f, 1000}, {1, 0, -0.1f, 3.5f, 1001});
        card(v, {1, 0, -0.1f, 3.5f, 1001}, {2, 0, -0.1f, 3.0f, 1002});
        cases.push_back({"a high joint", v, 2});
    }
    {
        // Within the sag the joint goes.
        std::vector<mesh::Vertex> v;
        card(v, {0, 0, -0.1f, 3.0f, 1000}, {1, 0, -0.1f, 3.2f, 1001});
        card(v, {1, 0, -0.1f, 3.2f, 1001}, {2, 0, -0.1f, 3.0f, 1002});
        cases.push_back({"a joint within the sag", v, 1});
    }
    {
        // Triangles of another shape (no upright card) pass as they are.
        std::vector<mesh::Vertex> v = row(1);
        v[2].position.x += 0.5f;
        v[4] = v[2];
        cases.push_back({"a leaning card", v, 1});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto far = farCards(c.cards);
        EXPECT_EQ(far.size(), c.farCards * 6);
    }
}

TEST(MaizeFarCards, SinglePlantsAreLeftOutAndAnyPartialTailIsKept) {
    auto v = row(4);
    // A plant's two crossed cards, painted with plant 2.
    card(v, {0.3f, -0.5f, 0, 3, 2002}, {0.3f, 0.5f, 0, 3, 2002.999f});
    card(v, {-0.2f, 0, 0, 3, 2002}, {0.8f, 0, 0, 3, 2002.999f});
    const auto more = row(4, 4, 1004.5f);
    v.insert(v.end(), more.begin(), more.end());
    v.push_back(v.front());
    const auto far = farCards(v);
    // The row on each side of the plant joins by itself (the plant cut the run), the stray vertex stays.
    ASSERT_EQ(far.size(), 2u * 6 + 1);
    for (const auto &x : far) EXPECT_LT(x.extra.z, 1999.0f);
    EXPECT_EQ(footX(far, 0, 1), 4);
    EXPECT_EQ(footX(far, 1, 0), 4);
    EXPECT_EQ(footX(far, 1, 1), 8);
    EXPECT_TRUE(farCards(std::span<const mesh::Vertex>()).empty());
}

TEST(MaizeFarCards, EachLevelShowsInItsBandAndTheSwitchFollowsTheRenderScale) {
    struct Case {
        float distance, farFrom, end;
        CardLevel level;
    };
    constexpr float kNone = 3.4028235e38f;
    for (const Case &c : {Case {0, 45, 300, CardLevel::Near}, Case {44.9f, 45, 300, CardLevel::Near},
                          Case {45, 45, 300, CardLevel::Far}, Case {299, 45, 300, CardLevel::Far},
                          Case {300, 45, 300, CardLevel::None}, Case {40, 45, 30, CardLevel::None},
                          Case {1e6f, kNone, kNone, CardLevel::Near}, Case {NAN, 45, 300, CardLevel::Near}}) {
        SCOPED_TRACE(testing::Message() << c.distance << " m, far from " << c.farFrom << ", up to " << c.end);
        EXPECT_EQ(cardLevel(c.distance, c.farFrom, c.end), c.level);
    }
    struct Scale {
        float scale, metres;
    };
    for (const Scale s : {Scale {1, 130}, Scale {0.35f, 45.5f}, Scale {0.25f, 32.5f}, Scale {0.1f, 32.5f}, Scale {2, 130},
                          Scale {NAN, 130}}) {
        SCOPED_TRACE(s.scale);
        EXPECT_NEAR(farCardsFrom(s.scale), s.metres, 1e-3);
    }
}

} // namespace
} // namespace vw::maize
