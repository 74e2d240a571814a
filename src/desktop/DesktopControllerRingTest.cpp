// The controller focus: which target is next in a direction, and the ring's steps.

#include "desktop/DesktopControllerRing.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Nav = ControllerNavigation;
using Rect = DesktopControllerFocus::Rect;
using Kind = DesktopControllerRing::Step::Kind;
using Step = DesktopControllerRing::Step;
using Target = DesktopControllerRing::Target;

TEST(DesktopControllerFocusTest, TheSameColumnBeatsACloserTargetToTheSide)
{
    const Rect from {100, 100, 80, 30};
    // 200 below in the same column; 40 below but entirely to the side.
    const std::vector<Rect> among {{400, 170, 80, 30}, {100, 330, 80, 30}};
    EXPECT_EQ(DesktopControllerFocus::next(from, Nav::down, among), 1u);
    // Equal scores keep the earlier one.
    EXPECT_EQ(DesktopControllerFocus::next(from, Nav::down, {{100, 200, 80, 30}, {100, 200, 80, 30}}), 0u);
    // Containers and contents never count.
    EXPECT_FALSE(DesktopControllerFocus::next(from, Nav::down, {{0, 0, 500, 500}, {110, 105, 10, 10}}));
    EXPECT_FALSE(DesktopControllerFocus::next(from, Nav::select, among));
}

TEST(DesktopControllerFocusTest, DirectionNeedsTheCentreMoreThanAPointAway)
{
    const Rect from {0, 100, 50, 50};
    const struct {
        Rect candidate;
        bool up;
    } cases[] = {
        {{100, 99.5, 50, 50}, false}, // centre 0.5 above
        {{100, 98.5, 50, 50}, true},  // 1.5 above, top edge above too
    };
    EXPECT_EQ(DesktopControllerFocus::distance(from, cases[0].candidate, Nav::up).has_value(), cases[0].up);
    EXPECT_EQ(DesktopControllerFocus::distance(from, cases[1].candidate, Nav::up).has_value(), cases[1].up);
    // Touching along the direction: gap 0, only the sideways offset counts.
    const auto touching = DesktopControllerFocus::distance(from, {0, 150, 50, 50}, Nav::down);
    ASSERT_TRUE(touching);
    EXPECT_EQ(touching->gap, 0);
    EXPECT_TRUE(touching->overlaps);
    EXPECT_EQ(DesktopControllerFocus::nearest({0, 0}, {}), std::nullopt);
    EXPECT_EQ(DesktopControllerFocus::nearest({50, 50}, {{200, 200, 10, 10}, {40, 40, 20, 20}, {40, 40, 20, 20}}), 1u);
}

TEST(DesktopControllerRingTest, OnlyTheTopmostLayerIsReachable)
{
    const std::vector<Target> targets {{1, {0, 0, 10, 10}, 0}, {2, {20, 0, 10, 10}, 10}, {3, {40, 0, 10, 10}, 0}};
    const auto top = DesktopControllerRing::reachable(targets, {});
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].key, 2);
    EXPECT_TRUE(DesktopControllerRing::reachable({targets[0], targets[2]}, {10}).empty());
    EXPECT_TRUE(DesktopControllerRing::reachable({}, {}).empty());
}

TEST(DesktopControllerRingTest, TheFirstButtonShowsTheRingAndLaterOnesMoveAndPress)
{
    DesktopControllerRing ring;
    const std::vector<Target> page {{1, {0, 0, 100, 40}}, {2, {0, 60, 100, 40}}, {3, {0, 120, 100, 40}}};
    const std::set<std::int64_t> everything {1, 2, 3};
    EXPECT_EQ(ring.handle(Nav::down, {}, {}, {50, 50}), Step::of(Kind::none));
    EXPECT_EQ(ring.handle(Nav::back, {}, {}, {50, 50}), Step::of(Kind::back));
    // Nearest the centre.
    EXPECT_EQ(ring.handle(Nav::down, page, everything, {50, 75}), Step::of(Kind::focus, 2));
    EXPECT_EQ(ring.handle(Nav::down, page, everything, {50, 75}), Step::of(Kind::focus, 3));
    EXPECT_EQ(ring.handle(Nav::down, page, everything, {50, 75}), Step::of(Kind::page, 3, true));
    EXPECT_EQ(ring.move(3, Nav::down, page, true), Step::of(Kind::none));
    EXPECT_EQ(ring.handle(Nav::right, page, everything, {50, 75}), Step::of(Kind::none));
    // At rest a select only wakes the ring where it was.
    ring.isActive = false;
    EXPECT_EQ(ring.handle(Nav::select, page, everything, {50, 75}), Step::of(Kind::focus, 3));
    EXPECT_EQ(ring.handle(Nav::select, page, everything, {50, 75}), Step::of(Kind::press, 3));
    EXPECT_EQ(ring.beforePress, everything);
}

TEST(DesktopControllerRingTest, ADialogsNewPrimaryTakesTheFocusAndClosingItReturnsToThePage)
{
    DesktopControllerRing ring;
    const std::vector<Target> page {{1, {0, 0, 100, 40}}, {2, {0, 60, 100, 40}}};
    ring.handle(Nav::down, page, {1, 2}, {50, 80});
    ASSERT_EQ(ring.focused, 2);
    EXPECT_EQ(ring.handle(Nav::select, page, {1, 2}, {50, 80}), Step::of(Kind::press, 2));
    // The press opened a dialog on layer 10 with an old (already there) and a new primary button.
    const std::vector<Target> dialog {{7, {0, 0, 50, 30}, 10, false}, {8, {60, 0, 50, 30}, 10, true}};
    EXPECT_EQ(ring.refresh({}, {0, 0}), Step::of(Kind::hide));
    EXPECT_EQ(ring.refresh(dialog, {0, 0}), Step::of(Kind::focus, 8));
    EXPECT_EQ(ring.refresh(dialog, {0, 0}), Step::of(Kind::redraw, 8));
    EXPECT_EQ(ring.handle(Nav::left, dialog, {1, 2, 7, 8}, {0, 0}), Step::of(Kind::focus, 7));
    // Closed: back to the page's last focus.
    EXPECT_EQ(ring.refresh(page, {0, 0}), Step::of(Kind::focus, 2));
    ring.isActive = false;
    EXPECT_EQ(ring.refresh(page, {0, 0}), Step::of(Kind::none));
}

} // namespace
} // namespace tarvik
