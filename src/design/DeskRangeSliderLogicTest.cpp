#include "design/DeskRangeSliderLogic.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// A 196 pt wide control over 0...180 has a usable length of 180: one point per minute.
constexpr double width = 196;

double xFor(double value)
{
    return 8 + value;
}

TEST(DeskRangeSliderLogic, GeometryKeepsWholeThumbsInside)
{
    DeskRangeSliderLogic slider({0, 180}, 5);
    EXPECT_DOUBLE_EQ(DeskRangeSliderLogic::usableLength(width), 180);
    EXPECT_DOUBLE_EQ(slider.position(0, width), 8);
    EXPECT_DOUBLE_EQ(slider.position(180, width), 188);
    EXPECT_DOUBLE_EQ(slider.position(90, width), 98);
    // Narrower than 17 pt: a usable length of 1.
    EXPECT_DOUBLE_EQ(DeskRangeSliderLogic::usableLength(10), 1);
    EXPECT_DOUBLE_EQ(slider.position(180, 10), 9);
    // A range outside the scale is drawn where it falls.
    EXPECT_DOUBLE_EQ(slider.position(200, width), 208);
}

TEST(DeskRangeSliderLogic, SnapsToTheStepGridFromZeroThenClamps)
{
    struct Case {
        double lower, upper, step, raw, expected;
    };
    const Case cases[] = {
        {0, 180, 5, 7.5, 10}, {0, 180, 5, 7.4, 5}, {0, 180, 5, -3, 0}, {0, 180, 5, 300, 180}, {3, 22, 5, 21, 20}, {3, 22, 5, 3.2, 5}, {3, 22, 5, 23, 22}, {3, 22, 5, 2, 3}, {-10, 10, 5, -7.5, -10}, // halves away from zero
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        DeskRangeSliderLogic slider({c.lower, c.upper}, c.step);
        const double w = 16 + (c.upper - c.lower);
        EXPECT_DOUBLE_EQ(slider.valueAt(8 + (c.raw - c.lower), w), c.expected);
    }
}

TEST(DeskRangeSliderLogic, TheFirstChangePicksTheEndThatIsStrictlyCloser)
{
    struct Case {
        ClosedRange range;
        double press;
        ClosedRange expected;
    };
    const Case cases[] = {
        {{60, 120}, 20, {20, 120}},  // left of both: the lower thumb
        {{60, 120}, 150, {60, 150}}, // right of both: the upper thumb
        {{60, 120}, 90, {90, 120}},  // exactly halfway: the lower thumb
        {{60, 120}, 95, {60, 95}},   // closer to the upper
        {{90, 90}, 80, {80, 90}},    // equal ends: below moves the lower
        {{90, 90}, 100, {90, 100}},  // above moves the upper
        {{90, 90}, 90, {90, 90}},    // equal moves the lower, to the same value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        DeskRangeSliderLogic slider({0, 180}, 5);
        EXPECT_EQ(slider.dragChanged(xFor(c.press), width, c.range), c.expected);
    }
}

TEST(DeskRangeSliderLogic, ADragKeepsItsEndAndStopsAtTheOtherThumb)
{
    DeskRangeSliderLogic slider({0, 180}, 5);
    ClosedRange range {30, 100};
    EXPECT_FALSE(slider.dragging().has_value());
    range = slider.dragChanged(xFor(30), width, range);
    EXPECT_EQ(slider.dragging(), false);
    range = slider.dragChanged(xFor(140), width, range);
    EXPECT_EQ(range, (ClosedRange {100, 100}));
    range = slider.dragChanged(xFor(60), width, range);
    EXPECT_EQ(range, (ClosedRange {60, 100}));
    slider.dragEnded();
    EXPECT_FALSE(slider.dragging().has_value());
    // The next drag chooses again.
    range = slider.dragChanged(xFor(120), width, range);
    EXPECT_EQ(range, (ClosedRange {60, 120}));
    EXPECT_EQ(slider.dragging(), true);
}

TEST(DeskRangeSliderLogic, ADragClampsOnlyTheNewValue)
{
    DeskRangeSliderLogic slider({0, 180}, 5);
    EXPECT_EQ(slider.dragChanged(xFor(100), width, {-20, 200}), (ClosedRange {-20, 100}));
}

TEST(DeskRangeSliderLogic, AccessibleSlidersMoveOneEnd)
{
    EXPECT_EQ(DeskRangeSliderLogic::withLower({30, 90}, 120), (ClosedRange {90, 90}));
    EXPECT_EQ(DeskRangeSliderLogic::withUpper({30, 90}, 10), (ClosedRange {30, 30}));
    EXPECT_EQ(DeskRangeSliderLogic::withUpper({30, 90}, 150), (ClosedRange {30, 150}));
}

TEST(DeskRangeSliderLogic, AnUnusableScaleIgnoresDrags)
{
    for (auto [bounds, step] : {std::pair {ClosedRange {5, 5}, 5.0}, std::pair {ClosedRange {0, 180}, 0.0},
                                std::pair {ClosedRange {10, 0}, 5.0}, std::pair {ClosedRange {0, 180}, -1.0}}) {
        DeskRangeSliderLogic slider(bounds, step);
        EXPECT_FALSE(slider.isValid());
        EXPECT_EQ(slider.dragChanged(50, width, {20, 40}), (ClosedRange {20, 40}));
        EXPECT_DOUBLE_EQ(slider.position(30, width), 8);
    }
}

} // namespace
} // namespace tarvik
