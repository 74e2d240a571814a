#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "render/LensPass.h"

namespace vw::renderer {
namespace {

// The lens shader's test for a gather, as it reads for a pixel of reversed depth z without motion.
bool blurs(float blur, float focus, float height, float z) {
    float r = std::min(blur * std::fabs(1.0f - focus * std::max(z, 1e-7f) * 10.0f), 0.02f);
    return !(r * height < 0.6f);
}

bool gated(const LensGate &g, float z) { return g.everywhere || (g.near && z >= *g.near) || (g.far && z <= *g.far); }

TEST(LensGate, CoversEveryDepthTheGatherBlurs) {
    struct Case {
        float blur, focus, height;
        bool near, far;
    };
    // f/32 at 5 m (the default lens): only the nearest half metre blurs; f/2 at 5 m: near and far;
    // a lens that blurs nothing far but a little nearby; a focus far off; a small frame where
    // nothing blurs even at the near plane.
    for (const Case c : {Case {1.13e-4f, 5.0f, 720, true, false}, Case {2.0e-3f, 5.0f, 720, true, true},
                         Case {8.0e-4f, 8.0f, 720, true, false}, Case {2.0e-3f, 300.0f, 1080, true, true},
                         Case {5.0e-5f, 5.0f, 180, false, false}}) {
        const LensGate g = LensPass::gate(c.blur, c.focus, 0.0f, c.height);
        ASSERT_FALSE(g.everywhere) << c.blur;
        EXPECT_EQ(bool(g.near), c.near) << c.blur;
        EXPECT_EQ(bool(g.far), c.far) << c.blur;
        // Every depth from the sky (0) to the near plane (1), finely near 0 where the far field lies.
        size_t inside = 0, blurred = 0;
        for (int i = 0; i <= 200000; ++i) {
            float z = i < 100000 ? float(i) * 1e-8f : float(i - 100000) / 100000.0f;
            if (blurs(c.blur, c.focus, c.height, z)) {
                ++blurred;
                EXPECT_TRUE(gated(g, z)) << c.blur << " at z " << z;
            }
            inside += gated(g, z);
        }
        EXPECT_EQ(blurred > 0, c.near || c.far) << c.blur;
        // The gate is a bound, not the whole frame: it holds little more than what blurs.
        EXPECT_LT(inside, blurred + 200000 / 50) << c.blur;
    }
}

TEST(LensGate, MotionOrUnusableValuesGatherEverywhere) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    for (const auto &v : {std::array<float, 4> {1e-3f, 5, 0.5f, 720}, std::array<float, 4> {inf, 5, 0, 720},
                          std::array<float, 4> {1e-3f, nan, 0, 720}, std::array<float, 4> {1e-3f, 0, 0, 720},
                          std::array<float, 4> {1e-3f, 5, nan, 720}, std::array<float, 4> {1e-3f, 5, 0, 0}})
        EXPECT_TRUE(LensPass::gate(v[0], v[1], v[2], v[3]).everywhere) << v[0] << " " << v[1] << " " << v[2];
    // No blur at all: nothing to gather anywhere.
    const LensGate none = LensPass::gate(0, 5, 0, 720);
    EXPECT_FALSE(none.everywhere);
    EXPECT_FALSE(none.near || none.far);
}

TEST(LensGate, BoundsFollowTheWorkedLens) {
    // f/32 at 5 m on 720 rows: 0.0814 pixels of blur at infinity, so a pixel blurs once
    // 10 * 5 * z >= 1 + 0.6 / 0.0814, i.e. z >= 0.1674 (nearer than 0.60 m).
    const LensGate g = LensPass::gate(1.13e-4f, 5.0f, 0.0f, 720);
    ASSERT_TRUE(g.near);
    EXPECT_NEAR(*g.near, 0.99 * (1 + 0.6 / (1.13e-4 * 720)) / 50, 1e-5);
    EXPECT_NEAR(*g.near, 0.1657, 1e-3);
}

} // namespace
} // namespace vw::renderer
