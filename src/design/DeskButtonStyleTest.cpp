/*
 * Covers the desktop button's sizes, label fonts, colours per kind, disabled behaviour and
 * outlines, plus the opacity rule of the other button style. Size tests run a requested size
 * through the metrics and then the label font, as the two tables of limits must agree. Colour
 * tests compare against the named palette entries, so a changed palette value does not break them,
 * but a kind pointing at another entry does.
 */
#include "design/DeskButtonStyle.h"

#include "design/Desk.h"
#include "design/DeskButtonLabel.h"
#include "design/VelmoraButtonStyle.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvik {
namespace {

using Kind = DeskButtonStyle::Kind;

TEST(DeskButtonMetrics, TitledButtonsSnapToSizeSteps)
{
    struct Case {
        double size, height, labelSize;
        const char* face;
    };
    // Each pair of neighbouring rows sits on the two sides of a limit, and the last row shows that
    // growth stops at 64.
    const Case cases[] = {
        {20, 32, 12, "Geist-Bold"},
        {35.9, 32, 12, "Geist-Bold"},
        {36, 40, 13, "Geist-Bold"},
        {47.9, 40, 13, "Geist-Bold"},
        {48, 52, 14, "Geist-Bold"},
        {63.9, 52, 14, "Geist-Bold"},
        {64, 64, 19, "Geist-Bold"},
        {100, 64, 19, "Geist-Bold"},
    };
    for (const auto& c : cases) {
        // Adds the requested size to any failure message from this pass of the loop.
        SCOPED_TRACE(c.size);
        const auto m = DeskButtonMetrics::titled(c.size);
        EXPECT_DOUBLE_EQ(m.height, c.height);
        // The font is asked for with the snapped height. With the raw 63.9 it would be 19 instead
        // of 14, since that is above the 52 limit.
        EXPECT_EQ(DeskButtonLabel::font(m.height), (FontSpec {c.face, c.labelSize}));
        EXPECT_DOUBLE_EQ(m.horizontalPadding, 0.42 * c.height);
        EXPECT_DOUBLE_EQ(m.iconSize, 0.36 * c.height);
        EXPECT_DOUBLE_EQ(m.cornerRadius, 0.28 * c.height);
    }
    // These two spell out the products as plain numbers, 0.42 × 40 and 0.36 × 52, so they don't
    // merely repeat the formula; the tolerance absorbs floating-point rounding.
    EXPECT_NEAR(DeskButtonMetrics::titled(40).horizontalPadding, 16.8, 1e-12);
    EXPECT_NEAR(DeskButtonMetrics::titled(52).iconSize, 18.72, 1e-12);
}

TEST(DeskButtonMetrics, LabelFontRuleIsInclusiveOnTheSteps)
{
    // Heights such as 33 and 41 never come out of the step function, so they test the font limits
    // on their own.
    EXPECT_EQ(DeskButtonLabel::font(32).size, 12);
    EXPECT_EQ(DeskButtonLabel::font(33).size, 13);
    EXPECT_EQ(DeskButtonLabel::font(40).size, 13);
    EXPECT_EQ(DeskButtonLabel::font(41), (FontSpec {"Geist-Bold", 14}));
    EXPECT_EQ(DeskButtonLabel::font(52).size, 14);
    EXPECT_EQ(DeskButtonLabel::font(52.5).size, 19);
}

TEST(DeskButtonMetrics, IconButtonsKeepTheirSize)
{
    // 28 is not a step height; a titled button would turn it into 32, while an icon button keeps
    // it for both sides.
    const auto m = DeskButtonMetrics::iconOnly(28);
    EXPECT_DOUBLE_EQ(m.height, 28);
    EXPECT_DOUBLE_EQ(m.width, 28);
    EXPECT_DOUBLE_EQ(m.horizontalPadding, 0);
    EXPECT_NEAR(m.cornerRadius, 7.84, 1e-12);
    EXPECT_NEAR(m.iconSize, 11.76, 1e-12);
}

TEST(DeskButtonStyle, KindsAtRestAndHovered)
{
    const auto glass = DeskButtonStyle::state(Kind::glass, false, false, true);
    EXPECT_EQ(glass.fill, Desk::key);
    EXPECT_EQ(glass.stroke, Desk::line2);
    EXPECT_DOUBLE_EQ(glass.strokeWidth, 1.5);
    EXPECT_EQ(glass.surface, DeskButtonStyle::Surface::layered);
    // Only the hover flag differs from the call above, so the changed stroke and the brightness
    // come from hovering alone.
    const auto glassHover = DeskButtonStyle::state(Kind::glass, true, false, true);
    EXPECT_EQ(glassHover.stroke, Desk::sun);
    EXPECT_DOUBLE_EQ(glassHover.brightness, 0.05);

    const auto ghost = DeskButtonStyle::state(Kind::ghost, false, false, true);
    EXPECT_EQ(ghost.ink, Desk::ink2);
    EXPECT_EQ(ghost.fill, clearColor);
    const auto ghostHover = DeskButtonStyle::state(Kind::ghost, true, false, true);
    EXPECT_EQ(ghostHover.ink, Desk::ink);
    EXPECT_EQ(ghostHover.fill, Desk::wash);
    // Ghost shows hovering by its ink and fill and adds no brightness, unlike the glass kind
    // above.
    EXPECT_DOUBLE_EQ(ghostHover.brightness, 0);

    EXPECT_EQ(DeskButtonStyle::state(Kind::hot, false, false, true).fill, Desk::go.opacity(0.14));
    EXPECT_EQ(DeskButtonStyle::state(Kind::hot, false, false, true).ink, Desk::sun);
    EXPECT_EQ(DeskButtonStyle::state(Kind::danger, false, false, true).fill, VelmoraPalette::danger);
    EXPECT_EQ(DeskButtonStyle::state(Kind::primary, false, false, true).ink, whiteColor);
    EXPECT_EQ(DeskButtonStyle::state(Kind::liquid, false, false, true).surface, DeskButtonStyle::Surface::glass);
    // Glass and plain share one look; comparing the hovered stroke catches the two drifting apart
    // there.
    EXPECT_EQ(DeskButtonStyle::look(Kind::plain).strokeHovered, DeskButtonStyle::look(Kind::glass).strokeHovered);
}

TEST(DeskButtonStyle, DisabledButtonsNeverLookHoveredNorShrink)
{
    // The list is written out by hand, so a new kind has to be added here to be covered.
    for (auto kind : {Kind::primary, Kind::glass, Kind::hot, Kind::plain, Kind::ghost, Kind::liquid, Kind::danger}) {
        const auto rest = DeskButtonStyle::state(kind, false, false, false);
        // Hover and press are both set while disabled, and everything but the opacity must equal
        // the resting values.
        const auto pushed = DeskButtonStyle::state(kind, true, true, false);
        EXPECT_EQ(pushed.fill, rest.fill);
        EXPECT_EQ(pushed.ink, rest.ink);
        EXPECT_EQ(pushed.stroke, rest.stroke);
        EXPECT_DOUBLE_EQ(pushed.brightness, 0);
        EXPECT_DOUBLE_EQ(pushed.scale, 1);
        EXPECT_DOUBLE_EQ(pushed.opacity, 0.5);
        // The same press on an enabled button does shrink, which shows that the scale of 1 above
        // comes from being disabled.
        EXPECT_DOUBLE_EQ(DeskButtonStyle::state(kind, false, true, true).scale, 0.97);
    }
}

TEST(DeskButtonStyle, OutlinesAndControllerTargets)
{
    EXPECT_TRUE(DeskButtonStyle::isPrimaryTarget(Kind::primary));
    EXPECT_FALSE(DeskButtonStyle::isPrimaryTarget(Kind::danger));
    EXPECT_DOUBLE_EQ(DeskButtonStyle::Outline::rounded(12).controllerCornerRadius(), 12);
    // Circle and capsule report the largest finite double as a marker for fully rounded, not a
    // radius measured from the button.
    EXPECT_EQ(DeskButtonStyle::Outline::circle().controllerCornerRadius(), std::numeric_limits<double>::max());
    EXPECT_EQ(DeskButtonStyle::Outline::capsule().controllerCornerRadius(), std::numeric_limits<double>::max());
    // The drawn radius does depend on the size: half of the shorter side, 32, is 16. A rounded
    // outline ignores the size and keeps its 9.
    EXPECT_DOUBLE_EQ(DeskButtonStyle::Outline::capsule().cornerRadius(80, 32), 16);
    EXPECT_DOUBLE_EQ(DeskButtonStyle::Outline::rounded(9).cornerRadius(80, 32), 9);
}

TEST(VelmoraButtonStyle, OpacityDimsWhenDisabledOrPressed)
{
    EXPECT_DOUBLE_EQ(VelmoraButtonStyle::opacity(false, false), 0.4);
    // Disabled wins over pressed: the result stays 0.4 and is neither 0.75 nor the product of the
    // two.
    EXPECT_DOUBLE_EQ(VelmoraButtonStyle::opacity(false, true), 0.4);
    EXPECT_DOUBLE_EQ(VelmoraButtonStyle::opacity(true, true), 0.75);
    EXPECT_DOUBLE_EQ(VelmoraButtonStyle::opacity(true, false), 1);
}

} // namespace
} // namespace tarvik
