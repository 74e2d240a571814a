#include "design/Desk.h"

#include "design/VelmoraPalette.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tarvik {
namespace {

TEST(DeskPalette, ColoursFollowTheAppearance)
{
    struct Case {
        DynamicColor color;
        DesignColor light;
        DesignColor dark;
    };
    const Case cases[] = {
        {Desk::rail, {0xebebef, 1}, {0x161618, 1}},
        {Desk::bg, {0xf5f5f7, 1}, {0x1c1c1f, 1}},
        {Desk::panel, {0xffffff, 1}, {0x252528, 1}},
        {Desk::dayPip, {0xe4e2ee, 1}, {0xffffff, 0.16}},
        {Desk::key, {0xffffff, 1}, {0xffffff, 0.1}},
        {Desk::line, {0x000000, 0.08}, {0xffffff, 0.08}},
        {Desk::line2, {0x000000, 0.14}, {0xffffff, 0.14}},
        {Desk::ink3, {0x414957, 0.5}, {0xbbc4d2, 0.5}},
        {Desk::sun, {0x6a3fc0, 1}, {0xb58cff, 1}},
        {Desk::go, {0x7346c9, 1}, {0x7f4fd1, 1}},
        {Desk::dayShade, {0x28205a, 0.2}, {0x050019, 0.2}},
        {Desk::onSpecial, {0x3a2a00, 1}, {0x3a2a00, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.color.resolve(false), c.light);
        EXPECT_EQ(c.color.resolve(true), c.dark);
    }
}

TEST(DeskPalette, NamesAreDistinctInDeclarationOrder)
{
    ASSERT_EQ(Desk::named().size(), 24u);
    EXPECT_EQ(Desk::named().front().name, "bg");
    EXPECT_EQ(Desk::named().back().name, "onSpecial");
    std::set<std::string_view> names;
    for (const auto& n : Desk::named())
        EXPECT_TRUE(names.insert(n.name).second) << n.name;
    EXPECT_EQ(VelmoraPalette::named().size(), 12u);
}

TEST(DeskPalette, TonesAreOpaqueButMutedIsHalfAlphaInBothAppearances)
{
    EXPECT_EQ(Desk::tone(DesignTone::muted).resolve(false), (DesignColor{0x414957, 0.5}));
    EXPECT_EQ(Desk::tone(DesignTone::muted).resolve(true), (DesignColor{0xbbc4d2, 0.5}));
    EXPECT_EQ(Desk::tone(DesignTone::danger).resolve(false), (DesignColor{0xff3b30, 1}));
    EXPECT_EQ(Desk::tone(DesignTone::danger).resolve(true), (DesignColor{0xff453a, 1}));
    EXPECT_EQ(Desk::tone(DesignTone::warning).resolve(true), (DesignColor{0xff9f0a, 1}));
    EXPECT_EQ(Desk::tone(DesignTone::brand).resolve(true), (DesignColor{0xb58cff, 1}));
    EXPECT_EQ(Desk::tone(DesignTone::success).resolve(false), (DesignColor{0x37b73e, 1}));
}

TEST(DeskPalette, ZoneSetsAndDash)
{
    EXPECT_EQ(Desk::dayZones()[0].resolve(true), (DesignColor{0x43c572, 1}));
    EXPECT_EQ(Desk::dayZones()[6].resolve(false), (DesignColor{0xa457ec, 1}));
    EXPECT_EQ(VelmoraPalette::zones()[0].resolve(false), (DesignColor{0x3da35d, 1}));
    EXPECT_EQ(VelmoraPalette::zones()[6].resolve(true), (DesignColor{0x7a3e9d, 1}));
    EXPECT_EQ(Desk::dash().dash, (std::vector<double>{4, 3}));
    EXPECT_EQ(Desk::dash().lineWidth, 1);
    EXPECT_EQ(Desk::dash().cap, StrokeStyle::Cap::butt);
    EXPECT_EQ(VelmoraChartDash::marker.resolve(true), (DesignColor{0xffffff, 0.85}));
    EXPECT_EQ(VelmoraChartDash::ftp.resolve(false), (DesignColor{0x6a3fc0, 0.7}));
}

TEST(DesignColor, ComponentsReadOnlyTheLowTwentyFourBits)
{
    const DesignColor c{0xff6a3fc0, 1};
    EXPECT_DOUBLE_EQ(c.red(), 0x6a / 255.0);
    EXPECT_DOUBLE_EQ(c.green(), 0x3f / 255.0);
    EXPECT_DOUBLE_EQ(c.blue(), 0xc0 / 255.0);
    const auto bright = DesignColor{0xf8f8f8, 0.5}.brightened(0.05);
    EXPECT_DOUBLE_EQ(bright.red, 1.0);
    EXPECT_DOUBLE_EQ(bright.alpha, 0.5);
    EXPECT_NEAR((DesignColor{0x000000, 1}.brightened(0.05).green), 0.05, 1e-12);
}

} // namespace
} // namespace tarvik
