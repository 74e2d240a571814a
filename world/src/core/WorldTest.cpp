#include "core/World.h"

#include <type_traits>
#include <utility>

#include <gtest/gtest.h>

namespace vw {
namespace {

// Nothing outside the world reaches into its state: its callers go through its operations, its
// tests through WorldInternals.
template <class W>
concept ReachesRenderer = requires(W &w) { w.renderer; };
template <class W>
concept ReachesCamera = requires(W &w) { w.camera; };
template <class W>
concept ReachesProgress = requires(W &w) { w.shownDistance; };
template <class W>
concept ReachesRemotes = requires(W &w) { w.remotes; };
template <class W>
concept ReachesGovernor = requires(W &w) { w.governor; };
template <class W>
concept ReachesStart = requires(W &w) { w.startUp; };

TEST(World, KeepsItsStateBehindItsOperations) {
    static_assert(!ReachesRenderer<World> && !ReachesCamera<World> && !ReachesProgress<World>);
    static_assert(!ReachesRemotes<World> && !ReachesGovernor<World> && !ReachesStart<World>);
    // What callers read of it they get read only.
    static_assert(std::is_same_v<decltype(std::declval<const World &>().drawing()), const renderer::Renderer &>);
    static_assert(std::is_same_v<decltype(std::declval<const World &>().cameraRig()), const CameraRig &>);
    SUCCEED();
}

} // namespace
} // namespace vw
