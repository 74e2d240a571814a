#include "core/World.h"

#include <type_traits>
#include <utility>

#include <gtest/gtest.h>

namespace vw {
namespace {

// Nothing outside the world reaches into its state: its callers go through its operations, its
// tests through WorldInternals.
template <class W>
concept ReachesState = requires(W &w) { w.renderer; }
|| requires(W &w) { w.camera; }
|| requires(W &w) { w.shownDistance; }
||
    requires(W &w) { w.remotes; }
|| requires(W &w) { w.governor; }
|| requires(W &w) { w.startUp; };

TEST(World, KeepsItsStateBehindItsOperations) {
    struct Open {
        int renderer;
    };
    static_assert(ReachesState<Open> && !ReachesState<World>);
    // What callers read of it they get read only.
    static_assert(std::is_same_v<decltype(std::declval<const World &>().drawing()), const renderer::Renderer &>);
    static_assert(std::is_same_v<decltype(std::declval<const World &>().cameraRig()), const CameraRig &>);
    SUCCEED();
}

} // namespace
} // namespace vw
