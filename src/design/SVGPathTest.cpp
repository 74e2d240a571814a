/*
 * Exercises the path reader from the bottom up: single numbers and the read position they leave,
 * then commands and the state carried between them, then arcs. The number tests drive one SVGPath
 * step by step, while the others parse a whole string and compare element kinds and end points.
 * Curve results are compared with a small tolerance because arcs go through trigonometry.
 */
#include "design/SVGPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace tarvik {
namespace {

using Kind = PathElement::Kind;

// Returns a copy, because the reader that owns the path is gone when this function ends.
VectorPath parsed(std::string_view data)
{
    SVGPath reader(data);
    return reader.parse();
}

std::vector<Kind> kinds(const VectorPath& path)
{
    std::vector<Kind> out;
    for (const auto& e : path.elements())
        out.push_back(e.kind);
    return out;
}

void expectPoint(PathPoint actual, double x, double y)
{
    EXPECT_NEAR(actual.x, x, 1e-9);
    EXPECT_NEAR(actual.y, y, 1e-9);
}

TEST(SVGPathNumbers, CompactFormsSplitWhereTheGrammarSays)
{
    struct Case {
        const char* data;
        std::vector<double> numbers;
    };
    const Case cases[] = {
        {"10-5", {10, -5}},
        {"1.5.5", {1.5, 0.5}},
        {".5.5", {0.5, 0.5}},
        {"1e-2", {0.01}},
        {"1e5.5", {0}}, // one run "1e5.5" that is no literal
        {"+3 -.5", {3, -0.5}},
        {"1E+2,4", {100, 4}},
        {"-", {0}},  // a lone sign
        {".", {0}},  // a lone point
        {"2e", {0}}, // a dangling exponent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        SVGPath reader(c.data);
        for (double expected : c.numbers)
            EXPECT_DOUBLE_EQ(reader.number(), expected);
        // The whole text must be used up, even where it read as 0, or the reader would meet the
        // same characters again.
        EXPECT_EQ(reader.position(), std::string_view(c.data).size());
    }
}

TEST(SVGPathNumbers, AMissingNumberReadsAsZeroAndMovesNothing)
{
    SVGPath atLetter("L");
    // A letter is left in place so that it can still be read as a command.
    EXPECT_EQ(atLetter.number(), 0);
    EXPECT_EQ(atLetter.position(), 0u);
    SVGPath atEnd("  ,");
    // Separators are consumed even though no number follows them.
    EXPECT_EQ(atEnd.number(), 0);
    EXPECT_EQ(atEnd.position(), 3u);
}

TEST(SVGPathNumbers, OverflowBecomesInfinityAndUnderflowZero)
{
    SVGPath reader("1e999 -1e999 1e-999");
    EXPECT_EQ(reader.number(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(reader.number(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(reader.number(), 0);
}

TEST(SVGPathCommands, ImplicitRepetitionTurnsMoveIntoLine)
{
    const auto absolute = parsed("M 2 2 4 4 6 6");
    ASSERT_EQ(kinds(absolute), (std::vector {Kind::move, Kind::line, Kind::line}));
    expectPoint(absolute.elements()[0].end(), 2, 2);
    expectPoint(absolute.elements()[1].end(), 4, 4);
    expectPoint(absolute.elements()[2].end(), 6, 6);

    const auto relative = parsed("m 2 2 4 4");
    ASSERT_EQ(kinds(relative), (std::vector {Kind::move, Kind::line}));
    expectPoint(relative.elements()[1].end(), 6, 6);
}

TEST(SVGPathCommands, CloseReturnsToTheSubpathStart)
{
    const auto path = parsed("M 0 0 L 10 10 Z l 5 0");
    ASSERT_EQ(kinds(path), (std::vector {Kind::move, Kind::line, Kind::close, Kind::line}));
    // Counted from the subpath start (0, 0); from the last drawn point it would be (15, 10).
    expectPoint(path.elements()[3].end(), 5, 0);
}

TEST(SVGPathCommands, HorizontalAndVerticalKeepTheOtherCoordinate)
{
    // The letters themselves part the numbers. H5 keeps y = 2, v3 goes to y = 5, h-2 back to x =
    // 3, and V1 to y = 1.
    const auto path = parsed("M1 2H5v3h-2V1");
    ASSERT_EQ(path.elements().size(), 5u);
    expectPoint(path.elements()[1].end(), 5, 2);
    expectPoint(path.elements()[2].end(), 5, 5);
    expectPoint(path.elements()[3].end(), 3, 5);
    expectPoint(path.elements()[4].end(), 3, 1);
}

TEST(SVGPathCommands, SmoothCubicReflectsOnlyACubicControl)
{
    const auto afterCubic = parsed("M 0 0 C 0 5 5 10 10 10 S 20 15 20 20");
    ASSERT_EQ(afterCubic.elements().size(), 3u);
    // The control (5, 10) mirrored at (10, 10): 2 * 10 - 5 = 15 and 2 * 10 - 10 = 10.
    expectPoint(afterCubic.elements()[2].points[0], 15, 10);
    expectPoint(afterCubic.elements()[2].points[1], 20, 15);

    const auto afterQuad = parsed("M 0 0 Q 5 10 10 10 S 20 15 20 20");
    ASSERT_EQ(afterQuad.elements().size(), 3u);
    EXPECT_EQ(afterQuad.elements()[1].kind, Kind::quad);
    // A quad's control is not mirrored, so the first control falls on the current point.
    expectPoint(afterQuad.elements()[2].points[0], 10, 10);

    // The relative pairs count from (10, 10), where the first curve ended, and give the same curve
    // as the absolute form.
    const auto relative = parsed("m 0 0 c 0 5 5 10 10 10 s 10 5 10 10");
    expectPoint(relative.elements()[2].points[0], 15, 10);
    expectPoint(relative.elements()[2].end(), 20, 20);
}

TEST(SVGPathCommands, DataWithoutALeadingCommandOrEmptyGivesNothing)
{
    // "5 5 L 1 1" gives nothing either: reading stops at the first 5, before the valid L.
    for (const char* data : {"", "   ", "5 5 L 1 1", "T 1 1"}) {
        SCOPED_TRACE(data);
        EXPECT_TRUE(parsed(data).empty());
    }
}

TEST(SVGPathCommands, AnUnknownCommandEndsReadingWithoutASegmentOfZeros)
{
    const auto path = parsed("M 1 1 L 2 2 T 5 5 L 9 9");
    // The L after T is never reached.
    EXPECT_EQ(kinds(path), (std::vector {Kind::move, Kind::line}));
    // A close takes no numbers, so there is nothing for "7 7" to repeat.
    const auto afterClose = parsed("M 1 1 L 2 2 Z 7 7");
    EXPECT_EQ(kinds(afterClose), (std::vector {Kind::move, Kind::line, Kind::close}));
}

TEST(SVGPathArcs, DegenerateArcsDrawALineOrNothing)
{
    // One zero radius is enough to make the arc a line.
    const auto zeroRadius = parsed("M 1 1 A 0 5 0 0 1 9 9");
    ASSERT_EQ(kinds(zeroRadius), (std::vector {Kind::move, Kind::line}));
    expectPoint(zeroRadius.elements()[1].end(), 9, 9);

    // An arc back to its own start adds no element, whatever its radii.
    EXPECT_EQ(kinds(parsed("M 1 1 A 5 5 0 0 1 1 1")), (std::vector {Kind::move}));
}

TEST(SVGPathArcs, AHalfCircleIsTwoQuarterCurvesWithEitherSweep)
{
    for (const char* data : {"M 0 12 A 12 12 0 0 1 24 12", "M 0 12 A 12 12 0 0 0 24 12"}) {
        SCOPED_TRACE(data);
        const auto path = parsed(data);
        ASSERT_EQ(kinds(path), (std::vector {Kind::move, Kind::cubic, Kind::cubic}));
        const double middleY = path.elements()[1].end().y;
        EXPECT_NEAR(path.elements()[1].end().x, 12, 1e-9);
        // The middle lies a full radius above or below the chord, at y = 0 or y = 24 depending on
        // the sweep.
        EXPECT_NEAR(std::abs(middleY - 12), 12, 1e-9);
        expectPoint(path.elements()[2].end(), 24, 12);
    }
    // Sweep set goes clockwise on screen (through the top, y = 0).
    EXPECT_NEAR(parsed("M 0 12 A 12 12 0 0 1 24 12").elements()[1].end().y, 0, 1e-9);
}

TEST(SVGPathArcs, RadiiTooSmallAreScaledUpAndTheArcEndsOnItsEndPoint)
{
    const auto path = parsed("M 0 0 A 1 1 0 0 1 10 0 l 1 1");
    ASSERT_GE(path.elements().size(), 3u);
    // Scaled to radius 5: a half circle through (5, -5).
    EXPECT_EQ(path.elements().size(), 4u);
    expectPoint(path.elements()[1].end(), 5, -5);
    expectPoint(path.elements()[2].end(), 10, 0);
    expectPoint(path.elements()[3].end(), 11, 1);
}

TEST(SVGPathArcs, CompactFlagsAreSingleCharacters)
{
    // After the rotation 0, the run "1010" splits into flag 1, flag 0 and the number 10; the last
    // 10 is y.
    const auto compact = parsed("M0 0a10 10 0 1010 10");
    const auto spaced = parsed("M0 0a10 10 0 1 0 10 10");
    EXPECT_EQ(compact, spaced);
    EXPECT_EQ(compact.elements().back().end(), (PathPoint {10, 10}));
    // Large arc of three quarter turns: three parts.
    EXPECT_EQ(compact.elements().size(), 4u);
}

TEST(SVGPathArcs, NonFiniteNumbersNeverStopTheReader)
{
    // In turn: infinite radii, an infinite rotation, tiny radii for a huge chord, an infinite
    // start and an infinite end.
    for (const char* data : {"M 0 0 A 1e999 1e999 0 0 1 10 10 L 1 1", "M 0 0 A 5 5 1e999 1 1 10 10 L 1 1",
                             "M 0 0 A 1e-300 1e-300 0 0 1 1e300 1e300 L 1 1", "M 1e999 0 A 5 5 0 0 1 10 10 L 1 1",
                             "M 0 0 A 5 5 0 0 1 1e999 -1e999 L 1 1"}) {
        SCOPED_TRACE(data);
        const auto path = parsed(data);
        ASSERT_FALSE(path.empty());
        // The closing L must still be read after the arc, and the size limit shows that the arc
        // was not cut into countless parts.
        EXPECT_EQ(path.elements().back().kind, Kind::line);
        EXPECT_LE(path.elements().size(), 8u);
    }
}

TEST(SVGPathArcs, RelativeArcEndsRelativeToTheCommandStart)
{
    const auto path = parsed("M 2 2 a 4 4 0 0 1 8 0");
    // Start (2, 2) plus the offset (8, 0).
    expectPoint(path.elements().back().end(), 10, 2);
}

} // namespace
} // namespace tarvik
