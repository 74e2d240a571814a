/*
 * Checks the placed R against positions worked out by hand, first with the built-in outline in
 * squares of two sizes, then with short malformed texts passed to the overload that takes its own
 * outline. The expected values follow from a scale of caps / 710.
 */
#include "design/RookieMark.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvik {
namespace {

using Kind = RookieMark::Segment::Kind;

TEST(RookieMark, TheOutlineReadsAsTwentyFiveSegmentsCentredInItsSquare)
{
    const auto segments = RookieMark::segments(14, 7);
    ASSERT_EQ(segments.size(), 25u);
    const auto count = [&](Kind k) { return std::count_if(segments.begin(), segments.end(), [k](const auto& s) { return s.kind == k; }); };
    EXPECT_EQ(count(Kind::move), 2);
    EXPECT_EQ(count(Kind::line), 9);
    EXPECT_EQ(count(Kind::quad), 12);
    EXPECT_EQ(count(Kind::close), 2);
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const auto& s : segments) {
        // A close adds no outline point of its own, so it stays out of the bounds.
        if (s.kind == Kind::close)
            continue;
        minX = std::min(minX, s.x);
        maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
    }
    // The scaled advance is 573 * 7 / 710 = 5.649, which leaves (14 - 5.649) / 2 = 4.175 on either
    // side.
    EXPECT_NEAR(minX, 4.175, 1e-3);
    EXPECT_NEAR(maxX, 9.825, 1e-3);
    EXPECT_NEAR(minY, 3.5, 1e-9);
    EXPECT_NEAR(maxY, 10.5, 1e-9);
    // The counter's first point, (152, 387) in font units.
    const auto counter = std::find_if(segments.begin() + 1, segments.end(), [](const auto& s) { return s.kind == Kind::move; });
    ASSERT_NE(counter, segments.end());
    // 4.175 + 152 * 7 / 710 = 5.674, and with y turned downwards 10.5 - 387 * 7 / 710 = 6.685.
    EXPECT_NEAR(counter->x, 5.674, 1e-3);
    EXPECT_NEAR(counter->y, 6.685, 1e-3);
    EXPECT_EQ(RookieMark::segments(14, 7)[3], segments[3]);
}

TEST(RookieMark, OnlyTheWidthPlacesTheLetter)
{
    // The letter keeps its 7 points in the larger square; the margins grow to (20 - 7) / 2 = 6.5.
    const auto segments = RookieMark::segments(20, 7);
    double minY = 1e9, maxY = -1e9;
    for (const auto& s : segments) {
        if (s.kind != Kind::close) {
            minY = std::min(minY, s.y);
            maxY = std::max(maxY, s.y);
        }
    }
    EXPECT_NEAR(maxY, 13.5, 1e-9);
    EXPECT_NEAR(minY, 6.5, 1e-9);
}

TEST(RookieMark, ACommandGluedToItsNumberAndMissingNumbersReadAsZero)
{
    // "L" is read as the move's second number (not a number: 0), so one segment remains.
    const auto segments = RookieMark::segments("M710 L", 710, 710);
    ASSERT_EQ(segments.size(), 1u);
    // Caps of 710 make the scale 1, so x only shifts by the margin and the baseline lands on y =
    // 710.
    const double ox = (710 - 573) / 2.0;
    EXPECT_EQ(segments[0], (RookieMark::Segment {Kind::move, 0, 0, ox + 710, 710}));
    // Pieces run out: the line's numbers read as 0.
    const auto line = RookieMark::segments("L3", 710, 710);
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0], (RookieMark::Segment {Kind::line, 0, 0, ox + 3, 710}));
}

} // namespace
} // namespace tarvik
