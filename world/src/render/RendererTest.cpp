#include <gtest/gtest.h>

#include "render/Indexed.h"
#include "render/Renderer.h"

namespace vw::renderer {
namespace {

// A building chunk's kinds: the buildings' bit and its own kind's (6 to 10).
constexpr uint32_t building(int kind) { return (1u << 6) | (1u << (15 + kind - 6)); }

// Each variant a chunk takes is a pipeline a CPU device keeps megabytes for: the buildings the
// rider's shadow reaches share one, and everything else keeps its own kinds.
TEST(RendererSurfaceVariant, BuildingsTheShadowReachesShareOnePipelineAndTheRestKeepTheirOwn) {
    struct Case {
        const char *what;
        uint32_t a, b;
        bool shadowed, shared;
    };
    const Case cases[] = {
        {"plaster and boards under the shadow", building(6), building(9), true, true},
        {"a roof and glass under the shadow", building(7), building(8), true, true},
        {"plaster and boards beyond it", building(6), building(9), false, false},
        {"covered and faceted ground under it", 1u | kCoveredGround, 1u | kFacetedGround, true, false},
        {"the road and a building under it", 4u, building(6), true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto a = Renderer::variantOf(c.a, false, c.shadowed, false), b = Renderer::variantOf(c.b, false, c.shadowed, false);
        EXPECT_EQ(a == b, c.shared);
        // No chunk's own kind is left out of the pipeline it takes.
        EXPECT_EQ(a.kinds & c.a, c.a);
        EXPECT_EQ(b.kinds & c.b, c.b);
    }
}

// At dusk the land's chunks draw without the road's paths, as the land is no road; where a land
// chunk holds road (a street's mouth, a roundabout's islands), that road's fragments would take
// their colour from its vertex values instead, a saturated blue. Such a chunk takes the road's
// pipeline of its kinds; one without road or riders shares the road's too.
TEST(RendererSurfaceVariant, LandChunksWithRoadTakeTheRoadsPaths) {
    struct Case {
        const char *what;
        uint32_t kinds;
        bool land;
    };
    const Case cases[] = {
        {"a street's mouth on the ground", 1u | (1u << 2), false},
        {"a roundabout's island road", 1u << 4, false},
        {"road beside the riders", (1u << 2) | (1u << 3), false},
        {"riders alone", 1u << 3, true},
        {"ground alone", 1u, false},
        {"covered ground", 1u | kCoveredGround, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool shadowed : {false, true}) {
            const auto v = Renderer::variantOf(c.kinds, true, shadowed, false);
            EXPECT_EQ(v.land, c.land);
            // By day nothing is land's.
            EXPECT_FALSE(Renderer::variantOf(c.kinds, false, shadowed, false).land);
        }
    }
}

} // namespace
} // namespace vw::renderer
