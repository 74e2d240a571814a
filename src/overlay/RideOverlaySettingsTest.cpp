/*
 * Checks how stored overlay texts turn into settings, then how a frame is fitted into an area and
 * how the bar is laid out at the top edge. The settings tests write raw text into an in-memory
 * store and read it back through the static readers or through a RideOverlayPrefs built on that
 * store. The placement and geometry tests need no store and compare plain numbers. Expected values
 * are written out, so a changed default, range or width has to be changed here as well.
 */
#include "overlay/OverlayPlacement.h"
#include "overlay/RideNotchGeometry.h"
#include "overlay/RideOverlayPrefs.h"
#include "overlay/RideOverlaySettings.h"

#include "foundation/InMemoryKeyValueStore.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvik {
namespace {

TEST(RideOverlaySettings, MissingSettingsGiveTheDefaults)
{
    InMemoryKeyValueStore store;
    const RideOverlayPrefs prefs(store);
    EXPECT_TRUE(prefs.visible);
    EXPECT_FALSE(prefs.locked);
    EXPECT_EQ(prefs.opacity, 1.0);
    EXPECT_EQ(prefs.scale, 1.0);
    EXPECT_EQ(prefs.style, OverlayCornerStyle::normal);
    EXPECT_EQ(prefs.mode, OverlayMode::top);
    EXPECT_EQ(prefs.screen, "");
}

TEST(RideOverlaySettings, StoredValuesAreReadWithinTheirRanges)
{
    struct Case {
        std::string_view key;
        std::string stored;
        double opacity;
        double scale;
    };
    // Both readers run on each row, so the setting whose key was not written must give its default
    // of 1. "0.2" is raised to 0.65 and "2" is lowered to 1.4, while "1.2x" is refused whole
    // rather than read as 1.2.
    for (const auto& c : std::vector<Case> {
             {RideOverlaySettings::opacityKey, "0.2", 0.65, 1},
             {RideOverlaySettings::opacityKey, "5", 1, 1},
             {RideOverlaySettings::opacityKey, "0.8", 0.8, 1},
             {RideOverlaySettings::opacityKey, "dim", 1, 1},
             {RideOverlaySettings::opacityKey, "nan", 1, 1},
             {RideOverlaySettings::scaleKey, "2", 1, 1.4},
             {RideOverlaySettings::scaleKey, "0.1", 1, 0.6},
             {RideOverlaySettings::scaleKey, "1.2x", 1, 1},
         }) {
        InMemoryKeyValueStore store;
        store.write(c.key, c.stored);
        EXPECT_DOUBLE_EQ(RideOverlaySettings::opacity(store), c.opacity) << c.stored;
        EXPECT_DOUBLE_EQ(RideOverlaySettings::scale(store), c.scale) << c.stored;
    }
}

TEST(RideOverlaySettings, ModeStyleAndFlagsReadOnlyTheirOwnTexts)
{
    InMemoryKeyValueStore store;
    store.write(RideOverlaySettings::modeKey, "top");
    EXPECT_EQ(RideOverlaySettings::mode(store), OverlayMode::top);
    store.write(RideOverlaySettings::modeKey, "corner");
    EXPECT_EQ(RideOverlaySettings::mode(store), OverlayMode::corner);
    store.write(RideOverlaySettings::styleKey, "compact");
    EXPECT_EQ(RideOverlaySettings::style(store), OverlayCornerStyle::compact);
    // This replaces the stored "compact", so the normal style below comes from an unknown text and
    // not from a missing key.
    store.write(RideOverlaySettings::styleKey, "tiny");
    EXPECT_EQ(RideOverlaySettings::style(store), OverlayCornerStyle::normal);
    // "yes" is not an accepted flag text, so visible falls back to true. Locked defaults to false,
    // so its "true" shows that the stored flag is really read.
    store.write(RideOverlaySettings::visibleKey, "yes");
    store.write(RideOverlaySettings::lockedKey, "true");
    store.write(RideOverlaySettings::screenKey, "HDMI-1");
    const RideOverlayPrefs prefs(store);
    EXPECT_TRUE(prefs.visible);
    EXPECT_TRUE(prefs.locked);
    EXPECT_EQ(prefs.screen, "HDMI-1");
    store.write(RideOverlaySettings::visibleKey, "false");
    EXPECT_FALSE(RideOverlayPrefs(store).visible);
    // The text for the top mode is "pill", not "top". Either one reads back as top, because only
    // "corner" selects the corner mode.
    EXPECT_EQ(toString(OverlayMode::top), "pill");
}

TEST(RideOverlaySettings, NumbersAreWrittenSoTheyReadBack)
{
    InMemoryKeyValueStore store;
    store.write(RideOverlaySettings::scaleKey, RideOverlaySettings::numberText(1.1));
    // 1.1 has no exact binary form, so exact equality holds only if the text keeps enough digits.
    // It also lies within 0.6...1.4, so the range leaves it alone.
    EXPECT_EQ(RideOverlaySettings::scale(store), 1.1);
    EXPECT_EQ(RideOverlaySettings::clampedOpacity(std::numeric_limits<double>::infinity()), 1.0);
    EXPECT_EQ(RideOverlaySettings::clampedOpacity(0.3), 0.65);
}

TEST(OverlayPlacement, AFrameLargerThanTheAreaTakesTheAreaFromItsLowerLeft)
{
    EXPECT_EQ(OverlayPlacement::clamped({500, 500, 404, 258}, {10, 20, 300, 200}), (OverlayRect {10, 20, 300, 200}));
}

TEST(OverlayPlacement, AFrameOffTheRightEdgeComesBackToIt)
{
    // The right edge wins: 1920 - 404 = 1516, while y already fits and stays at 100.
    EXPECT_EQ(OverlayPlacement::clamped({1800, 100, 404, 258}, {0, 0, 1920, 1080}), (OverlayRect {1516, 100, 404, 258}));
    EXPECT_EQ(OverlayPlacement::clamped({-50, -50, 404, 258}, {0, 0, 1920, 1080}), (OverlayRect {0, 0, 404, 258}));
    // An area thinner than one unit still gives a frame of 1 by 1, never an empty one.
    EXPECT_EQ(OverlayPlacement::clamped({5, 5, 404, 258}, {0, 0, 0.2, 0}), (OverlayRect {0, 0, 1, 1}));
}

TEST(RideNotchGeometry, TheBarsGapSitsAtTheMiddleOfTheTopEdge)
{
    EXPECT_EQ(OverlayTopGeometry::leftWidth, 144);
    EXPECT_EQ(OverlayTopGeometry::rightWidth, 160);
    const auto g = RideNotchGeometry::of(960, 1080, 30);
    EXPECT_EQ(g.shape.panelWidth(), 344);
    // The left and right widths differ, so the panel is not centred on 960: half of 344 would be
    // 172, but its left edge lies 164 away.
    EXPECT_EQ(g.minX(), 960 - 164);
    EXPECT_EQ(g.top, 1080);
    const OverlayTopGeometry wide {200, 32};
    EXPECT_EQ(wide.panelWidth(), 520);
    EXPECT_EQ(wide.centerOffset(), 252);
    EXPECT_EQ(size(OverlayMode::corner, OverlayCornerStyle::compact), (OverlaySize {404, 200}));
    EXPECT_EQ(size(OverlayMode::corner, OverlayCornerStyle::normal), (OverlaySize {404, 258}));
}

} // namespace
} // namespace tarvik
