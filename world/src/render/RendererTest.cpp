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

} // namespace
} // namespace vw::renderer
