/*
 * Checks that names, table and text styles agree with each other. Names built from weights and
 * faces named by desktop styles are looked up in the face table, so a style naming an unregistered
 * face fails here. The remaining tests pin sizes, tracking, case and colours of selected styles to
 * literal values, which must be changed together with the design.
 */
#include "design/VelmoraFace.h"

#include "design/Desk.h"
#include "design/DeskTextStyle.h"
#include "design/TextStyle.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(VelmoraFace, PostScriptNameByWeightAndFace)
{
    struct Case {
        FontWeight weight;
        bool mono;
        const char* name;
    };
    // Covers both families, the weights that fall back to the lightest cut, and heavy and black,
    // which share the bold file. The cast 650 lies between named weights and shows that no
    // rounding takes place.
    const Case cases[] = {
        {FontWeight::regular, true, "GeistMono-Medium"},
        {FontWeight::regular, false, "Geist-Regular"},
        {FontWeight::heavy, false, "Geist-Bold"},
        {FontWeight::black, true, "GeistMono-Bold"},
        {FontWeight::light, false, "Geist-Regular"},
        {FontWeight::thin, true, "GeistMono-Medium"},
        {FontWeight::semibold, true, "GeistMono-SemiBold"},
        {FontWeight::medium, false, "Geist-Medium"},
        {static_cast<FontWeight>(650), false, "Geist-Regular"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VelmoraFace::postScriptName(c.weight, c.mono), c.name);
}

TEST(VelmoraFace, EveryNameTheKitBuildsHasAFace)
{
    // Heavy and black are left out because they build the same name as bold.
    for (auto weight : {FontWeight::thin, FontWeight::regular, FontWeight::medium, FontWeight::semibold, FontWeight::bold}) {
        for (bool mono : {false, true})
            EXPECT_NE(VelmoraFace::find(VelmoraFace::postScriptName(weight, mono)), nullptr);
    }
    for (auto style : allDeskTextStyles)
        EXPECT_NE(VelmoraFace::find(deskTextStyleSpec(style).font.face), nullptr);
    // Thin text is set in Geist-Regular, so a face of its own must not be found.
    EXPECT_EQ(VelmoraFace::find("Geist-Thin"), nullptr);
    // Shared faces come first in registration order, the display face last.
    EXPECT_EQ(VelmoraFace::all().front().name, "BricolageGrotesque-ExtraBold");
    EXPECT_EQ(VelmoraFace::all().back().group, VelmoraFace::Group::display);
    const auto* display = VelmoraFace::find(VelmoraFace::displayTitle);
    // An assertion that stops the test, since the next lines dereference the pointer.
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->italic);
    EXPECT_EQ(display->file, "BarlowCondensed-ExtraBoldItalic.ttf");
}

TEST(TextStyles, SharedScreensSizesAndDefaults)
{
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(geistFont(TextStyle::headline), (FontSpec {"Geist-SemiBold", 17}));
    EXPECT_EQ(geistFont(TextStyle::caption2), (FontSpec {"Geist-Regular", 11}));
    // An explicit weight replaces the style's own, while the size still comes from the style.
    EXPECT_EQ(geistFont(TextStyle::largeTitle, FontWeight::bold), (FontSpec {"Geist-Bold", 34}));
    EXPECT_EQ(velmoraHeadingFont(TextStyle::title2), (FontSpec {"Geist-Medium", 22}));
    // Tracking differs by style: tighter at the largest size, slight at headline, none for body
    // text.
    EXPECT_DOUBLE_EQ(velmoraHeadingTracking(TextStyle::largeTitle), -1.0);
    EXPECT_DOUBLE_EQ(velmoraHeadingTracking(TextStyle::headline), -0.2);
    EXPECT_DOUBLE_EQ(velmoraHeadingTracking(TextStyle::body), 0);
}

TEST(TextStyles, DesktopStyles)
{
    const auto eyebrow = deskTextStyleSpec(DeskTextStyle::eyebrow);
    EXPECT_EQ(eyebrow.font, (FontSpec {"Geist-SemiBold", 11}));
    EXPECT_TRUE(eyebrow.uppercase);
    EXPECT_DOUBLE_EQ(eyebrow.tracking, 0.6);
    EXPECT_EQ(eyebrow.defaultColor, Desk::ink3);

    // The page title uses the display face, which belongs to the group registered on first use,
    // unlike the Geist styles around it.
    const auto page = deskTextStyleSpec(DeskTextStyle::pageTitle);
    EXPECT_EQ(page.font, (FontSpec {"BarlowCondensed-ExtraBoldItalic", 40}));
    EXPECT_TRUE(page.uppercase);
    EXPECT_EQ(deskTextStyleSpec(DeskTextStyle::link).defaultColor, Desk::sun);
    EXPECT_EQ(deskTextStyleSpec(DeskTextStyle::secondary).defaultColor, Desk::ink2);
    EXPECT_EQ(deskTextStyleSpec(DeskTextStyle::statLarge).font, (FontSpec {"GeistMono-Bold", 34}));
    EXPECT_FALSE(deskTextStyleSpec(DeskTextStyle::title).uppercase);
}

} // namespace
} // namespace tarvik
