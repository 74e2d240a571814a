/*
 * Feeds small SVG texts to Glyph::parse and checks the path steps by count and end point. Steps
 * follow document order, with two for a straight segment, six for a circle and ten for the rounded
 * rect, so an expected index tells which element it came from. Bad numbers, broken XML and unknown
 * names are covered too.
 */
#include "design/Glyph.h"

#include "design/SVGReader.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Kind = PathElement::Kind;

TEST(Glyph, SortsElementsIntoStrokeAndFillByTheirPaintAttributes)
{
    const Glyph glyph = Glyph::parse(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">
        <path d="M 1 1 L 2 2"/>
        <path d="M 3 3 L 4 4" fill="#000"/>
        <path d="M 5 5 L 6 6" stroke="none" fill="currentColor"/>
        <path d="M 7 7 L 8 8" stroke="none"/>
        <path d="M 9 9 L 10 10" stroke="red" fill="none"/>
        <g><line x1="1" y1="2" x2="3" y2="4"/></g>
        <polygon points="0,0 1,1"/>
      </svg>)");
    // Stroked: 1, 3, 9 and the line; filled: 3 and 5.
    ASSERT_EQ(glyph.stroke.elements().size(), 8u);
    // Stroke steps come in pairs of start and end: index 0 starts path 1, 2 path 3, 4 path 9 and 6
    // the line nested in the group.
    EXPECT_EQ(glyph.stroke.elements()[0].end(), (PathPoint {1, 1}));
    EXPECT_EQ(glyph.stroke.elements()[2].end(), (PathPoint {3, 3}));
    EXPECT_EQ(glyph.stroke.elements()[4].end(), (PathPoint {9, 9}));
    EXPECT_EQ(glyph.stroke.elements()[6].end(), (PathPoint {1, 2}));
    EXPECT_EQ(glyph.stroke.elements()[7].end(), (PathPoint {3, 4}));
    // Path 7 turns its stroke off and names no fill, so it adds to neither list.
    ASSERT_EQ(glyph.fill.elements().size(), 4u);
    EXPECT_EQ(glyph.fill.elements()[0].end(), (PathPoint {3, 3}));
    EXPECT_EQ(glyph.fill.elements()[2].end(), (PathPoint {5, 5}));
}

TEST(Glyph, CirclesAndRectsBecomeEllipsesAndRoundedRectangles)
{
    const Glyph glyph = Glyph::parse(R"(<svg><circle cx="12" cy="12" r="4"/><rect x="2" y="3" width="10" height="6" rx="2"/></svg>)");
    const auto& steps = glyph.stroke.elements();
    ASSERT_EQ(steps.size(), 6u + 10u);
    // The circle starts at its rightmost point, 12 + 4 = 16, and two steps later is at the
    // leftmost, 12 - 4 = 8.
    EXPECT_EQ(steps[0].end(), (PathPoint {16, 12}));
    EXPECT_EQ(steps[2].end(), (PathPoint {8, 12}));
    // The rect starts after its top-left corner and is rounded with rx on both axes.
    EXPECT_EQ(steps[6].kind, Kind::move);
    EXPECT_EQ(steps[6].end(), (PathPoint {4, 3}));
    // x is 2 + 10 and y is 3 + 2, the end of the top-right corner, so the missing ry took the
    // value of rx.
    EXPECT_EQ(steps[8].end(), (PathPoint {12, 5}));
}

TEST(Glyph, MissingOrMalformedNumbersCountAsZero)
{
    const Glyph glyph = Glyph::parse(R"(<svg><circle cx="12" cy="12"/><line x1="1px" y1=" 2" x2="3" y2="+4"/></svg>)");
    const auto& steps = glyph.stroke.elements();
    ASSERT_EQ(steps.size(), 8u);
    // A circle without r has zero size.
    EXPECT_EQ(steps[0].end(), (PathPoint {12, 12}));
    EXPECT_EQ(steps[3].end(), (PathPoint {12, 12}));
    // Both "1px" and " 2" count as zero, while the "+4" below is read as 4.
    EXPECT_EQ(steps[6].end(), (PathPoint {0, 0}));
    EXPECT_EQ(steps[7].end(), (PathPoint {3, 4}));
    EXPECT_EQ(SVGReader::numericAttribute(nullptr), 0);
    EXPECT_EQ(SVGReader::numericAttribute("1e2"), 100);
}

TEST(Glyph, MalformedXMLKeepsTheElementsBeforeTheError)
{
    // The mismatched closing tag ends the parse, so two paths of two steps each remain.
    const Glyph glyph = Glyph::parse(R"(<svg><path d="M 1 1 L 2 2"/><path d="M 3 3 L 4 4"/></oops><path d="M 5 5 L 6 6"/></svg>)");
    EXPECT_EQ(glyph.stroke.elements().size(), 4u);
    EXPECT_TRUE(Glyph::parse("").empty());
    EXPECT_TRUE(Glyph::parse("not xml at all").empty());
}

TEST(Glyph, ElementNamesAreComparedExactly)
{
    // The parser is created without namespace handling, so the prefixed name arrives whole and
    // differs from a plain path.
    EXPECT_TRUE(Glyph::parse(R"(<svg><Path d="M 1 1 L 2 2"/><svg:path d="M 1 1 L 2 2"/></svg>)").empty());
}

TEST(Glyph, StrokeWidthGrowsWithTheSizeFromAMinimum)
{
    EXPECT_DOUBLE_EQ(Glyph::strokeWidth(16), 1.25);
    EXPECT_DOUBLE_EQ(Glyph::strokeWidth(24), 1.8);
    EXPECT_DOUBLE_EQ(Glyph::strokeWidth(40), 3.0);
}

} // namespace
} // namespace tarvik
