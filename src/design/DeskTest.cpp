/*
 * Checks the desktop palette against hand-written tables and exact hex values, so a changed or
 * misbound colour fails here. Desk::named() is the main list under test: one test looks its
 * entries up by name, another checks its size, ends and distinct names. Colours are compared
 * through resolve(), which picks the light or dark value. The last test leaves the palette and
 * checks DesignColor's channel arithmetic.
 */
#include "design/Desk.h"

#include "design/VelmoraPalette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace tarvik {
namespace {

// The pages read the palette by name, so a name bound to the wrong colour shows the wrong colour
// in one appearance or both; and the colours the desktop shares with the app palette must stay
// that palette's own.
TEST(DeskPalette, EveryNameGivesItsOwnColourInBothAppearances)
{
    // Each name is written out beside its member, so a list entry bound to another member's colour
    // shows up as a mismatch. A colour added to named() needs a row here, or the size check below
    // fails.
    const std::pair<std::string_view, DynamicColor> members[] = {
        {"bg", Desk::bg},
        {"rail", Desk::rail},
        {"panel", Desk::panel},
        {"panel2", Desk::panel2},
        {"line", Desk::line},
        {"line2", Desk::line2},
        {"wash", Desk::wash},
        {"ink", Desk::ink},
        {"ink2", Desk::ink2},
        {"ink3", Desk::ink3},
        {"sun", Desk::sun},
        {"go", Desk::go},
        {"ok", Desk::ok},
        {"dayTop", Desk::dayTop},
        {"dayMid", Desk::dayMid},
        {"dayEnd", Desk::dayEnd},
        {"dayCard", Desk::dayCard},
        {"dayShade", Desk::dayShade},
        {"dayBar", Desk::dayBar},
        {"dayPip", Desk::dayPip},
        {"key", Desk::key},
        {"dayBolt", Desk::dayBolt},
        {"special", Desk::special},
        {"onSpecial", Desk::onSpecial},
    };
    const auto named = Desk::named();
    ASSERT_EQ(named.size(), std::size(members));
    for (const auto& [name, color] : members) {
        const auto found = std::find_if(named.begin(), named.end(), [&](const auto& n) { return n.name == name; });
        // ASSERT rather than EXPECT, because the loop below dereferences found, which must not be
        // end().
        ASSERT_NE(found, named.end()) << name;
        for (const bool dark : {false, true})
            EXPECT_EQ(found->color.resolve(dark), color.resolve(dark)) << name << (dark ? " (dark)" : " (light)");
    }

    // These pairs compare resolved values, so how either palette defines a colour is free as long
    // as both appearances match.
    const std::pair<DynamicColor, DynamicColor> shared[] = {
        {Desk::bg, VelmoraPalette::canvas},
        {Desk::panel, VelmoraPalette::surface},
        {Desk::ink, VelmoraPalette::ink},
        {Desk::ink2, VelmoraPalette::muted},
        {Desk::sun, VelmoraPalette::brand},
        {Desk::go, VelmoraPalette::buttonFill},
        {Desk::ok, VelmoraPalette::success},
    };
    for (const auto& [desk, app] : shared) {
        for (const bool dark : {false, true})
            EXPECT_EQ(desk.resolve(dark), app.resolve(dark));
    }
    // Colours that follow the appearance do so; the day theme's badge colours stay put.
    EXPECT_NE(Desk::bg.resolve(false), Desk::bg.resolve(true));
    EXPECT_NE(Desk::ink.resolve(false), Desk::ink.resolve(true));
    EXPECT_EQ(Desk::onSpecial.resolve(false), Desk::onSpecial.resolve(true));
}

TEST(DeskPalette, NamesAreDistinctInDeclarationOrder)
{
    // The size is asserted first, since front() and back() need a non-empty list.
    ASSERT_EQ(Desk::named().size(), 24u);
    EXPECT_EQ(Desk::named().front().name, "bg");
    EXPECT_EQ(Desk::named().back().name, "onSpecial");
    std::set<std::string_view> names;
    // insert() gives false in second for a name already in the set, so a duplicate fails with its
    // name printed.
    for (const auto& n : Desk::named())
        EXPECT_TRUE(names.insert(n.name).second) << n.name;
    EXPECT_EQ(VelmoraPalette::named().size(), 12u);
}

TEST(DeskPalette, TonesAreOpaqueButMutedIsHalfAlphaInBothAppearances)
{
    EXPECT_EQ(Desk::tone(DesignTone::muted).resolve(false), (DesignColor {0x414957, 0.5}));
    EXPECT_EQ(Desk::tone(DesignTone::muted).resolve(true), (DesignColor {0xbbc4d2, 0.5}));
    EXPECT_EQ(Desk::tone(DesignTone::danger).resolve(false), (DesignColor {0xff3b30, 1}));
    EXPECT_EQ(Desk::tone(DesignTone::danger).resolve(true), (DesignColor {0xff453a, 1}));
    EXPECT_EQ(Desk::tone(DesignTone::warning).resolve(true), (DesignColor {0xff9f0a, 1}));
    EXPECT_EQ(Desk::tone(DesignTone::brand).resolve(true), (DesignColor {0xb58cff, 1}));
    EXPECT_EQ(Desk::tone(DesignTone::success).resolve(false), (DesignColor {0x37b73e, 1}));
}

TEST(DeskPalette, ZoneSetsAndDash)
{
    // Indexes 0 and 6 need at least seven zones in both sets.
    EXPECT_EQ(Desk::dayZones()[0].resolve(true), (DesignColor {0x43c572, 1}));
    EXPECT_EQ(Desk::dayZones()[6].resolve(false), (DesignColor {0xa457ec, 1}));
    EXPECT_EQ(VelmoraPalette::zones()[0].resolve(false), (DesignColor {0x3da35d, 1}));
    EXPECT_EQ(VelmoraPalette::zones()[6].resolve(true), (DesignColor {0x7a3e9d, 1}));
    // Four units drawn, three left open. A butt cap adds no length; a square cap at width 1 would
    // add half a unit to both ends of a dash and shrink the gap to 2.
    EXPECT_EQ(Desk::dash().dash, (std::vector<double> {4, 3}));
    EXPECT_EQ(Desk::dash().lineWidth, 1);
    EXPECT_EQ(Desk::dash().cap, StrokeStyle::Cap::butt);
    EXPECT_EQ(VelmoraChartDash::marker.resolve(true), (DesignColor {0xffffff, 0.85}));
    EXPECT_EQ(VelmoraChartDash::ftp.resolve(false), (DesignColor {0x6a3fc0, 0.7}));
}

TEST(DesignColor, ComponentsReadOnlyTheLowTwentyFourBits)
{
    // The top byte must be masked off: rgb >> 16 is 0xff6a here, and & 0xff leaves 0x6a.
    const DesignColor c {0xff6a3fc0, 1};
    EXPECT_DOUBLE_EQ(c.red(), 0x6a / 255.0);
    EXPECT_DOUBLE_EQ(c.green(), 0x3f / 255.0);
    EXPECT_DOUBLE_EQ(c.blue(), 0xc0 / 255.0);
    // 0xf8 / 255 is about 0.973, so adding 0.05 passes 1 and is held there, while alpha stays at
    // 0.5.
    const auto bright = DesignColor {0xf8f8f8, 0.5}.brightened(0.05);
    EXPECT_DOUBLE_EQ(bright.red, 1.0);
    EXPECT_DOUBLE_EQ(bright.alpha, 0.5);
    EXPECT_NEAR((DesignColor {0x000000, 1}.brightened(0.05).green), 0.05, 1e-12);
}

} // namespace
} // namespace tarvik
